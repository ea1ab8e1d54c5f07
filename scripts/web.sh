#!/usr/bin/env bash
# web.sh: builds the demo for a web browser into BUILD_DIR/site (default build-web) as CMakePresets.json's "web"
# preset does: the build generates the assets with a host build of the generator in BUILD_DIR/host and packs them
# with the program. Serve it with serve-web.sh.
set -euo pipefail
usage() {
    cat <<'USAGE'
usage: scripts/web.sh [BUILD_DIR]
  builds the demo for a web browser with emscripten (installed when missing) into BUILD_DIR (default build-web
  in the source folder; a relative folder is taken from where you stand) with the "web" preset's settings: the
  page lands in BUILD_DIR/site, the assets come from a host build of the generator in BUILD_DIR/host.
  Settings: JOBS (parallel compiles, default 8), WEB_CMAKE_ARGS (more options for the browser build's cmake).
USAGE
}
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/usage.sh"
check_arguments 1 "$@"
BUILD_DIR=$(absolute "${1:-$root/build-web}")
JOBS=${JOBS:-8}
cd "$root"

source scripts/packages.sh
install_packages web || exit 1

# Debian's emscripten runs its optimiser on the machine's node, which looks in Debian's module folder only when told.
export NODE_PATH=/usr/share/nodejs

# The preset's settings in the folder given. The build makes the assets with the generator built for this machine
# (an empty WEB_ASSETS_DIR), whatever assets' folder an earlier configuration of the folder named.
cmake --preset web -B "$BUILD_DIR" -DWEB_ASSETS_DIR= ${WEB_CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD_DIR" -j"$JOBS"
echo "The page is in $BUILD_DIR/site; serve it with: scripts/serve-web.sh $BUILD_DIR"
