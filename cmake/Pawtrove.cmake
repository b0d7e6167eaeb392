# Small helpers so each module and test folder owns its own CMakeLists.txt.

# pawtrove_module(NAME DIR [DEPS ...]): a static library from every .cpp in
# DIR (an interface library while the folder holds headers only).
function(pawtrove_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# pawtrove_test(NAME LABEL [LIBS ...]): one GoogleTest executable from every
# .cpp in the calling folder, its tests registered with CTest under LABEL.
include(GoogleTest)
function(pawtrove_test name label)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT srcs)
    message(STATUS "${name}: no test sources yet, skipped")
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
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
# .cpp in the calling folder.
function(pawtrove_bench name)
  cmake_parse_arguments(B "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT srcs)
    message(STATUS "${name}: no benchmark sources yet, skipped")
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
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
