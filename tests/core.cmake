# Tests of the plain logic run without Qt, on doctest.
add_subdirectory(core)
