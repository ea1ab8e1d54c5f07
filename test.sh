#!/usr/bin/env bash
# The test command: installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang, so the fuzzers build too), starts a virtual display and runs every
# test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
# One build at a time in a build folder: a second test.sh or run.sh on it waits until this one has built.
mkdir -p "${BUILD_DIR:-build-test}" && exec 9<"${BUILD_DIR:-build-test}"
flock -n 9 || { echo "test.sh: another build is running in ${BUILD_DIR:-build-test}; waiting for it."; flock 9; }
source scripts/packages.sh
install_packages test

build=${BUILD_DIR:-build-test}
# The unit tests once more without sanitizers, for a run under valgrind's memcheck (DWARF 4: the debug
# information this valgrind reads).
plain="$build-plain"
CC=clang CXX=clang++ cmake -S . -B "$plain" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DENGINE_TESTS=ON \
    -DENGINE_WERROR=ON -DCMAKE_C_FLAGS=-gdwarf-4 -DCMAKE_CXX_FLAGS=-gdwarf-4
cmake --build "$plain" -j "$(nproc)" --target unit_tests
plain=$(cd "$plain" && pwd)
# The browser build with the damaged asset packages of its tests, and puppeteer-core (the version pinned in
# tests/web) to drive headless Chromium; both before the test build is configured, which looks for them.
WEB_CMAKE_ARGS=-DWEB_TEST_PACKAGES=ON scripts/web.sh "$build/web"
mkdir -p "$build/web-node"
cp tests/web/package.json tests/web/package-lock.json "$build/web-node/"
if ! (cd "$build/web-node" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error); then
    echo "test.sh: npm could not install puppeteer-core from the npm registry for the browser tests" >&2
    exit 1
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DENGINE_TESTS=ON -DENGINE_FUZZ=ON -DENGINE_SANITIZE=ON -DENGINE_BENCH=ON -DENGINE_WERROR=ON \
    -DENGINE_PLAIN_UNIT_TESTS="$plain/tests/unit/unit_tests"
cmake --build "$build" -j "$(nproc)"
exec 9<&- # built: the tests' own run.sh may lock the folder now

source scripts/display.sh
start_display
trap stop_display EXIT

# LeakSanitizer's tracking of dynamic TLS misreads a block of a library loaded at run time (ALSA's, when OpenAL
# tries it) now and then, and its leak check crashes ("Tracer caught signal 11"). glibc allocates those blocks
# with malloc, so without the tracking the check sees them as ordinary heap blocks; no test reports a leak then.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:intercept_tls_get_addr=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Tests choose their own sound output; keep OpenAL settings of the machine's user away.
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
# Every test sets its own time limit; --timeout is the limit of one that does not, so none can stall the run.
ctest --test-dir "$build" --output-on-failure --timeout 120 -j "$(nproc)" "$@"
