# The installed program: `cmake --install` into a prefix with a space in its path lays out the launcher, the
# program, its assets, the desktop entry and its AppStream metadata (both valid), the icons, the manual page (shown
# by man, without a warning), the licence and the changelog; CPack makes a Debian package of the same files, with
# the launcher in /usr/games and the libraries the program links as dependencies, on which lintian finds no error
# and no warning; the launcher answers --help and --version and refuses anything else; started from another folder
# without a sound device it says so in one line, opens the window with a picture in it, shows none of the sound
# system's errors and ends with 0 on Escape; the uninstall target takes away every file and folder the installation
# made, and nothing that was there before.
source "$(dirname "$0")/lib.sh"
source "$SOURCE_DIR/scripts/pictures.sh"
expect_build_up_to_date
start_display
prefix="$WORK/pre fix"
# What was there before: a folder of the installation's own (bin) with a file of someone else's in it, and an
# empty one (share/applications). Both must stay.
mkdir -p "$prefix/bin" "$prefix/share/applications"
echo "#!/bin/sh" >"$prefix/bin/other-tool"
before=$(cd "$prefix" && find . | sort)
install_here() {
    cmake --install "$BUILD_DIR" --prefix "$prefix" >"$WORK/install.log" || fail "install: $(cat "$WORK/install.log")"
}
install_here

ASSET_NAMES=(ground.tga ambient.wav models/sodf8/tris.md2 models/sodf8/abarlith.pcx models/ogro/tris.md2
    models/ogro/ogrobase.pcx)
[ -x "$prefix/bin/opengl-game" ] || fail "no launcher in bin/"
[ -x "$prefix/lib/opengl-game/opengl-game" ] || fail "no program in lib/opengl-game/"
for asset in "${ASSET_NAMES[@]}"; do
    cmp -s "$BUILD_DIR/assets/$asset" "$prefix/share/opengl-game/$asset" || fail "asset $asset not installed as built"
done
app_id=io.github.opengl_game.OpenGLGame
entry="$prefix/share/applications/$app_id.desktop"
[ -f "$entry" ] || fail "no desktop entry $app_id.desktop"
desktop-file-validate "$entry" >"$WORK/validate.log" 2>&1 || fail "the desktop entry: $(cat "$WORK/validate.log")"
for key in Type=Application "Name=OpenGL Game" Exec=opengl-game Icon=opengl-game "Keywords=.*3D.*"; do
    grep -qx "$key" "$entry" || fail "the desktop entry lacks $key"
done
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$WORK/validate.log" 2>&1 || fail "the metadata: $(cat "$WORK/validate.log")"
for element in "<id>$app_id</id>" "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
    "<content_rating type=\"oars-1.1\"/>" "<image>https://.*\.png</image>"; do
    grep -q "^ *$element\$" "$metainfo" || fail "the metadata lacks $element"
done
doc="$prefix/share/doc/opengl-game"
# The licence's text as Debian's copyright format writes it: each line indented, an empty line as " .".
expected=$(sed -n '/^Permission/,$p' "$SOURCE_DIR/LICENSE" | sed -e 's/^$/./' -e 's/^/ /')
grep -qx "Copyright: .* OpenGL Game" "$doc/copyright" || fail "the copyright file names no holder: $(cat "$doc/copyright")"
grep -qx "License: Expat" "$doc/copyright" || fail "the copyright file names no licence"
[ "$(sed -n '/^License: Expat$/,$p' "$doc/copyright" | tail -n +2)" = "$expected" ] ||
    fail "the copyright file does not hold LICENSE's text"
version=$(zcat "$doc/changelog.gz" | sed -nE '1s/^opengl-game \(([^)]+)\) .*/\1/p')
[ -n "$version" ] || fail "changelog.gz does not start with an entry of opengl-game"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"/>" "$metainfo" || fail "the metadata's release is not $version"
manual="$prefix/share/man/man6/opengl-game.6.gz"
# gzip -n: no file name and no time stamp in the header (bytes 4 ... 7 are zero), so builds are reproducible.
for zipped in "$doc/changelog.gz" "$manual"; do
    [ -f "$zipped" ] || fail "$zipped is not installed"
    [ "$(od -An -tx1 -j3 -N5 "$zipped" | tr -d ' ')" = 0000000000 ] || fail "$zipped keeps a name or a time"
done
# man finds the page from the launcher's folder on PATH, and formats it without a warning.
[ "$(PATH="$prefix/bin:$PATH" man -w opengl-game)" = "$manual" ] || fail "man opengl-game does not find $manual"
page=$(MANWIDTH=100 man --warnings -l "$manual" 2>"$WORK/man.log") && [ ! -s "$WORK/man.log" ] ||
    fail "man --warnings: $(cat "$WORK/man.log")"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS CONTROLS "EXIT STATUS" ENVIRONMENT FILES; do
    grep -qx "$section" <<<"$page" || fail "the manual page has no section $section"
done
grep -q "^OPENGL-GAME(6) .* OPENGL-GAME(6)$" <<<"$page" || fail "the manual page is not opengl-game(6)"

