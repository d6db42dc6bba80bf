# cmake -P: runs vexlo-ratta once (through EMULATOR when given) in FIXTURES with ARGUMENTS
# (separated by |) and INPUT on standard input (- for none), and compares its standard output,
# standard error and exit code with EXPECTED.out, .err and .code. UPDATE writes them instead.
string(REPLACE "|" ";" arguments "${ARGUMENTS}")
set(stdin)
if(NOT INPUT STREQUAL "-")
  set(stdin INPUT_FILE ${FIXTURES}/${INPUT})
endif()
get_filename_component(actual_dir ${ACTUAL} DIRECTORY)
file(MAKE_DIRECTORY ${actual_dir})
# Files, not pipes: nothing the emulator leaves running can hold the test open.
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${arguments}
                WORKING_DIRECTORY ${FIXTURES}
                ${stdin}
                OUTPUT_FILE ${ACTUAL}.out
                ERROR_FILE ${ACTUAL}.err
                RESULT_VARIABLE code)
file(WRITE ${ACTUAL}.code "${code}\n")

if(UPDATE)
  foreach(part out err code)
    file(COPY_FILE ${ACTUAL}.${part} ${EXPECTED}.${part})
  endforeach()
  message(STATUS "wrote ${EXPECTED}.out, .err and .code")
  return()
endif()

set(differ)
foreach(part code out err)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECTED}.${part} ${ACTUAL}.${part}
                  RESULT_VARIABLE different OUTPUT_QUIET ERROR_QUIET)
  if(different)
    file(READ ${EXPECTED}.${part} want HEX)
    file(READ ${ACTUAL}.${part} got HEX)
    string(APPEND differ "${part} differs from ${EXPECTED}.${part}\n  expected (hex): ${want}\n  actual   (hex): ${got}\n")
  endif()
endforeach()
if(differ)
  message(FATAL_ERROR "${PROGRAM} ${arguments}\n${differ}")
endif()
