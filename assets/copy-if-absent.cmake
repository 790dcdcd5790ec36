# cmake -DSOURCE=<file> -DDEST=<file> -P copy-if-absent.cmake
#
# Copies SOURCE to DEST only when DEST does not exist yet: the rank.txt beside
# the program holds the player's scores, and neither a rebuild nor a
# reinstall may overwrite them with the shipped table.
if(NOT DEFINED SOURCE OR NOT DEFINED DEST)
  message(FATAL_ERROR "copy-if-absent: SOURCE and DEST must both be given")
endif()
if(EXISTS "${DEST}")
  message(STATUS "Keeping existing: ${DEST}")
  return()
endif()
get_filename_component(dest_dir "${DEST}" DIRECTORY)
file(MAKE_DIRECTORY "${dest_dir}")
file(COPY_FILE "${SOURCE}" "${DEST}" RESULT copy_result)
if(NOT copy_result STREQUAL "0")
  message(FATAL_ERROR "copy-if-absent: cannot copy ${SOURCE} to ${DEST}: ${copy_result}")
endif()
message(STATUS "Installing: ${DEST}")
