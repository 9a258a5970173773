# The catalogue check: lupdate over the sources into a scratch copy of the Japanese catalogue;
# every text found must have a finished translation there.
#   cmake -DLUPDATE=... -DSOURCE_DIR=... -DTS_FILE=<committed .ts> -DSCRATCH=<copy> -P ...
configure_file(${TS_FILE} ${SCRATCH} COPYONLY)
execute_process(COMMAND ${CMAKE_COMMAND} -DLUPDATE=${LUPDATE} -DSOURCE_DIR=${SOURCE_DIR}
                        -DTS_FILE=${SCRATCH} -P ${CMAKE_CURRENT_LIST_DIR}/lupdate_catalogue.cmake
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate over the sources failed")
endif()
file(READ ${SCRATCH} catalogue)
# Entities back to their characters, and the list separator out of the way, for the listing.
string(REPLACE "&quot;" "\"" catalogue "${catalogue}")
string(REPLACE "&apos;" "'" catalogue "${catalogue}")
string(REPLACE "&amp;" "&" catalogue "${catalogue}")
string(REPLACE ";" "," catalogue "${catalogue}")
string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*<translation type=\"unfinished\"[^<]*<"
       missing "${catalogue}")
string(REGEX MATCHALL "<translation></translation>" empty "${catalogue}")
list(LENGTH missing missing_count)
list(LENGTH empty empty_count)
if(missing_count GREATER 0 OR empty_count GREATER 0)
  foreach(entry ${missing})
    string(REGEX REPLACE "<source>([^<]*)</source>.*" "\\1" text "${entry}")
    message("  no translation: ${text}")
  endforeach()
  message(FATAL_ERROR "${missing_count} text(s) without a finished Japanese translation; add them "
                      "to app/translations/RavikAP_ja.ts (cmake --build build --target "
                      "update_translations fills in the new sources)")
endif()
message("every text has its Japanese translation")
