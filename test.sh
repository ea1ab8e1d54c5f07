#!/usr/bin/env bash
# The test command: installs what is missing, builds the engine and its tests with gcc, the browser build,
# and everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer (clang, so the fuzzers build
# too), all with -Werror, then runs every test through CTest. Each test carries its own environment and
# starts its own virtual display where it needs one, so `ctest --test-dir build-test -R NAME` runs one alone.
set -euo pipefail
usage() {
    cat <<'USAGE'
usage: ./test.sh [CTEST_OPTION...]
  installs what the tests need, makes the builds (build-test-gcc/, build-test/web/, build-test/, or BUILD_DIR
  and BUILD_DIR-gcc), and runs every test through CTest, or those the options choose, as in
  ./test.sh -L unit, ./test.sh -R Camera or ./test.sh -E wine -j4. TEST_TIME_SCALE (a whole number, default 1)
  stretches every test's time limit and the deadlines inside the tests, for a machine slower than a busy one.
USAGE
}
source "$(dirname "$0")/scripts/usage.sh"
# The options go to CTest, which ignores one it does not know: refuse those here, before anything is built.
for argument in "$@"; do
    case "$argument" in
    -h | --help) usage && exit 0 ;;
    esac
done
if command -v ctest >/dev/null; then
    known=$(ctest --help | grep -oE '(^  |, )-{1,2}[A-Za-z][A-Za-z0-9-]*' | sed -E 's/^(  |, )//')
    for argument in "$@"; do
        name=${argument%%=*}
        [[ $name =~ ^-j[0-9]+$ ]] && name=-j
        case "$name" in
        -*) grep -qxF -- "$name" <<<"$known" || refuse "unknown option $argument (the options are CTest's)" ;;
        esac
    done
fi
[[ ${TEST_TIME_SCALE:-1} =~ ^[1-9][0-9]*$ ]] || refuse "TEST_TIME_SCALE is a whole number of 1 or more, not $TEST_TIME_SCALE"
cd "$(dirname "$0")"
# One build at a time in a build folder: a second test.sh or run.sh on it waits until this one has built.
mkdir -p "${BUILD_DIR:-build-test}" && exec 9<"${BUILD_DIR:-build-test}"
flock -n 9 || { echo "test.sh: another build is running in ${BUILD_DIR:-build-test}; waiting for it."; flock 9; }
source scripts/packages.sh
install_packages test

build=${BUILD_DIR:-build-test}
jobs=$(nproc)

# The builds are CMakePresets.json's "gcc" and "test", in BUILD_DIR-gcc and BUILD_DIR.
# The engine and its tests with gcc, without sanitizers: its unit and OpenGL tests run in the test build,
# its unit tests once more under valgrind's memcheck, and its program under an address-space limit.
gcc="$build-gcc"
cmake --preset gcc -B "$gcc" >/dev/null
cmake --build "$gcc" -j "$jobs"
gcc=$(cd "$gcc" && pwd)

# The browser build with the damaged asset packages of its tests, and puppeteer-core (the version pinned in
# tests/web) to drive headless Chromium; both before the test build is configured, which looks for them.
WEB_CMAKE_ARGS=-DWEB_TEST_PACKAGES=ON scripts/web.sh "$build/web"
node="$build/web-node"
mkdir -p "$node"
cp tests/web/package.json tests/web/package-lock.json "$node/"
# npm ci empties node_modules and downloads everything again: only when the lock file changed since.
if ! cmp -s "$node/package-lock.json" "$node/node_modules/.installed-package-lock.json"; then
    if ! (cd "$node" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error); then
        echo "test.sh: npm could not install puppeteer-core from the npm registry for the browser tests" >&2
        exit 1
    fi
    cp "$node/package-lock.json" "$node/node_modules/.installed-package-lock.json"
fi

cmake --preset test -B "$build" -DENGINE_GCC_BUILD="$gcc" -DTEST_TIME_SCALE="${TEST_TIME_SCALE:-1}"
cmake --build "$build" -j "$jobs"
# A second pass builds nothing; it folds the compiler's fresh dependency lists into the build files, so that
# the tests' dry runs of the build (which must find it up to date) do not see headers moved since the last.
cmake --build "$build" -j "$jobs" >/dev/null
exec 9<&- # built: the tests' own run.sh may lock the folder now

# Every test sets its own time limit; --timeout is the limit of one that does not, so none can stall the run.
ctest --test-dir "$build" --output-on-failure --timeout 120 -j "$jobs" "$@"
