# make install: the programs, their libraries and the Japanese catalogue under the prefix (by
# default /opt/korvex), in folders that only root may change, with the absolute path of the
# installed lib/ as their run path; the FPGA access file's factory copy under etc/korvex; the
# factory program folder under share/korvex/programdir, from which each user makes a program
# folder of their own (README). Run as root, it grants the capture capability to the installed
# main program, and to nothing else.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(korvex_installed_programs "")
foreach(program RavikAP KorvexAP korvex-fpga-code decode-dump)
  if(TARGET ${program})
    list(APPEND korvex_installed_programs ${program})
  endif()
endforeach()
set(korvex_installed_libraries "")
foreach(library KorvexAPI VelmoraDLL encio pktinfo korvexplatform)
  if(TARGET ${library})
    list(APPEND korvex_installed_libraries ${library})
  endif()
endforeach()
if(NOT TARGET RavikAP)
  return()
endif()

install(TARGETS ${korvex_installed_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${korvex_installed_libraries} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# The main program looks for its catalogue in translations/ beside itself.
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations/RavikAP_ja.qm
        DESTINATION ${CMAKE_INSTALL_BINDIR}/translations)

set(korvex_installed_files "")
foreach(program ${korvex_installed_programs})
  list(APPEND korvex_installed_files "${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${program}>")
endforeach()
foreach(library ${korvex_installed_libraries})
  list(APPEND korvex_installed_files "${CMAKE_INSTALL_LIBDIR}/$<TARGET_FILE_NAME:${library}>")
endforeach()
install(CODE "
  set(KORVEX_INSTALLED_FILES \"${korvex_installed_files}\")
  set(KORVEX_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
  set(KORVEX_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(KORVEX_PROGRAM_FILES \"${CMAKE_SOURCE_DIR}/app/programdir\")
  set(KORVEX_PROGRAM_FOLDER_SCRIPT \"${CMAKE_SOURCE_DIR}/app/install_program_folder.cmake\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/korvex_install_finish.cmake\")")
