#!/usr/bin/env bash
# The run command: installs what is missing, builds the demo and its assets, and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
install_packages run

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"

if [ ! -x "$build/opengl-game" ]; then
    echo "Built everything; the program itself does not exist yet."
    exit 0
fi
cd "$build/assets"
exec ../opengl-game
