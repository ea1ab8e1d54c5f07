# LinuxPackage.cmake: what `cmake --install` puts under the prefix, the uninstall target that takes it away
# again, and the Debian package that CPack makes of the same files.
# The launcher (bin/opengl-game, or games/opengl-game under /usr) starts the program (lib/opengl-game/) in its
# assets' folder (share/opengl-game/), as the program reads its files relative to the current directory.

# The version, its date and the maintainer are the changelog's newest entry's, so that the package, the launcher,
# the manual page, the AppStream metadata and the changelog agree.
set(CHANGELOG ${PROJECT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CHANGELOG} ${PROJECT_SOURCE_DIR}/LICENSE)
file(STRINGS ${CHANGELOG} CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT CHANGELOG_TOP MATCHES "^opengl-game \\(([0-9][^)]*)\\)")
    message(FATAL_ERROR "packaging/changelog does not start with an entry \"opengl-game (VERSION) ...\"")
endif()
set(OPENGL_GAME_VERSION ${CMAKE_MATCH_1})
file(STRINGS ${CHANGELOG} CHANGELOG_SIGNATURE REGEX "^ -- " LIMIT_COUNT 1)
set(MONTHS Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
if(NOT CHANGELOG_SIGNATURE MATCHES "^ -- (.+ <[^>]+>)  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9]+) ")
    message(FATAL_ERROR "packaging/changelog's first entry has no line \" -- NAME <ADDRESS>  DAY, DD Mon YYYY ...\"")
endif()
set(OPENGL_GAME_MAINTAINER ${CMAKE_MATCH_1})
set(day ${CMAKE_MATCH_2})
set(year ${CMAKE_MATCH_4})
list(FIND MONTHS ${CMAKE_MATCH_3} month)
math(EXPR month "${month} + 1")
string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
set(OPENGL_GAME_DATE ${year}-${month}-${day})

set(PACKAGING_DIR ${PROJECT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/opengl-game.in ${PACKAGING_DIR}/opengl-game @ONLY)
set(APP_ID io.github.opengl_game.OpenGLGame)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${APP_ID}.metainfo.xml.in ${PACKAGING_DIR}/${APP_ID}.metainfo.xml @ONLY)
set(MANUAL_DATE ${OPENGL_GAME_DATE})
configure_file(${PROJECT_SOURCE_DIR}/packaging/opengl-game.6.in ${PACKAGING_DIR}/opengl-game.6 @ONLY)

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

# The changelog and the manual page compressed as Debian's policy asks: gzip -9, without the name and time stamp
# (-n), so that builds are reproducible.
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${PACKAGING_DIR}/changelog.gz
    COMMAND ${GZIP} -9nc ${CHANGELOG} > ${PACKAGING_DIR}/changelog.gz
    DEPENDS ${CHANGELOG}
    COMMENT "Compressing the package's changelog")
add_custom_command(OUTPUT ${PACKAGING_DIR}/opengl-game.6.gz
    COMMAND ${GZIP} -9nc ${PACKAGING_DIR}/opengl-game.6 > ${PACKAGING_DIR}/opengl-game.6.gz
    DEPENDS ${PACKAGING_DIR}/opengl-game.6
    COMMENT "Compressing the manual page")
add_custom_target(changelog ALL DEPENDS ${PACKAGING_DIR}/changelog.gz ${PACKAGING_DIR}/opengl-game.6.gz)

# Where the launcher goes, decided when installing, as the prefix is only known then: under /usr (the Debian
# package, or an installation into /usr) in games/, where Debian keeps the launchers of games; under any other
# prefix in bin/.
install(CODE [[
    if(CMAKE_INSTALL_PREFIX MATCHES "^/usr/*$")
        set(OPENGL_GAME_LAUNCHER_FOLDER games)
    else()
        set(OPENGL_GAME_LAUNCHER_FOLDER bin)
    endif()]])

# Installation folders, deepest last; the uninstall removes those the installation created.
set(ASSETS_DIR ${PROJECT_BINARY_DIR}/assets)
set(INSTALL_FOLDERS "\${OPENGL_GAME_LAUNCHER_FOLDER}" lib/opengl-game share/opengl-game/models/sodf8
    share/opengl-game/models/ogro share/applications share/metainfo share/man/man6 share/doc/opengl-game
    share/lintian/overrides)
foreach(size ${ICON_SIZES})
    list(APPEND INSTALL_FOLDERS share/icons/hicolor/${size}x${size}/apps)
endforeach()
set(INSTALL_RECORD ${PROJECT_BINARY_DIR}/install_record.txt)
install(CODE "set(INSTALL_FOLDERS \"${INSTALL_FOLDERS}\")
    include(${PROJECT_SOURCE_DIR}/packaging/record_folders.cmake)")

install(TARGETS opengl-game RUNTIME DESTINATION lib/opengl-game)
# A stripped installation (CPack's, or `cmake --install --strip`) also loses the compilers' notes, as Debian's own
# stripping does: the strip that CMake runs keeps them.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/lib/opengl-game/opengl-game\" COMMAND_ERROR_IS_FATAL ANY)
    endif()")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/sound-device.sh DESTINATION lib/opengl-game)
install(PROGRAMS ${PACKAGING_DIR}/opengl-game DESTINATION "\${OPENGL_GAME_LAUNCHER_FOLDER}")
install(FILES ${ASSETS_DIR}/ground.tga ${ASSETS_DIR}/ambient.wav DESTINATION share/opengl-game)
install(FILES ${ASSETS_DIR}/models/sodf8/tris.md2 ${ASSETS_DIR}/models/sodf8/abarlith.pcx
    DESTINATION share/opengl-game/models/sodf8)
install(FILES ${ASSETS_DIR}/models/ogro/tris.md2 ${ASSETS_DIR}/models/ogro/ogrobase.pcx
    DESTINATION share/opengl-game/models/ogro)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${APP_ID}.desktop DESTINATION share/applications)
install(FILES ${PACKAGING_DIR}/${APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size ${ICON_SIZES})
    install(FILES ${PROJECT_BINARY_DIR}/icons/${size}x${size}/opengl-game.png
        DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PACKAGING_DIR}/opengl-game.6.gz DESTINATION share/man/man6)
install(FILES ${PACKAGING_DIR}/copyright ${PACKAGING_DIR}/changelog.gz DESTINATION share/doc/opengl-game)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides DESTINATION share/lintian/overrides
    RENAME opengl-game)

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
# Read here: CPack itself would pass the file's apostrophes on as XML's "&apos;".
file(READ ${PROJECT_SOURCE_DIR}/packaging/description CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/description)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${OPENGL_GAME_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The package is for the machine the program was built for, which a cross build's is not: the architecture
# comes from the compiler's target (its multiarch name, aarch64-linux-gnu say), not from this machine.
if(CMAKE_LIBRARY_ARCHITECTURE)
    execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
        OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
# The libraries the program links (libc, libstdc++, SDL2, OpenAL Soft, OpenGL and GLU) come from the program
# itself through dpkg-shlibdeps; Mesa's drivers, which it loads at run time, are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
include(CPack)
