# The memo: its lines, editing by keys, and painting of very long lines.
vexlo_test(tst_memo SOURCES tst_memo.cpp LIBS vexlo_platform)
