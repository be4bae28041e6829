# Every area is one static library built from all sources below its folder, except those below
# the folder of another area nested inside it (backend/login inside backend). The areas, their
# folders and their link edges come from one table, cmake/Layers.txt, which the layering test
# reads as well. Sources are globbed so that adding a file needs no edit here; CONFIGURE_DEPENDS
# re-globs on build.
set(HALVORAN_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
if(HALVORAN_WARNINGS_AS_ERRORS)
  list(APPEND HALVORAN_WARNINGS -Werror)
endif()

include("${CMAKE_CURRENT_LIST_DIR}/Unity.cmake")

set(HALVORAN_LAYER_TABLE "${CMAKE_SOURCE_DIR}/cmake/Layers.txt")
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${HALVORAN_LAYER_TABLE}")

# Reads the table into HALVORAN_AREA_NAMES and, per area, HALVORAN_AREA_<name>_FOLDER and
# HALVORAN_AREA_<name>_DEPENDS.
function(halvoran_read_layers)
  file(STRINGS "${HALVORAN_LAYER_TABLE}" lines)
  set(names)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" words "${line}")
    list(LENGTH words count)
    if(count LESS 2)
      message(FATAL_ERROR "cmake/Layers.txt: '${line}' names no folder")
    endif()
    list(GET words 0 name)
    list(GET words 1 folder)
    set(depends)
    if(count GREATER 2)
      list(SUBLIST words 2 -1 depends)
    endif()
    list(APPEND names ${name})
    set(HALVORAN_AREA_${name}_FOLDER "${folder}" PARENT_SCOPE)
    set(HALVORAN_AREA_${name}_DEPENDS "${depends}" PARENT_SCOPE)
  endforeach()
  set(HALVORAN_AREA_NAMES "${names}" PARENT_SCOPE)
endfunction()

# The .cpp files below <top>/<folder>, without those below the folder of an area nested in it.
function(halvoran_area_sources out top folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${top}/${folder}/*.cpp")
  foreach(other IN LISTS HALVORAN_AREA_NAMES)
    set(nested "${HALVORAN_AREA_${other}_FOLDER}")
    string(FIND "${nested}" "${folder}/" at)
    if(at EQUAL 0)
      list(FILTER sources EXCLUDE REGEX "^${top}/${nested}/")
    endif()
  endforeach()
  set(${out} "${sources}" PARENT_SCOPE)
endfunction()

# Creates the library of every area in the table but the application. An area whose folder holds
# no source yet is an interface library that passes its edges on, so the areas above it still
# link what they reach through it.
function(halvoran_define_areas)
  foreach(name IN LISTS HALVORAN_AREA_NAMES)
    if(name STREQUAL "app")
      continue()
    endif()
    set(folder "${HALVORAN_AREA_${name}_FOLDER}")
    halvoran_area_sources(sources "${CMAKE_SOURCE_DIR}" "${folder}")
    set(depends "${HALVORAN_AREA_${name}_DEPENDS}")
    if(sources)
      add_library(${name} STATIC ${sources})
      target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
      target_compile_options(${name} PRIVATE ${HALVORAN_WARNINGS})
      target_link_libraries(${name} PUBLIC ${depends})
      halvoran_unity_build(${name} "${CMAKE_SOURCE_DIR}/${folder}")
    else()
      add_library(${name} INTERFACE)
      target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
      target_link_libraries(${name} INTERFACE ${depends})
    endif()
    set_property(GLOBAL APPEND PROPERTY HALVORAN_AREAS ${name})
  endforeach()
endfunction()

# The libraries of other projects that an area uses, beside its edges to the areas below it.
function(halvoran_area_uses name)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

halvoran_read_layers()

# One test executable per area: every .cpp below tests/<folder>, except those below the test
# folder of a nested area. Its cases run in one process per suite, not one per case.
function(halvoran_area_tests name)
  cmake_parse_arguments(T "" "" "DEPENDS" ${ARGN})
  set(folder "${HALVORAN_AREA_${name}_FOLDER}")
  halvoran_area_sources(sources "${CMAKE_SOURCE_DIR}/tests" "${folder}")
  # Support sources that every test executable links through test_support.
  if(sources AND HALVORAN_SHARED_TEST_SOURCES)
    list(REMOVE_ITEM sources ${HALVORAN_SHARED_TEST_SOURCES})
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources})
  target_compile_options(${name}_tests PRIVATE ${HALVORAN_WARNINGS})
  target_include_directories(${name}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name}_tests PRIVATE ${name} ${T_DEPENDS} test_support GTest::gmock GTest::gtest_main)
  halvoran_unity_build(${name}_tests "${CMAKE_SOURCE_DIR}/tests/${folder}")
  halvoran_add_suites(${name}_tests)
endfunction()
