# vexlo-ratta's exact output for a table of cases: standard output, standard error and the exit
# code, compared byte for byte with the files in expected/, which the Linux build wrote. The
# Linux build checks that it still gives them; the Windows build, run under Wine, that it gives
# the same. Every case runs in tests/fixtures, so that the paths it names are the same anywhere.
#
# After a deliberate change of the output, configure the Linux build with
# -DVEXLO_UPDATE_OUTPUTS=ON and run `ctest -L outputs` once to write expected/ anew.

set(VEXLO_OUTPUTS_DIR ${CMAKE_CURRENT_LIST_DIR})

# vexlo_output_tests(<prefix> [LABELS ...] [FIXTURES ...]): one test <prefix><case> per case.
function(vexlo_output_tests prefix)
  cmake_parse_arguments(O "" "" "LABELS;FIXTURES" ${ARGN})
  option(VEXLO_UPDATE_OUTPUTS "Write tests/outputs/expected from this build's vexlo-ratta" OFF)
  # name | file on standard input, or - | arguments, separated by |
  set(cases
    "stryk|-|stryk|1X21X21X21X21|cli_stryk.txt"
    "stryk_ofullstandig|-|--ofullstandig|stryk|1X2-1X21X2-21|cli_stryk.txt"
    "stryk_windows1252|-|stryk|1X21X21X21X21|pool_stryk_cp1252.txt"
    "stryk_utf8|-|stryk|1X21X21X21X21|pool_stryk_utf8.txt"
    "stryk_ctrl_z|-|stryk|1X21X21X21X21|rows_ctrl_z.txt"
    "stryk_fields|-|stryk|1X21X21X21X21|tool_stryk_semicolons.txt"
    "stryk_system|-|stryk|1X21X21X21X21|tool_stryk_compact.txt"
    "supertoto_bom_utf8|-|supertoto|1X21X21X21X21X|pool_supertoto_bom_utf8.txt"
    "supertoto_bom_windows1252|-|supertoto|1X21X21X21X21X|pool_supertoto_bom_cp1252.txt"
    "supertoto_json|-|--json|supertoto|1X21X21X21X21X|pool_supertoto.txt"
    "lotto|-|lotto|1,5,12,20,27,30,33|numbers_lotto.txt"
    "lotto_no_header|-|lotto|1,5,12,20,27,30,33|tool_lotto_no_header.txt"
    "lotto_tillaggsnummer|-|--tillaggsnummer|4,9,17,28|--utdelning|7=12000000,6+1=250000,6=9500|lotto|1,5,12,20,27,30,33|lotto_extra.txt"
    "maltips|-|maltips|1,5,9,12,20,26,29,30|numbers_maltips.txt"
    "maltips_json|-|--json|maltips|8,7,6,5,4,3,2,1|numbers_maltips.txt"
    "eurojackpot|-|eurojackpot|3,8,14,19,22+5,9|numbers_eurojackpot.txt"
    "eurojackpot_utdelning|-|--utdelning|5+2=120000000,5+1=6000000,4+2=3000,2+1=90|eurojackpot|3,8,14,19,22+5,9|numbers_eurojackpot.txt"
    "eurojackpot_json|-|--json|--utdelning|5+2=120000000,2+1=90|eurojackpot|3,8,14,19,22+5,9|numbers_eurojackpot.txt"
    "eurojackpot_wrong_row|-|eurojackpot|3,8,14,19,22+5,13|numbers_eurojackpot.txt"
    "summering_files|-|--summering|stryk|1X21X21X21X21|pool_stryk.txt|tool_stryk_spaces.txt"
    "utfall|-|--utfall|--utdelning|13=1250000,12=3400,50|stryk|1X2-X21X21X2-|cli_stryk.txt|pool_stryk_cp1252.txt"
    "utfall_json|-|--utfall|--json|supertoto|1X21X21X-1X21-|pool_supertoto_bom_utf8.txt"
    "utdelning_spaces|-|--utdelning|13=1 250 000,12=3 400,50,11=210|stryk|1X21X21X21X21|pool_stryk.txt"
    "standard_input|cli_stryk.txt|stryk|1X21X21X21X21|-"
    "standard_input_ctrl_z|rows_ctrl_z.txt|--summering|stryk|1X21X21X21X21|-|rows_ctrl_z.txt"
    "missing_file|-|stryk|1X21X21X21X21|saknas.txt"
    "stryk_file_name_utf8|-|stryk|1X21X21X21X21|rader_åäö.txt"
    "file_names_utf8|-|--summering|stryk|1X21X21X21X21|rader_åäö.txt|saknas_åäö.txt"
    "missing_and_read|-|--summering|stryk|1X21X21X21X21|saknas.txt|pool_stryk.txt"
    "folder|-|stryk|1X21X21X21X21|."
    "wrong_row|-|stryk|1X21X2|pool_stryk.txt"
    "incomplete_row|-|stryk|1X2-1X21X2-21|pool_stryk.txt"
    "help|-|--help"
    "no_arguments|-"
  )
  foreach(entry IN LISTS cases)
    string(REPLACE "|" ";" fields "${entry}")
    list(POP_FRONT fields name input)
    string(REPLACE ";" "|" arguments "${fields}")
    add_test(NAME ${prefix}${name}
             COMMAND ${CMAKE_COMMAND}
                     "-DPROGRAM=$<TARGET_FILE:vexlo-ratta>"
                     "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                     "-DARGUMENTS=${arguments}"
                     "-DINPUT=${input}"
                     "-DFIXTURES=${VEXLO_OUTPUTS_DIR}/../fixtures"
                     "-DEXPECTED=${VEXLO_OUTPUTS_DIR}/expected/${name}"
                     "-DACTUAL=${CMAKE_CURRENT_BINARY_DIR}/outputs/${name}"
                     "-DUPDATE=${VEXLO_UPDATE_OUTPUTS}"
                     -P ${VEXLO_OUTPUTS_DIR}/compare.cmake)
    set_tests_properties(${prefix}${name} PROPERTIES LABELS "outputs;${O_LABELS}")
    if(O_FIXTURES)
      set_tests_properties(${prefix}${name} PROPERTIES FIXTURES_REQUIRED "${O_FIXTURES}")
    endif()
  endforeach()
endfunction()
