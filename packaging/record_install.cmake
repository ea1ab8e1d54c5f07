# record_install.cmake: part of `cmake --install`, run once every file is in place: writes INSTALL_RECORD, the
# prefix, the files installed and the folders the installation created (OPENGL_GAME_NEW_FOLDERS, from
# record_folders.cmake), for the uninstall target. A staged installation (DESTDIR, as CPack makes one) is not
# recorded: it is not installed on this machine. A second installation into the same prefix keeps the folders
# that the first one created.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return()
endif()
set(folders ${OPENGL_GAME_NEW_FOLDERS})
if(EXISTS "${INSTALL_RECORD}")
    file(STRINGS "${INSTALL_RECORD}" earlier)
    # list(FIND), not IN_LIST: an install script runs without the project's policies.
    list(FIND earlier "prefix ${CMAKE_INSTALL_PREFIX}" same)
    if(same GREATER -1)
        foreach(line ${earlier})
            if(line MATCHES "^folder (.+)$")
                list(APPEND folders "${CMAKE_MATCH_1}")
            endif()
        endforeach()
    endif()
endif()
set(record "prefix ${CMAKE_INSTALL_PREFIX}\n")
foreach(file ${CMAKE_INSTALL_MANIFEST_FILES})
    string(APPEND record "file ${file}\n")
endforeach()
if(folders)
    list(REMOVE_DUPLICATES folders)
endif()
foreach(folder ${folders})
    string(APPEND record "folder ${folder}\n")
endforeach()
file(WRITE "${INSTALL_RECORD}" "${record}")
