# The command-line grader: run on fixture files, its report compared with the window's.
vexlo_test(tst_cli SOURCES tst_cli.cpp FakeServices.h WindowTest.h LIBS vexlo_app vexlo_cli nlohmann_json::nlohmann_json)
target_compile_definitions(tst_cli PRIVATE VEXLO_RATTA="$<TARGET_FILE:vexlo-ratta>")
add_dependencies(tst_cli vexlo-ratta)
