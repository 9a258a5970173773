# Runs lupdate over the program's sources into the catalogue TS_FILE.
#   cmake -DLUPDATE=<lupdate> -DSOURCE_DIR=<repo> -DTS_FILE=<file.ts> -P lupdate_catalogue.cmake
# Every folder of the repository takes part except the tests, benchmarks, simulator and build
# trees, so a window landed in a new folder is seen without a change here.
file(GLOB entries LIST_DIRECTORIES true ${SOURCE_DIR}/*)
set(folders "")
foreach(entry ${entries})
  get_filename_component(name ${entry} NAME)
  if(IS_DIRECTORY ${entry} AND NOT name MATCHES "^(tests|bench|sim|cmake|build.*|\\..*)$")
    list(APPEND folders ${entry})
  endif()
endforeach()
execute_process(
  COMMAND ${LUPDATE} -silent -locations none -no-obsolete -extensions cpp,h
          -tr-function-alias QT_TRANSLATE_NOOP+=KORVEX_TEXT_NOOP -I ${SOURCE_DIR}
          ${folders} -ts ${TS_FILE}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${result})")
endif()
