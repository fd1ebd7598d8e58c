# Run after a test program is linked: counts its test cases (--gtest_list_tests) and writes the
# CTest file that registers the program as ceil(cases / PER_PROCESS) entries. Each entry runs one
# GoogleTest shard of the program in one process: every n-th case, by GoogleTest's own sharding.
#   -D NAME=<program name> -D EXE=<path> -D OUT=<ctest file> -D PER_PROCESS=<cases>
#   -D TEST_ENV=<VAR=value;...> -D TIMEOUT=<seconds per entry>
# The variables arrive with their separators escaped.
string(REPLACE "\\;" ";" TEST_ENV "${TEST_ENV}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${TEST_ENV} ${EXE} --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 300)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NAME}: listing its tests failed (${result}):\n${listing}\n${errors}")
endif()
string(REGEX MATCHALL "\n  [^\n]+" cases "\n${listing}")
list(LENGTH cases count)
math(EXPR shards "(${count} + ${PER_PROCESS} - 1) / ${PER_PROCESS}")
if(shards LESS 1)
  set(shards 1)
endif()
set(script "# ${NAME}: ${count} test cases in ${shards} process(es), written after the build\n")
math(EXPR last "${shards} - 1")
foreach(index RANGE ${last})
  if(shards EQUAL 1)
    set(test ${NAME})
  else()
    math(EXPR number "${index} + 1")
    set(test ${NAME}.${number}of${shards})
  endif()
  string(APPEND script "add_test([=[${test}]=] [=[${CMAKE_COMMAND}]=] -E env GTEST_TOTAL_SHARDS=${shards} "
         "GTEST_SHARD_INDEX=${index}")
  foreach(variable ${TEST_ENV})
    string(APPEND script " [=[${variable}]=]")
  endforeach()
  string(APPEND script " [=[${EXE}]=] --gtest_color=no)\n"
         "set_tests_properties([=[${test}]=] PROPERTIES TIMEOUT ${TIMEOUT})\n")
endforeach()
file(WRITE ${OUT} "${script}")
