# The sanitizer build instruments everything; any report aborts the process.
if(KORVEX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()
if(KORVEX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KORVEX_FUZZ needs clang")
  endif()
  # Coverage feedback for the fuzzers in every library; the runtime links only into fuzz targets.
  # Optimised as libFuzzer wants it: unoptimised code runs the parsers ten times slower.
  add_compile_options(-fsanitize=fuzzer-no-link -O1)
endif()
