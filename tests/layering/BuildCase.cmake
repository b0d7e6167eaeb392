# cmake -DBUILD_DIR=... -DTARGET=... -DHEADER=... -DOUTCOME=allowed|refused -P BuildCase.cmake
# Builds one layering case and checks that it compiles, or that it stops
# because HEADER is not on the target's include path.
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
string(REGEX MATCH "${HEADER}'?:? (No such file or directory|file not found)" missing "${out}")
if(OUTCOME STREQUAL "allowed")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TARGET}: including ${HEADER} should build, but:\n${out}")
  endif()
elseif(status EQUAL 0)
  message(FATAL_ERROR "${TARGET}: ${HEADER} is on the include path of a target that does not link its library")
elseif(NOT missing)
  message(FATAL_ERROR "${TARGET}: the build failed, but not for want of ${HEADER}:\n${out}")
endif()
