#!/usr/bin/env bash
# wine_prefix.sh: makes (make) or removes (remove) the private Wine prefix that the Wine tests of one run
# share, under WINE_DIR, with a private HOME whose ALSA default is the null device: with no sound device
# Wine's DirectMusic would crash. The user's own ~/.wine is never touched.
set -euo pipefail
: "${WINE_DIR:?WINE_DIR must name the folder of the prefix}" "${WINE64:?WINE64 must name the wine64 loader}"
export WINEPREFIX=$WINE_DIR/prefix HOME=$WINE_DIR/home WINEDEBUG=-all
wineserver=$(dirname "$WINE64")/wineserver

case "${1:-}" in
make)
    timeout 10 "$wineserver" -k 2>/dev/null || true
    rm -rf "$WINE_DIR"
    mkdir -p "$HOME"
    printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
    # No display: the first boot then asks nothing (no installer windows for .NET or HTML support).
    DISPLAY= timeout 100 "$WINE64" wineboot -i
    timeout 20 "$wineserver" -w
    [ -f "$WINEPREFIX/system.reg" ] || { echo "FAIL: wineboot made no prefix in $WINEPREFIX" >&2; exit 1; }
    echo "made $WINEPREFIX"
    ;;
remove)
    timeout 10 "$wineserver" -k 2>/dev/null || true
    rm -rf "$WINE_DIR"
    ;;
*)
    echo "usage: wine_prefix.sh make|remove" >&2
    exit 2
    ;;
esac
