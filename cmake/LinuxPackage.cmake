# LinuxPackage.cmake: what `cmake --install` puts under the prefix, and the Debian package that CPack makes of it.
# bin/opengl-game is a launcher that starts the program (lib/opengl-game/) in its assets' folder
# (share/opengl-game/), as the program reads its files relative to the current directory.
install(TARGETS opengl-game RUNTIME DESTINATION lib/opengl-game)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/opengl-game DESTINATION bin)

set(ASSETS_DIR ${PROJECT_BINARY_DIR}/assets)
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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME opengl-game)
set(CPACK_PACKAGE_VERSION 1.0.0)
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
