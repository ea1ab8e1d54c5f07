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
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/usage.sh"
check_arguments 2 "$@"
BUILD_DIR=$(absolute "${1:-$root/build-web}")
PORT=${2:-8000}
if ! [[ $PORT =~ ^[0-9]+$ ]] || [ "$PORT" -lt 1 ] || [ "$PORT" -gt 65535 ]; then
    refuse "the port is a number 1 ... 65535, not $PORT"
fi
SITE="$BUILD_DIR/site"
[ -f "$SITE/index.html" ] || { echo "serve-web.sh: no page in $SITE: build it with scripts/web.sh $BUILD_DIR" >&2; exit 1; }
echo "The demo: http://127.0.0.1:$PORT/"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$SITE"
