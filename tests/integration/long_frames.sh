# A stalled process (kill -STOP, then -CONT) must not break the world: run as `long_frames.sh meet SECONDS`,
# the program is stopped for SECONDS just before the two characters meet, and afterwards both stand where
# they meet in an unstalled run; run as `long_frames.sh coast`, it is stopped for 5 s while the camera coasts
# after W, and afterwards the camera has slowed down toward rest, never turned back.
source "$(dirname "$0")/lib.sh"
start_display
copy_assets
export OPENGL_GAME_TEST_SEAM=world-log

# The latest world-log line, as fields: first x z speed, second x z speed, camera x y z, velocity x z.
world() {
    grep '^world-log:' "$WORK/stderr" | tail -n 1 |
        awk '{ print $3, $4, $5, $7, $8, $9, $11, $12, $13, $15, $16 }'
}

# Waits up to $1 seconds (scaled) for the awk condition $2 over the world() fields ($1 ... $11).
wait_world() {
    local deadline=$((SECONDS + $(scaled "$1")))
    until world | awk "{ exit !($2) }"; do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended"
        [ "$SECONDS" -lt "$deadline" ] || fail "the world did not reach within $(scaled "$1") s: $2 (last: $(world))"
        sleep 0.02
    done
}

stall() {
    kill -STOP "$GAME_PID"
    echo "stopped for $1 s at: $(world)"
    sleep "$1"
    kill -CONT "$GAME_PID"
}

finish() {
    hold_key Escape 0.3
    wait_exit 20
    [ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
    expect_clean_stderr
    echo PASS
}

distance='sqrt(($4 - $1) ^ 2 + ($5 - $2) ^ 2)'

meet() {
    start_game "$GAME_WITH_SEAMS"
    wait_window 30
    # Less than 17 units apart they touch within 0.15 s; a frame of 0.83 s or more used to skip the touch.
    wait_world 40 "$distance < 17"
    stall "$1"
    wait_world 10 "\$3 == 0 && \$6 == 0"
    # Standing, and still standing 30 drawn frames on.
    wait_frames 30
    echo "standing at: $(world)"
    # Unstalled, they stop touching (12.5 apart) around (100, 100) on the diagonal, each 6.25 from it; a stalled
    # run may go one simulation step (1.5 units each) further.
    world | awk "{ d = $distance; exit !(d <= 12.5 && d > 12.5 - 2 * 1.6) }" ||
        fail "the characters are $(world | awk "{ print $distance }") apart"
    world | awk '{ exit !($1 > 93 && $1 < 97.5 && $2 > 93 && $2 < 97.5 && $4 > 102.5 && $4 < 107 && $5 > 102.5 && $5 < 107) }' ||
        fail "the characters stand elsewhere: $(world)"
    world | awk '{ exit !($3 == 0 && $6 == 0) }' || fail "a character runs on: $(world)"
    finish
}

coast() {
    start_game "$GAME_WITH_SEAMS"
    wait_window 30
    wait_input_ready
    hold_key_frames w 60
    wait_world 5 "\$11 > 0"
    local before
    before=$(world)
    stall 5
    # The world's lines of 30 drawn frames after the stall.
    wait_frames 30
    echo "before the stall: $before"
    echo "after it: $(world)"
    # Every line from the stall on: the camera's speed is forward and falls; it moves on, never back.
    grep '^world-log:' "$WORK/stderr" | awk '{ print $11, $16 }' | awk -v x0="$(echo "$before" | awk '{ print $7 }')" \
        -v v0="$(echo "$before" | awk '{ print $11 }')" '
        $1 == x0 && $2 == v0 { found = 1 }
        found { if ($2 < 0 || $2 > v0 + 1e-3 || $1 < x0 - 1e-3) { print "turned back or sped up: " $0; bad = 1 } }
        END { exit !(found && !bad) }' || fail "the camera did not slow down toward rest"
    finish
}

case "${1:-}" in
meet) meet "${2:?the stall in seconds}" ;;
coast) coast ;;
*) fail "usage: long_frames.sh meet SECONDS | coast" ;;
esac
