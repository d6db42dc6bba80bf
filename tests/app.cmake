# Tests of the window, worked through its controls with fake dialogs.
vexlo_test(tst_window SOURCES tst_window.cpp FakeServices.h WindowTest.h expected_layout.inc LIBS vexlo_app)

# The real program on a real (virtual) display: started, found by its caption, closed. (Under
# Wine, windows.cmake has the test of the real program.)
if(NOT WIN32)
find_package(X11)
find_program(XDOTOOL xdotool)
if(X11_FOUND AND ON_DISPLAY)
  add_executable(x11_close x11_close.cpp)
  target_link_libraries(x11_close PRIVATE X11::X11)
  add_test(NAME smoke_real_window
           COMMAND ${ON_DISPLAY} sh ${CMAKE_CURRENT_SOURCE_DIR}/smoke.sh $<TARGET_FILE:vexlo_resultat> $<TARGET_FILE:x11_close>)
  set_tests_properties(smoke_real_window PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 120)
  if(XDOTOOL)
    add_test(NAME smoke_close_with_box_open
             COMMAND ${ON_DISPLAY} sh ${CMAKE_CURRENT_SOURCE_DIR}/smoke_close_with_box.sh $<TARGET_FILE:vexlo_resultat> $<TARGET_FILE:x11_close>)
    set_tests_properties(smoke_close_with_box_open PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 120)
  else()
    message(WARNING "xdotool missing: the test of closing the window behind a message box is left out")
  endif()
else()
  message(WARNING "Xvfb or X11 missing: the real-window smoke test is left out")
endif()
endif()
vexlo_test(tst_window_rows SOURCES tst_window_rows.cpp FakeServices.h WindowTest.h LIBS vexlo_app)
vexlo_test(tst_window_grading SOURCES tst_window_grading.cpp FakeServices.h WindowTest.h LIBS vexlo_app)
vexlo_test(tst_platform SOURCES tst_platform.cpp LIBS vexlo_platform)
# The window at the desktop scales of high-resolution screens.
vexlo_test(tst_window_scaled SOURCES tst_window_scaled.cpp FakeServices.h WindowTest.h LIBS vexlo_app)
set_tests_properties(tst_window_scaled PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")
add_test(NAME tst_window_scaled_1.5 COMMAND tst_window_scaled)
set_tests_properties(tst_window_scaled_1.5 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=1.5")
# Row files dropped onto the window.
vexlo_test(tst_window_drop SOURCES tst_window_drop.cpp FakeServices.h WindowTest.h LIBS vexlo_app)
# Its exceptions leak Qt's mouse events (see lsan.supp); Qt keeps no frame pointers, so only the
# slow unwinder shows the Qt functions the suppressions name. Without a sanitizer this is unused.
set_tests_properties(tst_platform PROPERTIES
  ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
vexlo_test(tst_summary SOURCES tst_summary.cpp FakeServices.h WindowTest.h LIBS vexlo_app vexlo_cli)
