# Under Wine only (the Windows build): the real program worked on the session's display, and the
# player's download installed, started and uninstalled.
find_program(XDOTOOL xdotool)
if(NOT XDOTOOL)
  message(WARNING "xdotool missing: the tests of the real program under Wine are left out")
  return()
endif()
set(on_wine ${CMAKE_CURRENT_SOURCE_DIR}/windows/on_wine.sh)
add_test(NAME wine_real_window
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/windows/smoke.sh ${wine_session} ${on_wine}
                 $<TARGET_FILE:vexlo_resultat> $<TARGET_FILE:vexlo-ratta> ${CMAKE_CURRENT_SOURCE_DIR}/fixtures)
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
