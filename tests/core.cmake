# Tests of the plain logic: correct-row entry, row files and grading.
add_subdirectory(core)
vexlo_test(tst_entry SOURCES tst_entry.cpp LIBS vexlo_entry)
vexlo_test(tst_number_grading SOURCES tst_number_grading.cpp LIBS vexlo_grading vexlo_rows)
