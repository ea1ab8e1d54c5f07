#!/usr/bin/env bash
# soak.sh: runs the program for a long time under Xvfb with W held and the mouse moving, and checks that resident
# memory stays flat after the first minute (a Release build without sanitizers), that frames keep coming, that
# OpenGL reports no error, and that LeakSanitizer finds no leak at exit (a build with AddressSanitizer).
# Too long for every test run; a separate command.
set -euo pipefail
usage() {
    cat <<'USAGE'
usage: scripts/soak.sh [release|asan|all]
  builds the demo's test program and runs it under a virtual display for SOAK_SECONDS (default 600: ten
  minutes) with W held and the mouse moving, sampling its resident memory every 10 s and following its frame
  count and OpenGL errors:
    release  a Release build (build-soak/): resident memory may grow by at most 1024 KiB after the first minute
    asan     a build with AddressSanitizer (build-soak-asan/): no leak and no sanitizer report at exit
    all      both soaks, one after the other (the default: about twenty minutes and two builds)
  Every soak also needs frames to keep coming, no OpenGL error and exit code 0 after Escape. Figures go to
  standard output and to SOAK_LOG_DIR (default build-soak-logs/ in the source folder); it ends with
  "soak: PASS" or "soak: FAIL" and exit code 0 or 1.
USAGE
}
source "$(dirname "$0")/usage.sh"
check_arguments 1 "$@"
mode=${1:-all}
case "$mode" in
release | asan | all) ;;
*) refuse "the soak is release, asan or all, not $mode" ;;
esac
SOAK_SECONDS=${SOAK_SECONDS:-600}
if ! [[ $SOAK_SECONDS =~ ^[0-9]+$ ]] || [ "$SOAK_SECONDS" -lt 10 ]; then
    refuse "SOAK_SECONDS is a number of seconds, at least 10, not $SOAK_SECONDS"
fi
SOAK_LOG_DIR=${SOAK_LOG_DIR:-}
[ -z "$SOAK_LOG_DIR" ] || SOAK_LOG_DIR=$(absolute "$SOAK_LOG_DIR")
cd "$(dirname "$0")/.."
SOURCE_DIR=$PWD
SAMPLE_SECONDS=10
# Resident memory may grow by this much after the first minute.
RSS_GROWTH_LIMIT_KB=1024
SOAK_LOG_DIR=${SOAK_LOG_DIR:-$SOURCE_DIR/build-soak-logs}
mkdir -p "$SOAK_LOG_DIR"
source scripts/display.sh

# Configures and builds the seam-enabled program and the assets in build folder $1 with the cmake options after it.
build_game() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -DENGINE_TESTS=ON "$@" >/dev/null
    cmake --build "$dir" -j "$(nproc)" --target opengl-game-test assets >/dev/null
}

# Resident memory of process $1 in KiB.
rss_kb() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"
}

# The last frame count the frame-log seam wrote to file $1.
frame_count() {
    { grep -o 'frames [0-9]*' "$1" || echo "frames 0"; } | tail -1 | cut -d' ' -f2
}

