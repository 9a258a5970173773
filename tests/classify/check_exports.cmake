# cmake -DLIBRARY=libpktinfo.so -P check_exports.cmake
# Fails unless the library's dynamic symbols of our own are exactly the three exports. Ours are
# global names; template instances (std::...), type descriptors and tool symbols (_...) are not.
execute_process(COMMAND nm -D --defined-only -C ${LIBRARY} OUTPUT_VARIABLE symbols
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${symbols}")
set(ours "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]+ [A-Za-z] ([^(]*)")
    set(name "${CMAKE_MATCH_1}")
    if(NOT name MATCHES "::" AND NOT name MATCHES "^(_|typeinfo |vtable |VTT |guard variable )")
      list(APPEND ours "${name}")
    endif()
  endif()
endforeach()
list(SORT ours)
if(NOT ours STREQUAL "AnalysisPacket;QueryManufCode;QueryPacketType")
  message(FATAL_ERROR "exports of ${LIBRARY}: ${ours}")
endif()
