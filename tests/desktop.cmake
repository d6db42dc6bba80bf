# The program among the desktop's tools: files given on the command line, links, the report saved
# and printed.
vexlo_test(tst_window_desktop SOURCES tst_window_desktop.cpp FakeServices.h WindowTest.h LIBS vexlo_app)
vexlo_test(tst_platform_desktop SOURCES tst_platform_desktop.cpp LIBS vexlo_platform)
