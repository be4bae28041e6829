# Unity builds: the sources of a folder are compiled a few at a time as one translation unit.
# Most of a clean build's processor time goes to generating, in every object, the same inline
# and template code of the headers (the type registry's descriptions, events, std::function and
# std::string members, GoogleTest's comparisons): over half of the machine code in the objects is
# such duplicates. Compiling neighbouring sources together makes each batch generate it once.
# Batches follow the folders, so that a new file reshuffles only its own folder's batches, and a
# folder with few sources joins its parent folder's. Names in anonymous namespaces and
# using-directives at file scope meet the neighbours' in a batch: a helper takes a name of its own,
# a test file keeps its helpers in a namespace of its own, and a file that cannot share a batch is
# listed in HALVORAN_UNITY_ALONE.
#
# HALVORAN_UNITY_BUILD=OFF compiles every source alone, which is also the way to check that each
# file includes what it uses.
option(HALVORAN_UNITY_BUILD "Compile the sources of each folder together, a few at a time" ON)
set(HALVORAN_UNITY_BATCH 8 CACHE STRING "Most sources compiled as one translation unit in a unity build")

# Sources compiled alone all the same (paths below the source folder), each with its reason.
set(HALVORAN_UNITY_ALONE
  # Inlined beside other sources, the moves of a WireOutcome variant read to GCC 12 as uses of an
  # uninitialised value.
  platform/playfab/PlayFabHttp.cpp
  platform/playfab/wire/TitleTransport.cpp
  platform/playfab/wire/WireClient.cpp
  # Its own Tiny in an anonymous namespace, as GameBallTrajectoryController.cpp has.
  game/simulation/trajectory/GameUpdateTrajectoryReactiveSystem.cpp
)

# Makes a unity build of the target's .cpp sources below root: each folder's sources in batches
# of at most HALVORAN_UNITY_BATCH, a folder with fewer than half a batch merged into its parent.
function(halvoran_unity_build target root)
  if(NOT HALVORAN_UNITY_BUILD)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  foreach(alone IN LISTS HALVORAN_UNITY_ALONE)
    list(REMOVE_ITEM sources "${CMAKE_SOURCE_DIR}/${alone}")
  endforeach()
  list(SORT sources)
  math(EXPR smallest "(${HALVORAN_UNITY_BATCH} + 1) / 2")

  # The sources of each folder (the root is "."), by a key made of the folder's path; every
  # folder between a source and the root is listed, so that a small folder always has a parent
  # to join.
  set(folders)
  set(deepest 0)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative "${root}" "${source}")
    get_filename_component(folder "${relative}" DIRECTORY)
    if(folder STREQUAL "")
      set(folder ".")
    endif()
    string(MAKE_C_IDENTIFIER "f_${folder}" key)
    list(APPEND ${key}_sources "${source}")
    while(NOT folder IN_LIST folders)
      list(APPEND folders "${folder}")
      if(folder STREQUAL ".")
        list(APPEND depth_0 ".")
        break()
      endif()
      string(REGEX REPLACE "[^/]" "" slashes "${folder}")
      string(LENGTH "/${slashes}" depth)
      list(APPEND depth_${depth} "${folder}")
      if(depth GREATER deepest)
        set(deepest ${depth})
      endif()
      get_filename_component(folder "${folder}" DIRECTORY)
      if(folder STREQUAL "")
        set(folder ".")
      endif()
    endwhile()
  endforeach()

  # Deepest folders first, so that a small folder's sources reach its parent before the parent
  # is weighed itself.
  set(groups)
  foreach(depth RANGE ${deepest} 0 -1)
    foreach(folder IN LISTS depth_${depth})
      string(MAKE_C_IDENTIFIER "f_${folder}" key)
      list(LENGTH ${key}_sources count)
      if(count EQUAL 0)
        continue()
      endif()
      if(count LESS smallest AND depth GREATER 0)
        get_filename_component(parent "${folder}" DIRECTORY)
        if(parent STREQUAL "")
          set(parent ".")
        endif()
        string(MAKE_C_IDENTIFIER "f_${parent}" parent_key)
        list(APPEND ${parent_key}_sources ${${key}_sources})
        set(${key}_sources "")
        continue()
      endif()
      list(APPEND groups "${folder}")
    endforeach()
  endforeach()

  # Each group in batches of even size.
  foreach(folder IN LISTS groups)
    string(MAKE_C_IDENTIFIER "f_${folder}" key)
    set(members ${${key}_sources})
    if(folder STREQUAL ".")
      set(folder "top")
    endif()
    list(SORT members)
    list(LENGTH members count)
    math(EXPR batches "(${count} + ${HALVORAN_UNITY_BATCH} - 1) / ${HALVORAN_UNITY_BATCH}")
    math(EXPR size "(${count} + ${batches} - 1) / ${batches}")
    set(index 0)
    foreach(source IN LISTS members)
      math(EXPR batch "${index} / ${size}")
      string(MAKE_C_IDENTIFIER "${folder}_${batch}" group)
      set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${group}")
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()

  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # A test's fixture in an anonymous namespace is the base of the test class GoogleTest declares
  # outside it; compiled in a batch, that file is an included one and GCC warns about its linkage.
  # (The build without batches keeps the warning for headers.)
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()
