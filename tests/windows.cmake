# Under Wine only (the Windows build): the real program worked on the session's display, and the
# player's download installed, started and uninstalled.
find_program(XDOTOOL xdotool)
if(NOT XDOTOOL)
  message(WARNING "xdotool missing: the tests of the real program under Wine are left out")
  return()
endif()
set(on_wine ${CMAKE_CURRENT_SOURCE_DIR}/windows/on_wine.sh)
# The window on Windows' own platform, as a player gets it, rather than offscreen: its client area
# and the places of its labels, memos and tabs as on Linux. A window takes Wine two seconds to
# make, so only these of the layout's rows; offscreen, tst_window checks every one.
set(layout_rows windowAndSheets enlargedWindowGivesTheTabsItsSpace layout:PageControl1
    layout:ProgressBar1 layout:Memo1 layout:Memo5 layout:CheckBox1)
foreach(label RANGE 1 9)
  list(APPEND layout_rows layout:Label${label})
endforeach()
add_test(NAME tst_window_windows_platform COMMAND tst_window ${layout_rows})
set_tests_properties(tst_window_windows_platform PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=windows:fontengine=freetype" FIXTURES_REQUIRED wine_window TIMEOUT 300)
add_test(NAME wine_real_window
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/windows/smoke.sh ${wine_session} ${on_wine}
                 $<TARGET_FILE:vexlo_resultat> ${CMAKE_CURRENT_SOURCE_DIR}/fixtures
                 ${CMAKE_CURRENT_SOURCE_DIR}/outputs/expected)
set_tests_properties(wine_real_window PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
if(TARGET windows_packages AND VEXLO_WINDOWS_SETUP)
  find_program(MAKENSIS makensis)
  if(MAKENSIS)
    add_test(NAME windows_installer
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/windows/installer.sh ${wine_session}
                     ${VEXLO_WINDOWS_SETUP} ${VEXLO_WINDOWS_ZIP})
    set_tests_properties(windows_installer PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)
  endif()
endif()
