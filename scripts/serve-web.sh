#!/usr/bin/env bash
# serve-web.sh: serves the web build's page on this machine only and prints its address (Ctrl+C stops it).
set -euo pipefail
usage() {
    cat <<'USAGE'
usage: scripts/serve-web.sh [BUILD_DIR] [PORT]
  serves the page that scripts/web.sh built in BUILD_DIR/site (default build-web in the source folder; a relative
  folder is taken from where you stand) on 127.0.0.1:PORT (default 8000) and prints its address; Ctrl+C stops it
USAGE
}
case "${1:-}" in
-h | --help) [ $# -eq 1 ] && usage && exit 0 ;;
-*) echo "serve-web.sh: unknown option $1" >&2 && usage >&2 && exit 2 ;;
esac
if [ $# -gt 2 ]; then
    echo "serve-web.sh: too many arguments: $*" >&2
    usage >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${1:-$root/build-web}
[[ $BUILD_DIR == /* ]] || BUILD_DIR=$PWD/$BUILD_DIR
PORT=${2:-8000}
if ! [[ $PORT =~ ^[0-9]+$ ]] || [ "$PORT" -lt 1 ] || [ "$PORT" -gt 65535 ]; then
    echo "serve-web.sh: the port is a number 1 ... 65535, not $PORT" >&2
    usage >&2
    exit 2
fi
SITE="$BUILD_DIR/site"
[ -f "$SITE/index.html" ] || { echo "serve-web.sh: no page in $SITE: build it with scripts/web.sh $BUILD_DIR" >&2; exit 1; }
echo "The demo: http://127.0.0.1:$PORT/"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$SITE"
