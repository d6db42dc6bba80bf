# cmake -P with ACTION start: starts WINESERVER to stay until stopped, then lets WINE make its
# prefix (a few seconds the first time). Both write to LOG files, never to the test's own output.
# ACTION stop: stops the server and every Windows program it still runs.
if(ACTION STREQUAL "stop")
  execute_process(COMMAND ${WINESERVER} -k OUTPUT_FILE ${LOG}.stop ERROR_FILE ${LOG}.stop)
  return()
endif()
file(MAKE_DIRECTORY $ENV{WINEPREFIX})
execute_process(COMMAND ${WINESERVER} -p OUTPUT_FILE ${LOG}.server ERROR_FILE ${LOG}.server RESULT_VARIABLE started)
if(started)
  file(READ ${LOG}.server said)
  message(FATAL_ERROR "${WINESERVER} -p failed (${started}): ${said}")
endif()
execute_process(COMMAND ${WINE} wineboot -i OUTPUT_FILE ${LOG}.boot ERROR_FILE ${LOG}.boot RESULT_VARIABLE booted
                TIMEOUT 240)
if(booted)
  file(READ ${LOG}.boot said)
  message(FATAL_ERROR "${WINE} wineboot -i failed (${booted}): ${said}")
endif()
