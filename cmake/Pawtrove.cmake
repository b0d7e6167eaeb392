# Small helpers so each module and test folder owns its own CMakeLists.txt.

# Include roots. Headers are named from the source root, as in
# #include "engine/ui/Text.h", but no target is given the source root
# itself: that would let any code include any header. Instead each library
# has a root of its own, <build>/include/<library>/, holding one link where
# its folder sits in the source tree (include/pawtrove_ui/engine/ui ->
# engine/ui). A target's include path is then the roots of the libraries it
# links, directly or through what they link publicly, so a header of a
# library it does not declare is not found and the include fails to build.
#
# pawtrove_headers(TARGET DIR): makes DIR's headers TARGET's public headers.
function(pawtrove_headers target dir)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(link ${root}/${rel})
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} old)
    if(NOT old STREQUAL dir)
      file(REMOVE ${link})
    endif()
  endif()
  if(NOT IS_SYMLINK ${link})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${dir} ${link} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# pawtrove_module(NAME DIR [DEPS ...]): a static library from every .cpp in
# DIR (an interface library while the folder holds headers only), whose
# public headers are DIR's and which links DEPS publicly.
function(pawtrove_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  pawtrove_headers(${name} ${dir})
endfunction()

# Fails the configuration when a target still puts the whole source root on
# an include path (by hand, beside pawtrove_headers): every library's headers
# would be reachable from it again, declared or not.
function(pawtrove_check_include_roots)
  set(dirs ${CMAKE_SOURCE_DIR})
  set(offenders "")
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t ${targets})
      get_target_property(type ${t} TYPE)
      set(props INTERFACE_INCLUDE_DIRECTORIES)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        list(APPEND props INCLUDE_DIRECTORIES)
      endif()
      foreach(prop ${props})
        get_target_property(value ${t} ${prop})
        if(value)
          list(FIND value ${CMAKE_SOURCE_DIR} at)
          if(NOT at EQUAL -1)
            list(APPEND offenders ${t})
          endif()
        endif()
      endforeach()
    endforeach()
  endwhile()
  if(offenders)
    list(REMOVE_DUPLICATES offenders)
    message(FATAL_ERROR "these targets include from the whole source root: ${offenders}; "
      "give a library its headers with pawtrove_headers() and link what it includes")
  endif()
endfunction()

# pawtrove_test(NAME LABEL [LIBS ...]): one GoogleTest executable from every
# .cpp in the calling folder, its tests registered with CTest under LABEL.
# It sees the headers of tests/ (its own folder's, the shared support, the
# fixtures other folders lend) and those of the LIBS it links.
include(GoogleTest)
function(pawtrove_test name label)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT srcs)
    message(STATUS "${name}: no test sources yet, skipped")
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_LIBS} pawtrove_test_headers GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    PAWTROVE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PAWTROVE_BINARY_DIR="${CMAKE_BINARY_DIR}"
    PAWTROVE_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${label})
  # tests_<label> (made at the end of the top-level file) builds the programs
  # of one label, for a tree that runs only some labels.
  set_property(GLOBAL APPEND PROPERTY PAWTROVE_TESTS_${label} ${name})
endfunction()

# tests_unit, tests_e2e, tests_integration, tests_render: one target per
# label that builds that label's test programs (and what they depend on).
function(pawtrove_label_targets)
  foreach(label unit e2e integration render)
    get_property(programs GLOBAL PROPERTY PAWTROVE_TESTS_${label})
    add_custom_target(tests_${label})
    if(programs)
      add_dependencies(tests_${label} ${programs})
    endif()
  endforeach()
endfunction()

# pawtrove_bench(NAME [LIBS ...]): one Google Benchmark executable from every
# .cpp in the calling folder; like a test, it sees the headers of tests/ (the
# boards the tests sketch) and of its LIBS.
function(pawtrove_bench name)
  cmake_parse_arguments(B "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT srcs)
    message(STATUS "${name}: no benchmark sources yet, skipped")
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${B_LIBS} pawtrove_test_headers benchmark::benchmark)
endfunction()

# Adds every immediate subfolder of the calling folder that has a CMakeLists.txt.
function(pawtrove_add_subfolders)
  file(GLOB entries LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT entries)
  foreach(e ${entries})
    if(IS_DIRECTORY ${e} AND EXISTS ${e}/CMakeLists.txt)
      add_subdirectory(${e})
    endif()
  endforeach()
endfunction()

# pawtrove_generated_assets(NAME TOOL [ARGS ...] [DEPENDS ...]): runs the
# generator executable TOOL at build time as `TOOL <generated root> ARGS...`.
# It writes its files under the generated root; a stamp makes it run again
# only when the tool (or a listed input) changes.
function(pawtrove_generated_assets name tool)
  cmake_parse_arguments(G "" "" "ARGS;DEPENDS" ${ARGN})
  set(stamp ${PAWTROVE_GENERATED_ASSETS_DIR}/.stamps/${name})
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PAWTROVE_GENERATED_ASSETS_DIR}/.stamps
    COMMAND ${tool} ${PAWTROVE_GENERATED_ASSETS_DIR} ${G_ARGS}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${tool} ${G_DEPENDS}
    COMMENT "Generating the ${name} assets"
    VERBATIM)
  add_custom_target(assets_${name} ALL DEPENDS ${stamp})
  add_dependencies(pawtrove_assets assets_${name})
endfunction()
