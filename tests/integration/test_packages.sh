# The package installs of the run and test commands (scripts/packages.sh), against a stand-in apt that prints a
# few hundred lines: one line for each step and the log's path, apt's own output in the log only; when a step
# fails, the whole log on standard error and a non-zero status; nothing at all when nothing is missing; the i386
# or arm64 architecture added for a package of its own.
source "$(dirname "$0")/lib.sh"
mkdir -p "$WORK/bin"
# dpkg-query says a package is installed unless MISSING names it; apt-get and dpkg note their calls in
# $WORK/calls, and apt-get fails with APT_STATUS when asked to install.
cat >"$WORK/bin/dpkg-query" <<'FAKE'
#!/bin/bash
case " $MISSING " in *" ${!#} "*) exit 1 ;; esac
printf 'install ok installed'
FAKE
cat >"$WORK/bin/apt-get" <<'FAKE'
#!/bin/bash
echo "apt-get $*" >>"$CALLS"
for line in $(seq 300); do echo "apt says line $line"; done
[[ " $* " == *" install "* ]] && exit "${APT_STATUS:-0}"
exit 0
FAKE
cat >"$WORK/bin/dpkg" <<'FAKE'
#!/bin/bash
echo "dpkg $*" >>"$CALLS"
FAKE
chmod +x "$WORK/bin/"*
export PATH="$WORK/bin:$PATH" CALLS="$WORK/calls" TMPDIR="$WORK/tmp"
mkdir -p "$TMPDIR"

# One case: "SET STATUS APT_STATUS STEPS MISSING...": install_packages SET with those packages missing must return
# STATUS and print STEPS lines (the first line and one a step) on standard output.
while read -r set want apt_status steps missing; do
    [ -n "$set" ] || continue
    rm -f "$CALLS" "$TMPDIR"/*
    status=0
    MISSING=$missing APT_STATUS=$apt_status bash -c \
        'source "$SOURCE_DIR/scripts/packages.sh" && install_packages "$0"' "$set" >"$WORK/out" 2>"$WORK/err" ||
        status=$?
    what="install_packages $set with '$missing' missing, apt $apt_status"
    [ "$status" -eq "$want" ] || fail "$what returned $status, not $want: $(head -5 "$WORK/err")"
    [ "$(wc -l <"$WORK/out")" -eq "$steps" ] || fail "$what printed $(wc -l <"$WORK/out") lines: $(cat "$WORK/out")"
    if grep -q "apt says" "$WORK/out"; then fail "$what shows apt's output"; fi
    if [ -z "$missing" ]; then
        [ ! -e "$CALLS" ] || fail "$what called $(cat "$CALLS")"
        continue
    fi
    log=$(sed -nE "1s/.*apt's output goes to (.+)$/\1/p" "$WORK/out")
    [ -n "$log" ] && [ -f "$log" ] || fail "$what names no log: $(head -1 "$WORK/out")"
    grep -qF "apt-get -o DPkg::Lock::Timeout=600 install -y $missing" "$CALLS" || fail "$what asked apt: $(cat "$CALLS")"
    if [ "$want" -eq 0 ]; then
        [ "$(grep -c "apt says" "$log")" -eq 600 ] || fail "$what: the log lacks apt's output"
        [ ! -s "$WORK/err" ] || fail "$what wrote to standard error: $(head -5 "$WORK/err")"
    else
        grep -q "^packages: installing the packages failed; the whole log ($log) follows$" "$WORK/err" ||
            fail "$what does not say which step failed: $(head -3 "$WORK/err")"
        [ "$(grep -c "apt says" "$WORK/err")" -eq 600 ] || fail "$what does not show the whole log"
    fi
done <<'CASES'
run     0 0   0
run     0 0   4 cmake libsdl2-dev
display 0 0   4 xdotool
test    0 0   5 wine32:i386
test    0 0   5 libgtest-dev:arm64
run     1 100 3 cmake
CASES
# A missing package of another architecture adds that architecture first, and only that one.
for package in wine32:i386 libgtest-dev:arm64; do
    rm -f "$CALLS"
    MISSING=$package bash -c 'source "$SOURCE_DIR/scripts/packages.sh" && install_packages test' >/dev/null
    added=$(grep -o "dpkg --add-architecture .*" "$CALLS" || true)
    [ "$added" = "dpkg --add-architecture ${package#*:}" ] || fail "with $package missing: ${added:-no architecture added}"
done
echo PASS
