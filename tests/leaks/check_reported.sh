#!/usr/bin/env bash
# check_reported.sh: runs the leaking program under the tests' leak suppressions and passes only if both leaks are
# reported: the SDL surface by LeakSanitizer, the OpenAL buffer by OpenAL Soft when its device closes (it frees
# buffers left in a closed device, and an open device stays reachable from its device list, so LeakSanitizer
# never sees an undeleted buffer).
# Usage: check_reported.sh PROGRAM SUPPRESSIONS
set -euo pipefail
program=$1
suppressions=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
# The test command's sanitizer options, with the leak check on; a private HOME keeps a stray ~/.alsoftrc away;
# level 2 makes OpenAL Soft log its warnings.
HOME=$work ALSOFT_DRIVERS=null ALSOFT_LOGLEVEL=2 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1" \
    LSAN_OPTIONS=suppressions=$suppressions:print_suppressions=0 "$program" >"$work/out" 2>&1 || status=$?
cat "$work/out"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ "$status" -ne 0 ] || fail "the program exited 0: no leak was reported"
grep -q "ERROR: LeakSanitizer: detected memory leaks" "$work/out" || fail "no LeakSanitizer report"
pixels=$(sed -nE 's/^surface pixels ([0-9]+) bytes$/\1/p' "$work/out")
[ -n "$pixels" ] || fail "the program made no surface"
# SDL pads the pixel buffer for its SIMD alignment: the leaked block is a little larger than the pixels.
reported=$(sed -nE 's/^(Direct|Indirect) leak of ([0-9]+) byte.*/\2/p' "$work/out" |
    awk -v pixels="$pixels" '$1 >= pixels && $1 < pixels + 512 { print; exit }')
[ -n "$reported" ] || fail "the surface's $pixels bytes of pixels are not among the leaks"
grep -A2 "^Direct leak of" "$work/out" | grep -q "libSDL2" || fail "the surface itself (made inside SDL) is not reported"
grep -qE "ReleaseALBuffers: .*Deleted 1 Buffer" "$work/out" || fail "OpenAL did not report the undeleted buffer"
echo PASS
