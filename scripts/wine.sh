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
  source folder) is unpacked into the folder of its name beside it (GAME.zip into GAME/), replacing an earlier
  unpacking of this script's that is as it left it; any other file or folder of that name is left alone and the
  zip refused. A folder is used as it is. Relative paths are taken from where you stand.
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
# The prefix: WINEPREFIX, or the default under the user's data folder, which needs HOME (or XDG_DATA_HOME).
if [ -z "${WINEPREFIX:-}" ]; then
    if [ -n "${XDG_DATA_HOME:-}" ]; then
        WINEPREFIX=$XDG_DATA_HOME/opengl-game/wine
    elif [ -n "${HOME:-}" ]; then
        WINEPREFIX=$HOME/.local/share/opengl-game/wine
    else
        echo "wine.sh: HOME is not set, so there is no default Wine prefix (~/.local/share/opengl-game/wine):" \
            "set HOME, or WINEPREFIX to the prefix's folder" >&2
        exit 1
    fi
fi
export WINEPREFIX
WINEPREFIX=$(absolute "$WINEPREFIX")
export WINEDEBUG=${WINEDEBUG:--all}
# A crash then ends the program, where Wine's debugger would wait for ever.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}winedbg.exe=d"
wineserver=$(dirname "$loader")/wineserver
work=$(mktemp -d)
# The folder a zip is being unpacked into, until it takes the unpacked folder's place.
staging=
trap 'rm -rf "$work"; [ -z "$staging" ] || rm -rf "$staging"' EXIT
trap 'exit 130' INT TERM HUP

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

# An unpacked folder carries this file: what the folder held when this script made it, so that a later run can
# tell its own unpacking, as it left it, from anything else.
mark=.opengl-game-unpacked

# Lists what folder $1 holds besides its mark: each entry's type and path, then each file's checksum.
contents_of() {
    (
        cd "$1"
        find . -mindepth 1 ! -path "./$mark" -printf '%y %p\n' | LC_ALL=C sort
        find . -type f ! -path "./$mark" -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum
    )
}

# Succeeds when replacing $1 loses nothing: it is a folder that holds exactly what its mark lists (nothing added,
# removed or changed since this script unpacked it), or exactly what the new unpacking $2 holds.
is_own_unpacking() {
    [ -d "$1" ] && [ ! -L "$1" ] || return 1
    local now
    now=$(contents_of "$1") || return 1
    { [ -f "$1/$mark" ] && [ "$now" = "$(cat "$1/$mark")" ]; } || [ "$now" = "$(cat "$2/$mark")" ]
}

# Ends the script with "wine.sh: REASON" on standard error.
give_up() {
    echo "wine.sh: $*" >&2
    exit 1
}

# Unpacks zip $1 into the folder of its name beside it and sets folder to it. The zip is unpacked into a new folder
# of this script's own first, so that a zip that is cut short, or holds no program, leaves nothing behind; that
# folder then replaces an earlier unpacking, and never anything else. The zip is read through a link with a plain
# name: CMake cannot open a path that is not UTF-8, and then unpacks nothing, at times without a word.
unpack() {
    local zip=$1 base=${1##*/} name
    name=${base%.zip}
    case "$name" in
    "" | . | .. | "$base") name=$base.unpacked ;;
    esac
    folder=${zip%/*}/$name
    [ -r "$zip" ] || give_up "cannot read $zip"
    case "$(head -c 4 "$zip" | od -An -tx1 | tr -d ' \n')" in
    504b0304) ;;
    504b0506) give_up "$zip is an empty zip: it holds no opengl-game.exe" ;;
    *) give_up "$zip is not a zip" ;;
    esac
    staging=$(mktemp -d "${zip%/*}/.$name.unpacking.XXXXXX") || give_up "cannot unpack $zip beside itself"
    chmod "$(umask -S)" "$staging"
    ln -s "$zip" "$work/game.zip"
    # A zip cut short is unpacked as far as it goes, with an error line but an exit code of 0.
    if ! (cd "$staging" && cmake -E tar xf "$work/game.zip") >"$work/unpack.log" 2>&1 ||
        grep -qi error "$work/unpack.log"; then
        give_up "cannot unpack $zip: $(grep -i -m1 error "$work/unpack.log" | sed -E 's/^(CMake Error|.*error): //')"
    fi
    [ -f "$staging/opengl-game.exe" ] || give_up "$zip holds no opengl-game.exe"
    contents_of "$staging" >"$staging/$mark"
    if [ -e "$folder" ] || [ -L "$folder" ]; then
        if ! is_own_unpacking "$folder" "$staging"; then
            local hint=
            [ ! -f "$folder/opengl-game.exe" ] || hint=", or run what it holds: scripts/wine.sh $bits $folder"
            give_up "cannot unpack $zip into $folder: something else is there (not what wine.sh unpacked, or" \
                "changed since), which stays as it is; move it away$hint"
        fi
        rm -rf "$folder"
    fi
    mv -T "$staging" "$folder"
    staging=
}

# The program's zip or folder, then the display, before the prefix is made: a zip is unpacked beside itself, as a
# user unpacks it.
target=$(absolute "${operands[0]:-$root/build-win$bits/opengl-game-win$bits.zip}")
if [ -z "$prepare" ]; then
    [ -f "$target" ] || [ -d "$target" ] || give_up "no zip or folder $target (build it with scripts/windows.sh $bits)"
    if [ -f "$target" ]; then
        unpack "$target"
    else
        folder=$target
        [ -f "$folder/opengl-game.exe" ] || give_up "$folder holds no opengl-game.exe"
    fi
    [ -n "${DISPLAY:-}" ] || give_up "no display to open the window on (DISPLAY is not set)"
fi

make_prefix
if [ -n "$prepare" ]; then
    echo "The Wine prefix $WINEPREFIX takes $(du -sh "$WINEPREFIX" | cut -f1); remove it with: rm -rf $WINEPREFIX"
    exit 0
fi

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
