# The MinGW-w64 cross build with the window: the toolchain of mingw-w64-x86_64.cmake and the static
# Qt for Windows that packaging/windows/build-qt.sh builds once per machine. VEXLO_QT_WINDOWS names
# that Qt's folder; unset, the script is asked which folder its settings build into.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake)

if(NOT VEXLO_QT_WINDOWS AND DEFINED ENV{VEXLO_QT_WINDOWS})
  set(VEXLO_QT_WINDOWS $ENV{VEXLO_QT_WINDOWS})
endif()
if(NOT VEXLO_QT_WINDOWS)
  execute_process(COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows/build-qt.sh --folder
                  OUTPUT_VARIABLE VEXLO_QT_WINDOWS OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE asked)
  if(asked)
    message(FATAL_ERROR "packaging/windows/build-qt.sh --folder failed")
  endif()
endif()
if(NOT EXISTS ${VEXLO_QT_WINDOWS}/vexlo-qt-built)
  message(FATAL_ERROR "No Qt for Windows in ${VEXLO_QT_WINDOWS}: build it first with packaging/windows/build-qt.sh "
                      "(about 40 minutes on 2 cores, once per machine)")
endif()
set(VEXLO_QT_WINDOWS ${VEXLO_QT_WINDOWS} CACHE PATH "The static Qt for Windows (packaging/windows/build-qt.sh)")
# Try-compiles run this file again and see only these variables of the cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VEXLO_QT_WINDOWS)

# Qt's packages are searched for inside the root path, like the target's other libraries; its moc,
# rcc and uic are the build machine's (Debian's Qt of the same version).
list(APPEND CMAKE_FIND_ROOT_PATH ${VEXLO_QT_WINDOWS})
list(APPEND CMAKE_PREFIX_PATH ${VEXLO_QT_WINDOWS})
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
