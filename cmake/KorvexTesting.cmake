# Test and fuzz registration shared by every area.
find_package(GTest REQUIRED)
include(GoogleTest)
set(KORVEX_QTEST_CASES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/korvex_qtest_cases.cmake)

# Window tests run on the smallest screen the windows are made for.
set(KORVEX_TEST_ENV
  "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/support/screen_1366x768.json"
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")

# Every case of a test binary is a CTest test of its own, named "<binary>.<case>", so a red run
# names the case and `ctest -R <binary>` still picks the whole binary. The cases are known only
# once the binary is built; their properties are set then, from a file written here, because a
# list (the environment) does not survive the discovery's own PROPERTIES argument.
function(_korvex_case_properties name labels extra_env)
  set(env ${KORVEX_TEST_ENV} ${extra_env})
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${name}_case_properties.cmake")
  file(WRITE "${file}"
       "foreach(case IN LISTS ${name}_cases)\n"
       "  set_tests_properties(\"\${case}\" PROPERTIES ENVIRONMENT [==[${env}]==]\n"
       "                      LABELS [==[${labels}]==] TIMEOUT 600)\n"
       "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
endfunction()

# What every test binary is told: where screenshots go and, with PROGRAM_FOLDER, the built
# program folder that its tests copy (built before the test).
function(_korvex_test_folders name program_folder)
  target_compile_definitions(${name} PRIVATE KORVEX_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
  if(program_folder)
    add_dependencies(${name} ravik_program_folder)
    target_compile_definitions(${name} PRIVATE
                               KORVEX_PROGRAM_FOLDER="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  endif()
endfunction()

# korvex_add_gtest(name SOURCES a.cpp ... LIBS x y [LABELS l] [ENVIRONMENT V=x ...]
#                  [PROGRAM_FOLDER])
# One GoogleTest binary; each case runs in a process of its own.
function(korvex_add_gtest name)
  cmake_parse_arguments(T "PROGRAM_FOLDER" "" "SOURCES;LIBS;LABELS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  korvex_warnings(${name})
  _korvex_test_folders(${name} "${T_PROGRAM_FOLDER}")
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  gtest_discover_tests(${name} TEST_PREFIX "${name}." EXTRA_ARGS --gtest_color=no
                       TEST_LIST ${name}_cases DISCOVERY_TIMEOUT 120)
  _korvex_case_properties(${name} "unit;${T_LABELS}" "${T_ENVIRONMENT}")
endfunction()

# korvex_add_qtest(name SOURCES a.cpp ... LIBS x y [ENVIRONMENT V=x ...] [PROGRAM_FOLDER])
# One Qt Test binary under the offscreen platform; each test function runs in a process of its
# own (with the class's initTestCase and cleanupTestCase around it).
function(korvex_add_qtest name)
  cmake_parse_arguments(T "PROGRAM_FOLDER" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  korvex_warnings(${name})
  _korvex_test_folders(${name} "${T_PROGRAM_FOLDER}")
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test Qt6::Widgets)
  set(cases "${CMAKE_CURRENT_BINARY_DIR}/${name}_cases.cmake")
  add_custom_command(TARGET ${name} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -D BINARY=$<TARGET_FILE:${name}> -D NAME=${name}
                             -D OUTPUT=${cases} -P ${KORVEX_QTEST_CASES_SCRIPT}
                     BYPRODUCTS ${cases} VERBATIM)
  set(include "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
  file(WRITE "${include}"
       "if(EXISTS [==[${cases}]==])\n"
       "  include([==[${cases}]==])\n"
       "else()\n"
       "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include}")
  _korvex_case_properties(${name} "gui" "${T_ENVIRONMENT}")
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
