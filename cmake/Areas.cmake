# Every area is one static library built from all sources below its folder. Sources are
# globbed so that adding a file needs no edit here; CONFIGURE_DEPENDS re-globs on build.
set(HALVORAN_WARNINGS -Wall -Wextra -Wpedantic)

function(halvoran_area name folder)
  cmake_parse_arguments(AREA "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "area ${name} has no sources under ${folder}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${HALVORAN_WARNINGS})
  target_link_libraries(${name} PUBLIC ${AREA_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY HALVORAN_AREAS ${name})
endfunction()

# One test executable per area: every .cpp below tests/<folder>.
function(halvoran_area_tests name folder)
  cmake_parse_arguments(T "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_compile_options(${name}_tests PRIVATE ${HALVORAN_WARNINGS})
  target_include_directories(${name}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name}_tests PRIVATE ${T_DEPENDS} test_support GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}_tests
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "HALVORAN_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
