# Installs the build into a fresh prefix and plays the installed game headless from there:
# the launcher, the icon and every data file must land in the prefix, and the game must find
# its content there, not in the source tree it was built from.
# Run with -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK_DIR=... -P InstallAndRun.cmake
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${error}")
endif()

set(expected games/throng share/applications/throng.desktop
    share/icons/hicolor/scalable/apps/throng.svg share/metainfo/org.throng.throng.metainfo.xml
    share/man/man6/throng.6.gz share/doc/throng/copyright share/doc/throng/changelog.gz)
foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/throng.png)
endforeach()
file(GLOB_RECURSE data_files RELATIVE ${SOURCE_DIR}/content ${SOURCE_DIR}/content/*.json)
foreach(file ${data_files})
    list(APPEND expected share/throng/content/${file})
endforeach()
foreach(file ${expected})
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "the install lacks ${file}")
    endif()
endforeach()

file(READ ${prefix}/share/applications/throng.desktop launcher)
foreach(line "Exec=throng" "Icon=throng" "Type=Application" "Categories=Game;")
    string(FIND "${launcher}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the launcher lacks \"${line}\"")
    endif()
endforeach()

execute_process(COMMAND ${prefix}/games/throng --headless --frames 120 --data-dir ${WORK_DIR}/data
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err MATCHES "headless run: 120 frames" OR NOT out STREQUAL "")
    message(FATAL_ERROR "the installed game failed (${status}): ${out}${err}")
endif()
if(err MATCHES "cannot be read|does not exist")
    message(FATAL_ERROR "the installed game misses a data file: ${err}")
endif()

# A level taken from the installed copy must be missed: that is the copy the game reads.
file(REMOVE ${prefix}/share/throng/content/levels/level1.json)
execute_process(COMMAND ${prefix}/games/throng --headless --frames 1 --data-dir ${WORK_DIR}/data
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
string(FIND "${err}" "${prefix}/share/throng/content" at)
if(status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "the installed game did not read its own content (${status}): ${err}")
endif()
message(STATUS "installed and ran from ${prefix}")
