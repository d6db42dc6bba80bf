# The Debian package: built with CPack, installed with dpkg (as root, as CI runs), both programs run
# from /usr/bin, the desktop entry and the metainfo file validated; removed again afterwards.
find_program(DPKG dpkg)
if(DPKG AND TARGET x11_close)
  add_test(NAME debian_package
           COMMAND sh ${CMAKE_SOURCE_DIR}/packaging/check_deb.sh ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR}
                   ${CMAKE_CURRENT_SOURCE_DIR}/smoke.sh $<TARGET_FILE:x11_close>
                   ${CMAKE_CURRENT_SOURCE_DIR}/accessibility.sh ${CMAKE_CURRENT_SOURCE_DIR}/accessibility.py)
  set_tests_properties(debian_package PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE SKIP_RETURN_CODE 77)
else()
  message(WARNING "dpkg or the X11 test helper missing: the Debian package test is left out")
endif()