# One soak of the program in build folder $2, named $1; fails (returns 1) on any broken rule.
soak() {
    local name=$1 build=$2
    local work
    work=$(mktemp -d)
    local log="$SOAK_LOG_DIR/$name"
    mkdir -p "$log"
    : >"$log/samples.txt"
    cp -r "$build/assets" "$work/assets"
    mkdir -p "$work/home"
    start_display
    local status=0
    (
        cd "$work/assets"
        HOME="$work/home" SDL_VIDEODRIVER=x11 LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null \
            OPENGL_GAME_TEST_SEAM=frame-log exec "$build/tests/integration/opengl-game-test"
    ) >"$log/stdout" 2>"$log/stderr" &
    local pid=$!
    local window=
    for _ in $(seq 300); do
        window=$(xdotool search --name '^OpenGL Game$' 2>/dev/null | head -1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        echo "$name: no window" >&2
        kill -9 "$pid" 2>/dev/null || true
        stop_display
        return 1
    fi
    sleep 2
    xdotool keydown w
    local started=$SECONDS elapsed=0 previousFrames=-1 step=0
    local baseline= peak=0 first= last=
    while [ $((SECONDS - started)) -lt "$SOAK_SECONDS" ]; do
        # Half a second apart the mouse moves to and fro, so the view turns but does not spin away.
        for _ in $(seq $((SAMPLE_SECONDS * 2))); do
            step=$((step + 1))
            if [ $((step / 8 % 2)) -eq 0 ]; then
                xdotool mousemove_relative 15 3
            else
                xdotool mousemove_relative -- -15 -3
            fi
            sleep 0.5
        done
        kill -0 "$pid" 2>/dev/null || break
        elapsed=$((SECONDS - started))
        local rss frames
        rss=$(rss_kb "$pid")
        frames=$(frame_count "$log/stderr")
        import -window "$window" "$work/shot.png"
        # Changed pixels between samples, for the log only: once the camera has flown past the ground
        # (W stays held) the view is sky alone, and the frame count is what shows the program at work.
        local change=-
        if [ -f "$work/previous.png" ]; then
            change=$({ compare -metric AE "$work/previous.png" "$work/shot.png" null: 2>&1 || true; } | cut -d' ' -f1)
        fi
        mv "$work/shot.png" "$work/previous.png"
        echo "$elapsed s: rss $rss KiB, frames $frames, changed pixels $change" | tee -a "$log/samples.txt"
        [ -z "$first" ] && first=$rss
        last=$rss
        if [ "$elapsed" -ge 60 ]; then
            [ -z "$baseline" ] && baseline=$rss
            [ "$rss" -gt "$peak" ] && peak=$rss
        fi
        if [ "$frames" -le "$previousFrames" ]; then
            echo "$name: the frame count stopped at $frames" >&2
            status=1
        fi
        previousFrames=$frames
    done
    xdotool keyup w
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "$name: the program ended during the soak" >&2
        status=1
    fi
    xdotool keydown Escape
    sleep 0.3
    xdotool keyup Escape
    local code=0
    for _ in $(seq 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "$name: the program did not end after Escape" >&2
        kill -9 "$pid"
        status=1
    fi
    wait "$pid" || code=$?
    stop_display
    rm -rf "$work"
    local errors
    errors=$({ grep -o 'gl-errors [0-9]*' "$log/stderr" || echo "gl-errors 0"; } | tail -1 | cut -d' ' -f2)
    local growth=$((${peak:-0} - ${baseline:-0}))
    echo "$name: exit $code, frames $(frame_count "$log/stderr"), gl errors $errors, rss first $first KiB," \
        "at 60 s ${baseline:-?} KiB, peak after ${peak:-?} KiB (growth $growth KiB), last $last KiB" |
        tee "$log/summary.txt"
    [ "$code" -eq 0 ] || { echo "$name: exit code $code" >&2; status=1; }
    [ "$errors" -eq 0 ] || { echo "$name: OpenGL errors" >&2; status=1; }
    if grep -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$log/stderr"; then
        echo "$name: sanitizer report" >&2
        status=1
    fi
    return $status
}

result=0
if [ "$mode" = release ] || [ "$mode" = all ]; then
    build_game build-soak -DCMAKE_BUILD_TYPE=Release
    if soak release "$SOURCE_DIR/build-soak"; then
        growth=$(sed -E 's/.*growth (-?[0-9]+) KiB.*/\1/' "$SOAK_LOG_DIR/release/summary.txt")
        if [ "$growth" -gt "$RSS_GROWTH_LIMIT_KB" ]; then
            echo "release: resident memory grew by $growth KiB after the first minute" >&2
            result=1
        fi
    else
        result=1
    fi
fi
if [ "$mode" = asan ] || [ "$mode" = all ]; then
    CC=clang CXX=clang++ build_game build-soak-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENGINE_SANITIZE=ON
    # As the test command sets it (see test.sh).
    export ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0
    export LSAN_OPTIONS=suppressions=$SOURCE_DIR/tests/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    soak asan "$SOURCE_DIR/build-soak-asan" || result=1
fi
[ "$result" -eq 0 ] && echo "soak: PASS" || echo "soak: FAIL"
exit "$result"
