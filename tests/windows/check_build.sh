#!/usr/bin/env bash
# check_build.sh: runs the Windows cross build of the width given and checks what it made: a 32- or 64-bit
# GUI program that imports only DLLs every Windows has, packed in a zip beside the assets as the program
# reads them.
# Usage: check_build.sh 32|64 SOURCE_DIR BUILD_DIR [ASSETS_DIR]
set -euo pipefail
bits=$1
source_dir=$2
build=$3
case "$bits" in
32) objdump=i686-w64-mingw32-objdump format=pei-i386 ;;
64) objdump=x86_64-w64-mingw32-objdump format=pei-x86-64 ;;
*) echo "check_build.sh: the width is 32 or 64, not $bits" >&2; exit 2 ;;
esac
ASSETS_DIR=${4:-} bash "$source_dir/scripts/windows.sh" "$bits" "$build"

exe=$build/opengl-game.exe
zip=opengl-game-win$bits.zip
headers=$("$objdump" -p "$exe")
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

grep -q "file format $format\$" <<<"$headers" || fail "$exe is not a $bits-bit x86 Windows program"
grep -qE "^Subsystem[[:space:]]+0*2[[:space:]]" <<<"$headers" || fail "subsystem is not Windows GUI (2)"

# Anything outside the system's own DLLs (a compiler run-time, SDL, OpenAL) would have to ship with it.
system_dlls=" kernel32.dll user32.dll gdi32.dll opengl32.dll glu32.dll dinput8.dll ole32.dll oleaut32.dll
    msvcrt.dll winmm.dll advapi32.dll shell32.dll "
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z')
[ -n "$imports" ] || fail "no imported DLLs found"
for dll in $imports; do
    [[ $system_dlls == *" $dll"[[:space:]]* ]] || fail "imports $dll, which is not a system DLL"
done
for dll in kernel32.dll user32.dll gdi32.dll opengl32.dll dinput8.dll ole32.dll; do
    grep -qx "$dll" <<<"$imports" || fail "does not import $dll"
done

# The zip holds the program and the assets at the paths the program opens relative to its folder.
listing=$(cd "$build" && cmake -E tar tf "$zip")
for file in opengl-game.exe ground.tga ambient.wav models/sodf8/tris.md2 models/sodf8/abarlith.pcx \
    models/ogro/tris.md2 models/ogro/ogrobase.pcx; do
    grep -qx "$file" <<<"$listing" || fail "$zip lacks $file"
done

[ "$failed" -eq 0 ] || { echo "$headers" | grep -E "DLL Name|Subsystem|file format" >&2; exit 1; }
echo "opengl-game.exe imports: $(echo $imports)"
