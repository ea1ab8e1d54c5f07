#!/usr/bin/env bash
# compare.sh: the native program and the web build side by side in one run on this machine, in alternating rounds:
# at every leg of the frame benchmark, frames per second on both sides, the native frame time and the page's
# main-thread work per frame, the vertices handed to WebGL and the GPU process's busy share; and the time to the
# first frame (native: the start to the first swap; the page: the click to its first frame). With a second web
# build (BEFORE_WEB_DIR) the two web builds are measured in the same rounds, for a before and after.
set -euo pipefail
usage() {
    cat <<'USAGE'
usage: bench/web/compare.sh
  runs ROUNDS (default 3) rounds of: bench_frame over every leg and bench_startup from BENCH_DIR (default
  build-bench), then the page of WEB_DIR (default build-web; made with WEB_CMAKE_ARGS=-DENGINE_BENCH=ON
  scripts/web.sh, so that it has the benchmark's page) and, when set, of BEFORE_WEB_DIR, in headless Chromium
  with puppeteer-core from NODE_MODULES (default build-test/web-node/node_modules). Every figure goes to
  LOG (default compare-web.log where you stand), one JSON line each, and the medians over the rounds are printed
  as tables at the end. LEG_SECONDS (default 5) of frames are counted at each leg, STARTS (default 3) clicks timed
  per build and round, CYCLES (default 300) run at each native leg.
USAGE
}
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/usage.sh"
check_arguments 0 "$@"
BENCH_DIR=$(absolute "${BENCH_DIR:-$root/build-bench}")
WEB_DIR=$(absolute "${WEB_DIR:-$root/build-web}")
BEFORE_WEB_DIR=${BEFORE_WEB_DIR:+$(absolute "$BEFORE_WEB_DIR")}
LOG=$(absolute "${LOG:-compare-web.log}")
export NODE_PATH=$(absolute "${NODE_MODULES:-$root/build-test/web-node/node_modules}")
ROUNDS=${ROUNDS:-3}
LEG_SECONDS=${LEG_SECONDS:-5}
STARTS=${STARTS:-3}
CYCLES=${CYCLES:-300}
LEGS="start-0-0 still-2000-2000 fly-from-2000-2000 turn-at-2000-2000"
for folder in "$WEB_DIR" ${BEFORE_WEB_DIR:+"$BEFORE_WEB_DIR"}; do
    [ -f "$folder/bench-site/opengl-game.js" ] || refuse "$folder has no benchmark page (build it with -DENGINE_BENCH=ON)"
done
[ -x "$BENCH_DIR/bench/bench_frame" ] || refuse "$BENCH_DIR has no bench_frame"

source "$root/scripts/display.sh"
start_display
trap stop_display EXIT
export SDL_VIDEODRIVER=x11 LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null

# Each native figure as a JSON line like the page's: a leg's frame median and the vertices of its first recorded
# frame, and the start-up's time to the first swap.
native_figures() {
    "$BENCH_DIR/bench/bench_frame" "$BENCH_DIR/assets" "$CYCLES" | awk '
        $2 == "first" && $3 == "recorded" { vertices[$1] = $8 }
        $2 == "frame" && $3 == "p10" && ($1 in vertices) { printf "{\"what\":\"leg\",\"leg\":\"%s\",\"frameMs\":%s,\"fps\":%.1f,\"vertices\":%s}\n", $1, $6, 1000 / $6, vertices[$1] }'
    "$BENCH_DIR/bench/bench_startup" "$BENCH_DIR/assets" 5 | awk '
        /^start to first swap/ { printf "{\"what\":\"start\",\"ms\":%s}\n", $6 }'
}

# Tags each JSON line with the side it was measured on and the machine's load, and adds it to the log.
tag() {
    local load
    load=$(cut -d' ' -f1 /proc/loadavg)
    grep '^{' | sed "s/^{/{\"side\":\"$1\",\"round\":$round,\"load\":$load,/" | tee -a "$LOG"
}

web_figures() {
    node "$root/bench/web/web_frame.js" "$1" "$LEG_SECONDS" "$STARTS" $LEGS
}

: >"$LOG"
echo "compare.sh: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg) at the start; figures in $LOG"
for round in $(seq "$ROUNDS"); do
    echo "round $round"
    native_figures | tag native
    # The two web builds take turns going first.
    if [ -n "$BEFORE_WEB_DIR" ] && [ $((round % 2)) -eq 1 ]; then
        web_figures "$BEFORE_WEB_DIR" | tag before
        web_figures "$WEB_DIR" | tag after
    else
        web_figures "$WEB_DIR" | tag after
        if [ -n "$BEFORE_WEB_DIR" ]; then web_figures "$BEFORE_WEB_DIR" | tag before; fi
    fi
done
echo "load $(cut -d' ' -f1-3 /proc/loadavg) at the end"
node "$root/bench/web/tables.js" "$LOG"
