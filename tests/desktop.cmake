# The program among the desktop's tools: files given on the command line, links, the report saved
# and printed.
vexlo_test(tst_window_desktop SOURCES tst_window_desktop.cpp FakeServices.h WindowTest.h LIBS vexlo_app)
vexlo_test(tst_platform_desktop SOURCES tst_platform_desktop.cpp LIBS vexlo_platform)
# The window through the real accessibility bus, under Xvfb: the script starts and stops the buses.
if(ON_DISPLAY)
  add_test(NAME accessibility_bus
           COMMAND ${ON_DISPLAY} sh ${CMAKE_CURRENT_SOURCE_DIR}/accessibility.sh $<TARGET_FILE:vexlo_resultat>
                   ${CMAKE_CURRENT_SOURCE_DIR}/accessibility.py)
  set_tests_properties(accessibility_bus PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
endif()
