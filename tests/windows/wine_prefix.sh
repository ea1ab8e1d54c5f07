#!/usr/bin/env bash
# wine_prefix.sh: makes (make) or removes (remove) the private Wine prefix that the Wine tests of one run share,
# under WINE_DIR, with a private HOME. It is made by scripts/wine.sh, as a user's is. The user's own ~/.wine is
# never touched.
set -euo pipefail
: "${WINE_DIR:?WINE_DIR must name the folder of the prefix}" "${WINE64:?WINE64 must name the wine64 loader}"
: "${SOURCE_DIR:?SOURCE_DIR must name the source folder}"
export WINEPREFIX=$WINE_DIR/prefix HOME=$WINE_DIR/home WINEDEBUG=-all
wineserver=$(dirname "$WINE64")/wineserver

case "${1:-}" in
make)
    timeout 10 "$wineserver" -k 2>/dev/null || true
    rm -rf "$WINE_DIR"
    mkdir -p "$HOME"
    bash "$SOURCE_DIR/scripts/wine.sh" --prepare 64
    [ -f "$WINEPREFIX/system.reg" ] || { echo "FAIL: wine.sh made no prefix in $WINEPREFIX" >&2; exit 1; }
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
