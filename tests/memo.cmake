# The memo: its lines, editing by keys, and painting of very long lines.
vexlo_test(tst_memo SOURCES tst_memo.cpp LIBS vexlo_platform)
# The X11 primary selection needs a display that has one.
if(ON_DISPLAY)
  add_test(NAME tst_memo_x11 COMMAND ${ON_DISPLAY} $<TARGET_FILE:tst_memo> primarySelectionBothWays)
  set_tests_properties(tst_memo_x11 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 120)
endif()
# Text measurement: widths of runs against a plain walk, and the widths kept of a memo's lines.
vexlo_test(tst_text_widths SOURCES tst_text_widths.cpp LIBS vexlo_platform)
