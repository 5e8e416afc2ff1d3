# Writes the CTest units of a GoogleTest program from what it lists (--gtest_list_tests): one
# unit per test suite, or per test with EACH_TEST. Run after each build of the program:
#   cmake -DPROGRAM=... -DNAME=... -DOUT=... -DENVIRONMENT=... [-DEACH_TEST=ON] -P TestUnits.cmake
# Fails (and with it the build) when the program lists no test, or a test whose parameter prints
# as raw bytes ("24-byte object <...>"), which is how it would show in the list and in failures:
# give the parameter a name or a PrintTo.
execute_process(COMMAND ${PROGRAM} --gtest_list_tests OUTPUT_VARIABLE list RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status})")
endif()
string(REGEX MATCHALL "[^\n]*-byte object <[^\n]*" raw "${list}")
if(raw)
  list(JOIN raw "\n" text)
  message(FATAL_ERROR "${NAME}: test names with raw bytes (give the parameter a PrintTo or a name):\n${text}")
endif()

set(units "")
set(count 0)
# "Suite." (maybe followed by "  # TypeParam = ..."), then "  Test" (maybe "  # GetParam() = ...").
string(REGEX REPLACE " *#[^\n]*" "" list "${list}")
string(REPLACE "\n" ";" lines "${list}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ]+)\\.$")
    set(suite ${CMAKE_MATCH_1})
    if(NOT EACH_TEST)
      list(APPEND units "${suite}.*")
    endif()
  elseif(line MATCHES "^  ([^ ]+)$")
    math(EXPR count "${count} + 1")
    if(EACH_TEST)
      list(APPEND units "${suite}.${CMAKE_MATCH_1}")
    endif()
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} lists no test")
endif()

# A whole-game test (EACH_TEST) takes many times a suite's time: CTest starts the costliest units
# first, so in a build folder without its timings (a fresh clone) the short units fill the end of
# a parallel run instead of one long unit keeping a core waiting for it.
set(cost 0)
if(EACH_TEST)
  set(cost 10)
endif()
set(text "")
foreach(filter IN LISTS units)
  string(REGEX REPLACE "\\.\\*$" "" unit "${filter}")
  string(APPEND text "add_test([==[${NAME}.${unit}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
                     "set_tests_properties([==[${NAME}.${unit}]==] PROPERTIES ENVIRONMENT [==[${ENVIRONMENT}]==] COST ${cost})\n")
endforeach()
# Rewritten only when it changes.
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
