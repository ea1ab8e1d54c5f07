# record_folders.cmake: part of `cmake --install`, run before any file is in place: which of the installation's
# folders (INSTALL_FOLDERS, relative to the prefix), their parents and the prefix itself do not exist yet. The
# uninstall removes exactly those, so it never takes away a folder that was there before (say /usr/local/bin).
# Sets OPENGL_GAME_NEW_FOLDERS to their paths as the prefix names them.
set(OPENGL_GAME_NEW_FOLDERS)
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
foreach(folder ${INSTALL_FOLDERS})
    set(path "${CMAKE_INSTALL_PREFIX}/${folder}")
    while(NOT EXISTS "$ENV{DESTDIR}${path}")
        list(APPEND OPENGL_GAME_NEW_FOLDERS "${path}")
        get_filename_component(parent "${path}" DIRECTORY)
        if(parent STREQUAL path)
            break()
        endif()
        set(path "${parent}")
    endwhile()
endforeach()
if(OPENGL_GAME_NEW_FOLDERS)
    list(REMOVE_DUPLICATES OPENGL_GAME_NEW_FOLDERS)
endif()
