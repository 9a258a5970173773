# Lays out the program folder beside the built programs (cmake -P, PROGRAM_FILES = the shipped
# tree, PROGRAM_DIR = the folder the programs run in). The factory set is refreshed at every
# build; the user's workspace, the pointer file and the language file are only seeded when
# missing, so what a run changed survives the next build.
set(factory ${PROGRAM_DIR}/WorkSpace/default)
file(REMOVE_RECURSE ${factory})
file(COPY ${PROGRAM_FILES}/WorkSpace/default DESTINATION ${PROGRAM_DIR}/WorkSpace)
# The windows' pictures are the program's own and are refreshed alike.
file(COPY ${PROGRAM_FILES}/Image DESTINATION ${PROGRAM_DIR})

if(NOT EXISTS ${PROGRAM_DIR}/WorkSpace/workspace.ws)
  file(COPY ${PROGRAM_FILES}/WorkSpace/workspace.ws DESTINATION ${PROGRAM_DIR}/WorkSpace)
endif()
if(NOT EXISTS ${PROGRAM_DIR}/WorkSpace/user)
  file(COPY ${factory}/Config DESTINATION ${PROGRAM_DIR}/WorkSpace/user)
  file(MAKE_DIRECTORY ${PROGRAM_DIR}/WorkSpace/user/Record/Filter
                      ${PROGRAM_DIR}/WorkSpace/user/Record/Monitor
                      ${PROGRAM_DIR}/WorkSpace/user/Record/Alarm)
endif()
if(NOT EXISTS ${PROGRAM_DIR}/Language/lang.cfg)
  file(COPY ${PROGRAM_FILES}/Language/lang.cfg DESTINATION ${PROGRAM_DIR}/Language)
endif()
# The log window saves its hourly files under Log/Sys and makes only the last level itself.
file(MAKE_DIRECTORY ${PROGRAM_DIR}/Log)
# The FPGA access codes live beside the programs, outside the program folder (CODES_DIR; in a
# build tree etc/korvex above the programs' folder). Codes a site installs stay; the factory
# file, which holds none, only seeds it.
if(NOT CODES_DIR)
  get_filename_component(CODES_DIR ${PROGRAM_DIR}/../etc/korvex ABSOLUTE)
endif()
if(NOT EXISTS ${CODES_DIR}/FpgaAccess.cfg)
  file(COPY ${PROGRAM_FILES}/Config/FpgaAccess.cfg DESTINATION ${CODES_DIR}
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
# The FPGA download's file dialog starts in the FPGA folder.
file(MAKE_DIRECTORY ${PROGRAM_DIR}/FPGA)