# The launcher's own options; anything else is refused and starts nothing.
launcher="$prefix/bin/opengl-game"
for case in "0 --help" "0 -h" "0 --version" "2 --bogus" "2 --help extra" "2 -x" "2 ''"; do
    read -r want args <<<"$case"
    status=0
    eval "\"\$launcher\" $args" >"$WORK/out" 2>"$WORK/err" || status=$?
    [ "$status" -eq "$want" ] || fail "opengl-game $args exited $status, not $want"
    if [ "$want" -eq 0 ]; then
        [ -s "$WORK/out" ] && [ ! -s "$WORK/err" ] || fail "opengl-game $args: answer not on standard output alone"
    else
        grep -q "^usage: opengl-game" "$WORK/err" && [ ! -s "$WORK/out" ] || fail "opengl-game $args: no usage on standard error"
    fi
done
grep -q "^usage: opengl-game" <("$launcher" --help) || fail "opengl-game --help prints no usage"
[ "$("$launcher" --version)" = "opengl-game $version" ] || fail "opengl-game --version: $("$launcher" --version), changelog $version"

for size in 48 128; do
    icon="$prefix/share/icons/hicolor/${size}x$size/apps/opengl-game.png"
    [ "$(identify -format %m:%wx%h "$icon")" = "PNG:${size}x$size" ] || fail "icon $icon is not a $size x $size PNG"
    [ "$(convert "$icon" -format %k info:)" -gt 16 ] || fail "icon $icon is hardly a picture"
done

cpack --config "$BUILD_DIR/CPackConfig.cmake" -B "$WORK/package" >"$WORK/cpack.log" 2>&1 || fail "cpack: $(cat "$WORK/cpack.log")"
deb="$WORK/package/opengl-game_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "cpack made no $(basename "$deb"): $(ls "$WORK/package")"
info=$(dpkg-deb -I "$deb")
grep -q "^ Package: opengl-game$" <<<"$info" || fail "package name: $info"
grep -q "^ Version: $version$" <<<"$info" || fail "the package's version is not the changelog's $version: $info"
grep -qE "^ Maintainer: .+<.+@.+>$" <<<"$info" || fail "no maintainer: $info"
# What the program links, as dpkg-shlibdeps finds it; Mesa's drivers, which it loads, are named by hand.
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
for library in libc6 libstdc++6 libsdl2-2.0-0 libopenal1 libglu1-mesa libgl1-mesa-dri; do
    [[ ", $depends" =~ ", $library"( |,|$) ]] || fail "the package does not depend on $library: $depends"
done
contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for file in games/opengl-game lib/opengl-game/opengl-game lib/opengl-game/sound-device.sh \
    share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml share/man/man6/opengl-game.6.gz \
    share/icons/hicolor/48x48/apps/opengl-game.png share/icons/hicolor/128x128/apps/opengl-game.png \
    share/doc/opengl-game/copyright share/doc/opengl-game/changelog.gz share/lintian/overrides/opengl-game \
    "${ASSET_NAMES[@]/#/share/opengl-game/}"; do
    grep -qx "./usr/$file" <<<"$contents" || fail "the package lacks /usr/$file"
done
! grep -qx "./usr/bin/opengl-game" <<<"$contents" || fail "the package has a launcher in /usr/bin too"
# Lintian as root warns that it runs as root; that line is not about the package.
lintian --fail-on error,warning "$deb" >"$WORK/lintian.log" 2>&1 ||
    fail "lintian: $(grep -v "running with root privileges" "$WORK/lintian.log")"

# As a user starts it, on this machine without a sound device: no sound settings of the tests'.
mkdir "$WORK/elsewhere"
ASSETS="$WORK/elsewhere"
unset ALSOFT_DRIVERS
start_game "$launcher"
wait_window 30
PICTURE_PID=$GAME_PID
wait_still_picture "$WINDOW" "$WORK/shot.png" "$(scaled 60)" || fail "the picture did not settle within $(scaled 60) s"
[ "$(convert "$WORK/shot.png" -format %k info:)" -gt 100 ] || fail "the window shows hardly a picture"
hold_key Escape 0.3
wait_exit 20
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
expect_clean_stderr
[ "$(cat "$WORK/stdout")" = "no sound device: the demo runs without sound" ] ||
    fail "the launcher does not say once that there is no sound device: $(cat "$WORK/stdout")"
if grep -E "^ALSA lib|^AL lib|^\[ALSOFT\]" "$WORK/stderr"; then fail "the sound system's errors are shown"; fi

# Installed twice over (the second creates no folder), then uninstalled: the prefix is as it was before.
install_here
uninstall_here() {
    cmake --build "$BUILD_DIR" --target uninstall >"$WORK/uninstall.log" 2>&1 || fail "uninstall: $(cat "$WORK/uninstall.log")"
}
uninstall_here
after=$(cd "$prefix" && find . | sort)
[ "$after" = "$before" ] || fail "the uninstall left or took: $(diff <(echo "$before") <(echo "$after") | grep '^[<>]')"
grep -qE "^Removed [0-9]+ files and [0-9]+ folders" "$WORK/uninstall.log" || fail "the uninstall's account: $(cat "$WORK/uninstall.log")"
uninstall_here
grep -q "Nothing to uninstall" "$WORK/uninstall.log" || fail "a second uninstall: $(cat "$WORK/uninstall.log")"
# A prefix that did not exist goes away with the installation.
prefix="$WORK/new/pre fix"
install_here
uninstall_here
[ ! -e "$WORK/new" ] || fail "the uninstall left $(cd "$WORK/new" && find . | head -5)"
echo PASS
