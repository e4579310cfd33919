# Lists the build's tests as `ctest -N` does and fails on each name that shows
# a byte dump or a hexadecimal address, with the name.
#   cmake -DCTEST=<ctest> -DBUILD_DIR=<build folder> -P check_names.cmake
execute_process(COMMAND ${CTEST} -N --test-dir ${BUILD_DIR}
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest -N failed (${status}): ${errors}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(bad 0)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^ *Test +#[0-9]+: (.*)$")
    continue()
  endif()
  set(name "${CMAKE_MATCH_1}")
  # "16-byte object <77-1C 42-A5 ...>", a dump like "<7A-17", or 0x55d3c0a8 on its own.
  if(name MATCHES "byte object" OR name MATCHES "<[0-9A-Fa-f][0-9A-Fa-f]-[0-9A-Fa-f][0-9A-Fa-f]"
     OR name MATCHES "(^|[^0-9A-Za-z])0[xX][0-9A-Fa-f]+")
    message("unreadable test name: ${name}")
    math(EXPR bad "${bad} + 1")
  endif()
endforeach()
if(bad GREATER 0)
  message(FATAL_ERROR "test names with byte dumps or addresses; give the case type a `name` "
                      "(tests/support/CaseNames.h) or a PrintTo")
endif()
