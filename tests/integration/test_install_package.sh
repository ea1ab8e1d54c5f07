# The installed program: `cmake --install` into a prefix with a space in its path lays out the launcher, the
# program, its assets, the desktop entry and the icons; CPack makes a Debian package of the same files with the
# run-time libraries as dependencies; the installed launcher, started from another folder, opens the window with
# a picture in it and ends with 0 on Escape.
source "$(dirname "$0")/lib.sh"
expect_build_up_to_date
start_display
prefix="$WORK/pre fix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >"$WORK/install.log" || fail "install: $(cat "$WORK/install.log")"

ASSET_NAMES=(ground.tga ambient.wav models/sodf8/tris.md2 models/sodf8/abarlith.pcx models/ogro/tris.md2
    models/ogro/ogrobase.pcx)
[ -x "$prefix/bin/opengl-game" ] || fail "no launcher in bin/"
[ -x "$prefix/lib/opengl-game/opengl-game" ] || fail "no program in lib/opengl-game/"
for asset in "${ASSET_NAMES[@]}"; do
    cmp -s "$BUILD_DIR/assets/$asset" "$prefix/share/opengl-game/$asset" || fail "asset $asset not installed as built"
done
entry="$prefix/share/applications/opengl-game.desktop"
[ "$(head -1 "$entry")" = "[Desktop Entry]" ] || fail "the desktop entry has no [Desktop Entry] group"
for key in Type=Application "Name=OpenGL Game" Exec=opengl-game Icon=opengl-game; do
    grep -qx "$key" "$entry" || fail "the desktop entry lacks $key"
done
for size in 48 128; do
    icon="$prefix/share/icons/hicolor/${size}x$size/apps/opengl-game.png"
    [ "$(identify -format %m:%wx%h "$icon")" = "PNG:${size}x$size" ] || fail "icon $icon is not a $size x $size PNG"
    [ "$(convert "$icon" -format %k info:)" -gt 16 ] || fail "icon $icon is hardly a picture"
done

cpack --config "$BUILD_DIR/CPackConfig.cmake" -B "$WORK/package" >"$WORK/cpack.log" 2>&1 || fail "cpack: $(cat "$WORK/cpack.log")"
deb=$(find "$WORK/package" -maxdepth 1 -name 'opengl-game_*.deb' | head -1)
[ -n "$deb" ] || fail "cpack made no package: $(cat "$WORK/cpack.log")"
info=$(dpkg-deb -I "$deb")
grep -q "^ Package: opengl-game$" <<<"$info" || fail "package name: $info"
grep -qE "^ Maintainer: .+<.+@.+>$" <<<"$info" || fail "no maintainer: $info"
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
for library in libsdl2-2.0-0 libopenal1 libgl1 libglu1-mesa; do
    [[ ", $depends," == *", $library,"* ]] || fail "the package does not depend on $library: $depends"
done
contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for file in bin/opengl-game lib/opengl-game/opengl-game share/applications/opengl-game.desktop \
    share/icons/hicolor/48x48/apps/opengl-game.png share/icons/hicolor/128x128/apps/opengl-game.png \
    "${ASSET_NAMES[@]/#/share/opengl-game/}"; do
    grep -qx "./usr/$file" <<<"$contents" || fail "the package lacks /usr/$file"
done

mkdir "$WORK/elsewhere"
ASSETS="$WORK/elsewhere"
start_game "$prefix/bin/opengl-game"
wait_window 30
sleep 1.5
screenshot "$WORK/shot.png"
[ "$(convert "$WORK/shot.png" -format %k info:)" -gt 100 ] || fail "the window shows hardly a picture"
hold_key Escape 0.3
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
expect_clean_stderr
echo PASS
