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

# Says why port $1 on 127.0.0.1 cannot be served, and nothing when it can: "taken FREE" when another program
# listens there (FREE: a free port a little above it, or 0), or else the system's reason. It binds as the server
# does, reusing an address that a closed connection still holds.
port_problem() {
    python3 - "$1" <<'PY'
import errno, socket, sys

def try_bind(port):
    with socket.socket() as s:
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        s.bind(("127.0.0.1", port))

def is_free(port):
    try:
        try_bind(port)
        return True
    except OSError:
        return False

port = int(sys.argv[1])
try:
    try_bind(port)
except OSError as error:
    if error.errno != errno.EADDRINUSE:
        print(error.strerror)
    else:
        print("taken", next((p for p in range(port + 1, min(port + 100, 65535) + 1) if is_free(p)), 0))
PY
}
problem=$(port_problem "$PORT")
case "$problem" in
"") ;;
taken*)
    free=${problem#taken }
    suggestion="give another"
    [ "$free" = 0 ] || suggestion="port $free is free: scripts/serve-web.sh $BUILD_DIR $free"
    echo "serve-web.sh: port $PORT on 127.0.0.1 is taken by another program; $suggestion" >&2
    exit 1
    ;;
*) echo "serve-web.sh: cannot serve on 127.0.0.1:$PORT: $problem" >&2 && exit 1 ;;
esac
echo "The demo: http://127.0.0.1:$PORT/"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$SITE"
