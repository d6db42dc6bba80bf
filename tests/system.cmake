# The operating-system layer without Qt, as the Windows build runs it too.
add_subdirectory(system)
