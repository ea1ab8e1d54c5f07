#!/usr/bin/env bash
# compare.sh: the native and the web build's work per frame at the program's start view, side by side in one
# run on this machine, in alternating rounds. Needs a release bench build (BENCH_DIR, default build-bench), a web
# build (WEB_DIR, default build-web) and puppeteer-core (NODE_MODULES, default build-test/web-node/node_modules).
set -euo pipefail
cd "$(dirname "$0")/../.."
BENCH_DIR=${BENCH_DIR:-build-bench}
WEB_DIR=${WEB_DIR:-build-web}
export NODE_PATH=${NODE_MODULES:-$PWD/build-test/web-node/node_modules}
ROUNDS=${ROUNDS:-3}

source scripts/display.sh
start_display
trap stop_display EXIT
for round in $(seq "$ROUNDS"); do
    echo "round $round"
    # The leg start-0-0 is the program's own start view, the one the page shows (both after 2 s of world time,
    # so the characters have run out of it); bench_frame runs the frame cycle unpaced, so its frames per second
    # are 1000 / the frame's milliseconds.
    SDL_VIDEODRIVER=x11 LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null \
        "$BENCH_DIR/bench/bench_frame" "$BENCH_DIR/assets" 300 start-0-0 | grep -E "^start-0-0 +frame p10"
    node bench/web/web_frame.js "$WEB_DIR/site" 5 | grep -v PASS
done
