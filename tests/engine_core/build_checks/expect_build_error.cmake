# cmake -DCXX=... -DSOURCE_DIR=... -DSNIPPET=... -P expect_build_error.cmake
# The snippet must build as it is and fail with -DMADE_BY_HAND, naming the
# constructor that wants the registry's key.
set(flags -std=c++20 -fsyntax-only -I${SOURCE_DIR})
execute_process(COMMAND ${CXX} ${flags} ${SNIPPET} RESULT_VARIABLE ok_rc ERROR_VARIABLE ok_err)
if(NOT ok_rc EQUAL 0)
  message(FATAL_ERROR "the snippet does not build even as intended:\n${ok_err}")
endif()
execute_process(COMMAND ${CXX} ${flags} -DMADE_BY_HAND ${SNIPPET} RESULT_VARIABLE bad_rc ERROR_VARIABLE bad_err)
if(bad_rc EQUAL 0)
  message(FATAL_ERROR "a singleton made by hand builds: it would escape the registry")
endif()
if(NOT bad_err MATCHES "Scoreboard")
  message(FATAL_ERROR "it fails for another reason:\n${bad_err}")
endif()
