#!/usr/bin/env bash
# wine.sh: runs the Windows build under Wine as a user would: unpacks the zip, uses a private prefix, gives Wine a
# silent sound device when the machine has none (Wine's DirectMusic crashes without one), starts the program in
# its folder, waits for it and exits with its exit code.
set -euo pipefail
usage() {
    cat <<'USAGE'
usage: scripts/wine.sh [--prepare] [32|64] [ZIP_OR_FOLDER]
  runs the 32-bit (default, or WINDOWS_BITS) or 64-bit Windows program under Wine and waits for it; its exit code
  is the program's. A zip (default build-win32/opengl-game-win32.zip or build-win64/opengl-game-win64.zip in the
  source folder) is unpacked into the folder of its name beside it, replacing an earlier unpacking; a folder is
  used as it is. Relative paths are taken from where you stand.
  The program runs in a Wine prefix of its own, WINEPREFIX (default ~/.local/share/opengl-game/wine), made on
  first use in about 20 s; it takes about 1.3 GB. Remove it with: rm -rf ~/.local/share/opengl-game/wine
  Without a sound device the demo runs silently: Wine plays into ALSA's null device.
  --prepare  only makes the prefix when it is missing, says where it is and how large, and exits
USAGE
}
source "$(dirname "$0")/usage.sh"

prepare=
bits=${WINDOWS_BITS:-32}
operands=()
for argument in "$@"; do
    case "$argument" in
    -h | --help) usage && exit 0 ;;
    --prepare) prepare=yes ;;
    -*) refuse "unknown option $argument" ;;
    *) operands+=("$argument") ;;
    esac
done
if [[ ${operands[0]:-} =~ ^[0-9]+$ ]]; then
    bits=${operands[0]}
    operands=("${operands[@]:1}")
fi
[ "$bits" = 32 ] || [ "$bits" = 64 ] || refuse "the width is 32 or 64, not $bits"
[ ${#operands[@]} -le 1 ] || refuse "too many arguments: ${operands[*]}"
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/sound.sh"

# Debian keeps Wine's loaders outside PATH.
loader_of() {
    local name=wine
    [ "$1" = 64 ] && name=wine64
    if [ -x "/usr/lib/wine/$name" ]; then echo "/usr/lib/wine/$name"; else command -v "$name" || true; fi
}
loader=$(loader_of "$bits")
if [ -z "$loader" ]; then
    if [ "$bits" = 64 ]; then
        echo "wine.sh: Wine's 64-bit loader is missing (install wine64)" >&2
    else
        echo "wine.sh: Wine's 32-bit loader is missing (dpkg --add-architecture i386; install wine32:i386)" >&2
    fi
    exit 1
fi
export WINEPREFIX=${WINEPREFIX:-${XDG_DATA_HOME:-$HOME/.local/share}/opengl-game/wine}
WINEPREFIX=$(absolute "$WINEPREFIX")
export WINEDEBUG=${WINEDEBUG:--all}
# A crash then ends the program, where Wine's debugger would wait for ever.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winedbg.exe=d"
wineserver=$(dirname "$loader")/wineserver
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Makes the prefix once: with no display, so that the first boot asks nothing. The 64-bit loader makes a prefix in
# which both widths run.
make_prefix() {
    [ -f "$WINEPREFIX/system.reg" ] && return 0
    local maker
    maker=$(loader_of 64)
    maker=${maker:-$loader}
    echo "Making the Wine prefix $WINEPREFIX (once; about 20 s and 1.3 GB)"
    mkdir -p "$WINEPREFIX"
    if ! (DISPLAY= timeout 300 "$maker" wineboot -i && timeout 60 "$wineserver" -w) >"$work/wineboot.log" 2>&1 ||
        [ ! -f "$WINEPREFIX/system.reg" ]; then
        cat "$work/wineboot.log" >&2
        echo "wine.sh: Wine could not make the prefix $WINEPREFIX" >&2
        exit 1
    fi
}

# The program's zip or folder and the display, before anything is made: a zip is unpacked beside itself, as a user
# unpacks it.
target=$(absolute "${operands[0]:-$root/build-win$bits/opengl-game-win$bits.zip}")
if [ -z "$prepare" ]; then
    if [ ! -f "$target" ] && [ ! -d "$target" ]; then
        echo "wine.sh: no zip or folder $target (build it with scripts/windows.sh $bits)" >&2
        exit 1
    fi
    if [ -d "$target" ] && [ ! -f "$target/opengl-game.exe" ]; then
        echo "wine.sh: $target holds no opengl-game.exe" >&2
        exit 1
    fi
    [ -n "${DISPLAY:-}" ] || { echo "wine.sh: no display to open the window on (DISPLAY is not set)" >&2; exit 1; }
fi

make_prefix
if [ -n "$prepare" ]; then
    echo "The Wine prefix $WINEPREFIX takes $(du -sh "$WINEPREFIX" | cut -f1); remove it with: rm -rf $WINEPREFIX"
    exit 0
fi

if [ -f "$target" ]; then
    folder=${target%.zip}
    [ "$folder" != "$target" ] || folder=$target.unpacked
    rm -rf "$folder"
    mkdir -p "$folder"
    (cd "$folder" && cmake -E tar xf "$target") || { echo "wine.sh: cannot unpack $target" >&2; exit 1; }
else
    folder=$target
fi
[ -f "$folder/opengl-game.exe" ] || { echo "wine.sh: $folder holds no opengl-game.exe" >&2; exit 1; }

# ALSA's own settings, and then a null device as the default, for Wine alone. Wine's MIDI then still looks for the
# sequencer that a machine without sound lacks, and says so in a line that is no fault of the demo's: left out.
quiet=
if [ -z "${ALSA_CONFIG_PATH:-}" ] && ! has_sound_device; then
    echo "no sound device: the demo runs without sound (Wine plays into ALSA's null device)"
    printf '</usr/share/alsa/alsa.conf>\npcm.!default { type null }\nctl.!default { type hw card 0 }\n' \
        >"$work/asound.conf"
    export ALSA_CONFIG_PATH=$work/asound.conf
    quiet="^ALSA lib seq_hw.c:[0-9]*:(snd_seq_hw_open) open /dev/snd/seq failed"
fi

# Started in the background, so that an interrupt or a stop of this script reaches it: it then ends the program and
# everything Wine started in the prefix for it, leaving no process behind.
# Wine's and the program's standard error, less the line left out above.
filter_errors() {
    if [ -n "$quiet" ]; then grep --line-buffered -v "$quiet" || true; else cat; fi
}

(cd "$folder" && exec "$loader" opengl-game.exe) 2> >(filter_errors >&2) &
program=$!
trap 'kill "$program" 2>/dev/null; timeout 10 "$wineserver" -k 2>/dev/null; exit 130' INT TERM HUP
code=0
wait "$program" || code=$?
trap - INT TERM HUP
case "$code" in
0) meaning="Escape or the window was closed" ;;
255) meaning="the window class or the window could not be created" ;;
2) meaning="the sound could not be set up or ambient.wav could not be loaded" ;;
*) meaning="not one of the demo's own exit codes (a crash?)" ;;
esac
echo "The demo exited with code $code: $meaning."
exit "$code"
