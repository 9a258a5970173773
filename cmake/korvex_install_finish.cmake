# Runs at the end of make install (cmake --install): the prefix is known only now.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

# Each installed program and library finds the installed libraries by an absolute path.
foreach(file ${KORVEX_INSTALLED_FILES})
  file(RPATH_SET FILE "${root}/${file}" NEW_RPATH "${CMAKE_INSTALL_PREFIX}/${KORVEX_LIBDIR}")
endforeach()

# The factory program folder and the FPGA access file (seeded only where none is).
execute_process(
  COMMAND ${CMAKE_COMMAND} -DPROGRAM_FILES=${KORVEX_PROGRAM_FILES}
          -DPROGRAM_DIR=${root}/share/korvex/programdir -DCODES_DIR=${root}/etc/korvex
          -P ${KORVEX_PROGRAM_FOLDER_SCRIPT}
  COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD_RECURSE "${root}/share/korvex" "${root}/etc/korvex"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
     DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                           WORLD_READ WORLD_EXECUTE)

# The capture capability, on the installed main program only (a staged install gets none).
set(main_program "${root}/${KORVEX_BINDIR}/RavikAP")
find_program(KORVEX_SETCAP setcap PATHS /usr/sbin /sbin)
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if("$ENV{DESTDIR}" STREQUAL "" AND uid STREQUAL "0" AND KORVEX_SETCAP)
  execute_process(COMMAND ${KORVEX_SETCAP} cap_net_raw+ep ${main_program} COMMAND_ERROR_IS_FATAL ANY)
  message(STATUS "Granted cap_net_raw to ${main_program}")
else()
  message(STATUS "As root, grant the capture capability: setcap cap_net_raw+ep ${main_program}")
endif()
