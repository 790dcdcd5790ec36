# cmake -DCOPY_SCRIPT=<copy-if-absent.cmake> -DSOURCE=<rank.txt> -DBUILD_DIR=<build>
#       -DWORK=<scratch folder> -P rank_copy_test.cmake
#
# The shipped rank.txt reaches a folder once; after that the player's copy is
# never overwritten, neither by the build step nor by an install.

# Compared as hex: file(READ) as text would drop the CR of each CR LF.
function(expect_content file expected_hex what)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${what}: ${file} is missing")
  endif()
  file(READ "${file}" actual HEX)
  if(NOT actual STREQUAL expected_hex)
    message(FATAL_ERROR "${what}: ${file} holds (hex)\n${actual}\nexpected\n${expected_hex}")
  endif()
endfunction()

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}${err}")
  endif()
endfunction()

file(READ "${SOURCE}" shipped HEX)
set(scores "\"PLAYER\",123456\r\n")
string(HEX "${scores}" scores_hex)

# The build step, as the asset target runs it, on a scratch folder.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/build")
set(dest "${WORK}/build/rank.txt")
run("first copy" ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DDEST=${dest} -P ${COPY_SCRIPT})
expect_content("${dest}" "${shipped}" "first build")
file(WRITE "${dest}" "${scores}")
run("second copy" ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DDEST=${dest} -P ${COPY_SCRIPT})
expect_content("${dest}" "${scores_hex}" "rebuild")

# A missing folder is made, and a missing source is an error, not a silent skip.
run("copy into a new folder" ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DDEST=${WORK}/new/rank.txt -P ${COPY_SCRIPT})
expect_content("${WORK}/new/rank.txt" "${shipped}" "new folder")
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${WORK}/none.txt -DDEST=${WORK}/none/rank.txt -P ${COPY_SCRIPT}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
if(result EQUAL 0 OR EXISTS "${WORK}/none/rank.txt")
  message(FATAL_ERROR "a missing source must fail the copy")
endif()

# The real build folder got its table from the build.
if(NOT EXISTS "${BUILD_DIR}/rank.txt")
  message(FATAL_ERROR "the build did not put rank.txt into ${BUILD_DIR}")
endif()

# Installing twice into one prefix keeps the installed player's table, while
# the pictures and the sound are installed beside it.
set(prefix "${WORK}/prefix")
run("first install" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}" --component assets)
file(GLOB installed RELATIVE "${prefix}" "${prefix}/*/rank.txt")
list(LENGTH installed count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "install put rank.txt into ${count} folders: ${installed}")
endif()
get_filename_component(bindir "${prefix}/${installed}" DIRECTORY)
expect_content("${bindir}/rank.txt" "${shipped}" "first install")
foreach(name plate.png stone.png crack1.png crack2.png crack3.png namepanel.png rankpanel.png
             icon32.png icon16.png glass.wav)
  if(NOT EXISTS "${bindir}/${name}")
    message(FATAL_ERROR "install did not put ${name} beside rank.txt in ${bindir}")
  endif()
endforeach()
file(WRITE "${bindir}/rank.txt" "${scores}")
run("second install" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}" --component assets)
expect_content("${bindir}/rank.txt" "${scores_hex}" "reinstall")

file(REMOVE_RECURSE "${WORK}")
