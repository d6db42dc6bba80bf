# vexlo-ratta's reports, byte for byte: the files the Windows build is compared with.
include(${CMAKE_CURRENT_SOURCE_DIR}/outputs/OutputTests.cmake)
vexlo_output_tests(output_)
