#!/usr/bin/env bash
# serve-web.sh: serves the web build's page on this machine only and prints its address (Ctrl+C stops it).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build-web}
PORT=${2:-8000}
SITE="$BUILD_DIR/site"
[ -f "$SITE/index.html" ] || { echo "No page in $SITE: build it with scripts/web.sh $BUILD_DIR" >&2; exit 1; }
echo "The demo: http://127.0.0.1:$PORT/"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$SITE"
