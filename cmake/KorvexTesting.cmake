# Test and fuzz registration shared by every area.
find_package(GTest REQUIRED)
include(GoogleTest)

# Window tests run on the smallest screen the windows are made for.
set(KORVEX_TEST_ENV
  "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/support/screen_1366x768.json"
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")

# korvex_add_gtest(name SOURCES a.cpp ... LIBS x y [LABELS l])
# One GoogleTest binary, run as one CTest test so its fixtures share a process.
function(korvex_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  korvex_warnings(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${KORVEX_TEST_ENV}" LABELS "unit;${T_LABELS}"
                       TIMEOUT 600)
endfunction()

# korvex_add_qtest(name SOURCES a.cpp ... LIBS x y)
# One Qt Test binary under the offscreen platform.
function(korvex_add_qtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  korvex_warnings(${name})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test Qt6::Widgets)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${KORVEX_TEST_ENV}" LABELS "gui" TIMEOUT 600)
endfunction()

# korvex_add_fuzzer(name SOURCES f.cpp LIBS x [CORPUS dir])
# Built only in the fuzz build; CTest runs it for a short bounded time on its committed seeds.
set(KORVEX_FUZZ_SECONDS 10 CACHE STRING "Seconds each fuzz target runs inside make test")
function(korvex_add_fuzzer name)
  if(NOT KORVEX_FUZZ)
    return()
  endif()
  cmake_parse_arguments(T "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  korvex_warnings(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  set(work ${CMAKE_BINARY_DIR}/fuzz-work/${name})
  file(MAKE_DIRECTORY ${work})
  set(seeds "")
  if(T_CORPUS)
    set(seeds ${T_CORPUS})
  endif()
  # New inputs go to the work folder; the committed seeds are only read.
  add_test(NAME fuzz_${name}
           COMMAND ${name} -max_total_time=${KORVEX_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
                   -print_final_stats=0 ${work} ${seeds})
  # The run lasts as long as asked, plus room for loading the corpus and the final merge.
  math(EXPR timeout "${KORVEX_FUZZ_SECONDS} + 120")
  set_tests_properties(fuzz_${name} PROPERTIES ENVIRONMENT "${KORVEX_TEST_ENV}" LABELS "fuzz"
                       TIMEOUT ${timeout})
endfunction()
