# Memory that runs out while the world loads ends the program with a line and the exit code of a start
# that failed (255), not with an abort or a core. The limit is the address space the program holds when
# the terrain begins to load (read under gdb at CTerrain::Initialize) plus 64 KiB: the driver is loaded,
# the terrain's 256 KiB of heights are not. An address-space limit cannot be used under AddressSanitizer,
# so this runs the build without sanitizers (PLAIN_GAME); without one it is skipped.
source "$(dirname "$0")/lib.sh"
[ -n "${PLAIN_GAME:-}" ] && [ -x "$PLAIN_GAME" ] || { echo "no build without sanitizers: skipped"; exit 77; }
command -v gdb >/dev/null || { echo "no gdb: skipped"; exit 77; }
# One rendering thread, so that Mesa's share of the address space does not depend on the machine's cores.
export LP_NUM_THREADS=1
start_display
copy_assets

cd "$ASSETS"
held=$(timeout "$(scaled 60)" gdb -batch -ex "set startup-with-shell off" -ex "break CTerrain::Initialize" -ex run \
    -ex "info proc status" -ex kill "$PLAIN_GAME" 2>/dev/null | awk '/^VmSize:/ { print $2 }')
[ -n "$held" ] || fail "gdb did not stop the program where the terrain loads"
limit=$((held + 64))
echo "address space when the terrain loads: $held KiB; limit $limit KiB"
(ulimit -v "$limit" && exec "$PLAIN_GAME") >"$WORK/stdout" 2>"$WORK/stderr" &
GAME_PID=$!
wait_exit 30
cat "$WORK/stderr"
[ "$EXIT_CODE" -eq 255 ] || fail "exit code $EXIT_CODE, not 255"
grep -qx "OpenGL Game: out of memory while starting; the program ends" "$WORK/stderr" ||
    fail "no line saying that memory ran out"
grep -q "terminate called" "$WORK/stderr" && fail "the program aborted"
echo PASS
