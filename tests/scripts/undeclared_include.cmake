# A library's header reaches a user only through a declared link: a probe tree of two libraries,
# built with the tree's include scopes once with the link and once without, where it must stop
# on the include itself.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/tree/CMakeLists.txt
  "cmake_minimum_required(VERSION 3.25)\n"
  "project(ScopeProbe LANGUAGES CXX)\n"
  "include(${ROOT}/cmake/KorvexIncludeScopes.cmake)\n"
  "add_library(used STATIC used/used.cpp)\n"
  "add_library(user STATIC user/user.cpp)\n"
  "if(DECLARE_LINK)\n"
  "  target_link_libraries(user PRIVATE used)\n"
  "endif()\n"
  "korvex_include_scopes()\n")
file(WRITE ${WORK}/tree/used/used.h "#pragma once\nint used();\n")
file(WRITE ${WORK}/tree/used/used.cpp "#include \"used/used.h\"\nint used() { return 1; }\n")
file(WRITE ${WORK}/tree/user/user.h "#pragma once\nint user();\n")
file(WRITE ${WORK}/tree/user/user.cpp
     "#include \"user/user.h\"\n#include \"used/used.h\"\nint user() { return used(); }\n")

function(build_probe declare out_status out_log)
  set(build ${WORK}/build-${declare})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK}/tree -B ${build} -G ${GENERATOR}
                          -DCMAKE_CXX_COMPILER=${CXX} -DDECLARE_LINK=${declare}
                  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "configuring the probe failed: ${log}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build}
                  RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
  set(${out_status} ${status} PARENT_SCOPE)
  set(${out_log} "${log}" PARENT_SCOPE)
endfunction()

build_probe(ON status log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the probe with its link declared does not build: ${log}")
endif()
build_probe(OFF status log)
if(status EQUAL 0)
  message(FATAL_ERROR "the probe built without its link: the header was found all the same")
endif()
if(NOT log MATCHES "used/used.h['’]?:? (file not found|No such file)")
  message(FATAL_ERROR "the probe failed, but not on the include: ${log}")
endif()
file(REMOVE_RECURSE ${WORK})
