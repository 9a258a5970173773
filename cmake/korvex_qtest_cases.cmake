# Run after a Qt Test binary is built: lists its test functions (`-functions`) and writes one
# CTest test per function, named "<NAME>.<function>", into OUTPUT, and the names into
# <NAME>_cases. Usage: cmake -D BINARY=... -D NAME=... -D OUTPUT=... -P korvex_qtest_cases.cmake
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${BINARY}" -functions OUTPUT_VARIABLE listing RESULT_VARIABLE status
                ERROR_VARIABLE errors TIMEOUT 120)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "${BINARY} -functions failed (${status}): ${errors}")
endif()
string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*\\(\\)" functions "${listing}")
set(script "")
set(names "")
foreach(function IN LISTS functions)
  string(REPLACE "()" "" function "${function}")
  string(APPEND script "add_test([==[${NAME}.${function}]==] [==[${BINARY}]==] ${function})\n")
  list(APPEND names "${NAME}.${function}")
endforeach()
if(names STREQUAL "")
  message(FATAL_ERROR "${BINARY} lists no test functions")
endif()
string(APPEND script "set(${NAME}_cases [==[${names}]==])\n")
file(WRITE "${OUTPUT}" "${script}")
