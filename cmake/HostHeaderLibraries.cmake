# nlohmann-json is header-only and the same for every target, so a cross build takes the build
# machine's copy. Its own package file would add the machine's /usr/include, whose C headers then
# stand before the target's; this one names a folder that holds nlohmann/ alone.
find_path(VEXLO_HOST_NLOHMANN nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT VEXLO_HOST_NLOHMANN)
  message(FATAL_ERROR "nlohmann/json.hpp not found (apt-get install nlohmann-json3-dev)")
endif()
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
file(CREATE_LINK ${VEXLO_HOST_NLOHMANN}/nlohmann ${host_headers}/nlohmann SYMBOLIC)
file(WRITE ${host_headers}/nlohmann_jsonConfig.cmake "\
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${host_headers}\")
endif()
")
set(nlohmann_json_DIR ${host_headers} CACHE PATH "nlohmann-json for the cross build" FORCE)

# doctest, the core tests' framework, is header-only too.
find_path(VEXLO_HOST_DOCTEST doctest/doctest.h PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(VEXLO_HOST_DOCTEST)
  file(CREATE_LINK ${VEXLO_HOST_DOCTEST}/doctest ${host_headers}/doctest SYMBOLIC)
  set(VEXLO_DOCTEST_INCLUDE ${host_headers} CACHE PATH "doctest for the cross build" FORCE)
endif()
