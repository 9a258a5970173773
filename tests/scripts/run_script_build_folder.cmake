# sim/run.sh with an absolute build folder that holds no program must name that folder's
# programs, not a path glued onto the checkout.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/bin)
execute_process(COMMAND bash ${SCRIPT} ${WORK} RESULT_VARIABLE status ERROR_VARIABLE err
                OUTPUT_QUIET)
if(status EQUAL 0)
  message(FATAL_ERROR "run.sh started without programs")
endif()
if(NOT err MATCHES "^${WORK}/bin/RavikAP is not built")
  message(FATAL_ERROR "unexpected message: ${err}")
endif()
# A build folder relative to the checkout still works alike.
execute_process(COMMAND bash ${SCRIPT} no-such-build RESULT_VARIABLE status ERROR_VARIABLE err
                OUTPUT_QUIET)
get_filename_component(root ${SCRIPT} DIRECTORY)
get_filename_component(root ${root} DIRECTORY)
if(NOT err MATCHES "^${root}/no-such-build/bin/RavikAP is not built")
  message(FATAL_ERROR "unexpected message for a relative folder: ${err}")
endif()
file(REMOVE_RECURSE ${WORK})
