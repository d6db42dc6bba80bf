# Tests of the plain logic: correct-row entry, row files and grading.
add_subdirectory(core)
vexlo_test(tst_rows SOURCES tst_rows.cpp LIBS vexlo_rows)
vexlo_test(tst_pool_grading SOURCES tst_pool_grading.cpp LIBS vexlo_grading vexlo_rows)
vexlo_test(tst_line_store SOURCES tst_line_store.cpp LIBS vexlo_rows)
vexlo_test(tst_outcomes SOURCES tst_outcomes.cpp LIBS vexlo_grading vexlo_rows)
