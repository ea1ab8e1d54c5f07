# LinuxPackage.cmake: what `cmake --install` puts under the prefix, the uninstall target that takes it away
# again, and the Debian package that CPack makes of the same files.
# bin/opengl-game is a launcher that starts the program (lib/opengl-game/) in its assets' folder
# (share/opengl-game/), as the program reads its files relative to the current directory.

# The version is the changelog's newest entry, so the package, the launcher and the changelog agree.
set(CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CHANGELOG} ${PROJECT_SOURCE_DIR}/LICENSE)
file(STRINGS ${CHANGELOG} CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT CHANGELOG_TOP MATCHES "^opengl-game \\(([0-9][^)]*)\\)")
    message(FATAL_ERROR "packaging/changelog does not start with an entry \"opengl-game (VERSION) ...\"")
endif()
set(OPENGL_GAME_VERSION ${CMAKE_MATCH_1})

set(PACKAGING_DIR ${PROJECT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/opengl-game.in ${PACKAGING_DIR}/opengl-game @ONLY)

# Debian's copyright file: the licence's holder and text from LICENSE, in the machine-readable format
# (each line of the text indented by one space, an empty line written as " .").
file(READ ${PROJECT_SOURCE_DIR}/LICENSE LICENSE_TEXT)
if(NOT LICENSE_TEXT MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
    message(FATAL_ERROR "LICENSE has no line \"Copyright (c) YEAR HOLDER\" followed by the licence's text")
endif()
set(OPENGL_GAME_COPYRIGHT ${CMAKE_MATCH_1})
string(REPLACE "\n\n" "\n.\n" OPENGL_GAME_LICENSE_TEXT " ${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " OPENGL_GAME_LICENSE_TEXT "${OPENGL_GAME_LICENSE_TEXT}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${PACKAGING_DIR}/copyright @ONLY)

# The changelog compressed as Debian's policy asks: gzip -9, without the name and time stamp (-n).
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${PACKAGING_DIR}/changelog.gz
    COMMAND ${GZIP} -9nc ${CHANGELOG} > ${PACKAGING_DIR}/changelog.gz
    DEPENDS ${CHANGELOG}
    COMMENT "Compressing the package's changelog")
add_custom_target(changelog ALL DEPENDS ${PACKAGING_DIR}/changelog.gz)

# Installation folders, deepest last; the uninstall removes those the installation created.
set(ASSETS_DIR ${PROJECT_BINARY_DIR}/assets)
set(INSTALL_FOLDERS bin lib/opengl-game share/opengl-game/models/sodf8 share/opengl-game/models/ogro
    share/applications share/doc/opengl-game)
foreach(size ${ICON_SIZES})
    list(APPEND INSTALL_FOLDERS share/icons/hicolor/${size}x${size}/apps)
endforeach()
set(INSTALL_RECORD ${PROJECT_BINARY_DIR}/install_record.txt)
install(CODE "set(INSTALL_FOLDERS \"${INSTALL_FOLDERS}\")
    include(${PROJECT_SOURCE_DIR}/packaging/record_folders.cmake)")

install(TARGETS opengl-game RUNTIME DESTINATION lib/opengl-game)
install(PROGRAMS ${PACKAGING_DIR}/opengl-game DESTINATION bin)
install(FILES ${ASSETS_DIR}/ground.tga ${ASSETS_DIR}/ambient.wav DESTINATION share/opengl-game)
install(FILES ${ASSETS_DIR}/models/sodf8/tris.md2 ${ASSETS_DIR}/models/sodf8/abarlith.pcx
    DESTINATION share/opengl-game/models/sodf8)
install(FILES ${ASSETS_DIR}/models/ogro/tris.md2 ${ASSETS_DIR}/models/ogro/ogrobase.pcx
    DESTINATION share/opengl-game/models/ogro)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/opengl-game.desktop DESTINATION share/applications)
foreach(size ${ICON_SIZES})
    install(FILES ${PROJECT_BINARY_DIR}/icons/${size}x${size}/opengl-game.png
        DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PACKAGING_DIR}/copyright ${PACKAGING_DIR}/changelog.gz DESTINATION share/doc/opengl-game)

# Written after every file is in place: what the uninstall takes away (packaging/record_install.cmake).
install(CODE "set(INSTALL_RECORD \"${INSTALL_RECORD}\")
    include(${PROJECT_SOURCE_DIR}/packaging/record_install.cmake)")
add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DINSTALL_RECORD=${INSTALL_RECORD} -P ${PROJECT_SOURCE_DIR}/packaging/uninstall.cmake
    COMMENT "Removing what the last `cmake --install` of this build put in place")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME opengl-game)
set(CPACK_PACKAGE_VERSION ${OPENGL_GAME_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small real-time 3D demo: a fractal landscape and two animated characters")
set(CPACK_PACKAGE_DESCRIPTION "An 800 x 600 OpenGL window shows a fractal landscape under pale blue fog and two\
 animated characters that run toward each other, while an ambient sound loops. The camera flies with W, S, A, D and\
 the mouse; Escape quits.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "OpenGL Game developers <opengl-game@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The run-time libraries the program links (SDL2, OpenAL Soft, OpenGL and GLU) and Mesa's drivers to draw with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libopenal1, libgl1, libglu1-mesa, libgl1-mesa-dri")
include(CPack)
