# The commands a user may run answer as tools do: -h and --help print the usage on standard output and exit 0; an
# unknown option or a wrong argument prints the reason and the usage on standard error, runs nothing and exits 2.
# Folders given to them are taken from where the user stands, absolute or relative: checked against stand-ins for
# cmake, emcmake and python3 that note the folders they are given.
source "$(dirname "$0")/lib.sh"
mkdir -p "$WORK/bin" "$WORK/here"
for tool in cmake emcmake python3 apt-get sudo i686-w64-mingw32-g++ x86_64-w64-mingw32-g++; do
    printf '#!/bin/sh\necho "%s $*" >>"$CALLS"\n' "$tool" >"$WORK/bin/$tool"
done
chmod +x "$WORK/bin/"*
export PATH="$WORK/bin:$PATH" CALLS="$WORK/calls"
cd "$WORK/here"

# Runs a command from the table: "EXIT PATTERN SCRIPT ARGUMENT...". The answer (standard output for 0, standard
# error otherwise) must match PATTERN, the other stream must stay empty, and nothing may have been called.
expect_answer() {
    local want=$1 pattern=$2 script=$3
    shift 3
    rm -f "$CALLS"
    local status=0
    timeout "$(scaled 20)" bash "$SOURCE_DIR/$script" "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
    local answer=$WORK/err other=$WORK/out what="$script $*"
    [ "$want" -eq 0 ] && answer=$WORK/out other=$WORK/err
    [ "$status" -eq "$want" ] || fail "$what exited $status, not $want: $(head -3 "$WORK/err")"
    grep -qE -- "$pattern" "$answer" || fail "$what answered: $(cat "$answer")"
    [ ! -s "$other" ] || fail "$what wrote to the other stream too: $(cat "$other")"
    grep -q "^usage: " "$answer" || fail "$what gave no usage"
    [ ! -e "$CALLS" ] || fail "$what ran $(cat "$CALLS")"
}

while read -r want pattern script arguments; do
    [ -n "$want" ] || continue
    eval "expect_answer $want \"$pattern\" $script $arguments"
done <<'CASES'
0 ^usage:..?/?run.sh             run.sh --help
0 ^usage:..?/?run.sh             run.sh -h
0 ^usage:..?/?test.sh            test.sh --help
0 ^usage:..?/?test.sh            test.sh -L unit -h
0 ^usage:.scripts/format.sh      scripts/format.sh --help
0 ^usage:.scripts/web.sh         scripts/web.sh --help
0 ^usage:.scripts/serve-web.sh   scripts/serve-web.sh -h
0 ^usage:.scripts/windows.sh     scripts/windows.sh --help
0 ^usage:.scripts/soak.sh        scripts/soak.sh --help
0 ^usage:.scripts/wine.sh        scripts/wine.sh --help
0 ^usage:.scripts/docs-pictures  scripts/docs-pictures.sh --help
0 ^usage:.scripts/wine.sh        scripts/wine.sh 64 -h
0 ^usage:.source.scripts/display scripts/display.sh --help
0 ^usage:.scripts/windows.sh     scripts/windows.sh 64 -h
0 ^usage:.source.scripts/package scripts/packages.sh -h
0 ^usage:.source.scripts/sound   scripts/sound.sh --help
0 ^usage:.source.scripts/picture scripts/pictures.sh --help
0 ^usage:.source.scripts/usage   scripts/usage.sh -h

2 too.many.arguments:.bogus     run.sh bogus
2 unknown.option.--bogus         run.sh --bogus
2 unknown.option.--bogus         test.sh -L unit --bogus
2 unknown.option.--bogus         scripts/format.sh --bogus
2 --check,.not:.x                scripts/format.sh x
2 unknown.option.--bogus         scripts/web.sh --bogus
2 too.many.arguments             scripts/web.sh a b
2 unknown.option.--bogus         scripts/serve-web.sh --bogus
2 the.port.is.a.number           scripts/serve-web.sh site 80x
2 the.port.is.a.number           scripts/serve-web.sh site 70000
2 too.many.arguments             scripts/serve-web.sh site 8000 more
2 unknown.option.--bogus         scripts/windows.sh --bogus
2 the.width.is.32.or.64,.not.48  scripts/windows.sh 48
2 too.many.arguments             scripts/windows.sh 64 a b
2 the.soak.is.release,.asan.or.all,.not.bogus scripts/soak.sh bogus
2 unknown.option.--bogus         scripts/soak.sh --bogus
2 too.many.arguments             scripts/soak.sh release asan
2 unknown.option.--bogus         scripts/wine.sh --bogus
2 the.width.is.32.or.64,.not.16  scripts/wine.sh 16
2 too.many.arguments             scripts/wine.sh 64 a b
2 unknown.option.--bogus         scripts/docs-pictures.sh --bogus
2 too.many.arguments             scripts/docs-pictures.sh a b
2 usage:.source.scripts/display  scripts/display.sh
2 usage:.source.scripts/package  scripts/packages.sh install
2 usage:.source.scripts/sound    scripts/sound.sh x
2 usage:.source.scripts/picture  scripts/pictures.sh x
2 usage:.source.scripts/usage    scripts/usage.sh
CASES
# A soak of a few seconds is refused before anything is built.
status=0
SOAK_SECONDS=abc bash "$SOURCE_DIR/scripts/soak.sh" release >/dev/null 2>"$WORK/err" || status=$?
[ "$status" -eq 2 ] && grep -q "SOAK_SECONDS is a number" "$WORK/err" || fail "soak.sh took SOAK_SECONDS=abc ($status)"

# So is a time scale of the tests that is no whole number.
rm -f "$CALLS"
status=0
TEST_TIME_SCALE=1.5 timeout "$(scaled 20)" bash "$SOURCE_DIR/test.sh" >/dev/null 2>"$WORK/err" || status=$?
[ "$status" -eq 2 ] && grep -q "TEST_TIME_SCALE is a whole number" "$WORK/err" && [ ! -e "$CALLS" ] ||
    fail "test.sh took TEST_TIME_SCALE=1.5 ($status)"

# docs-pictures.sh names the build it lacks, and touches no picture.
status=0
bash "$SOURCE_DIR/scripts/docs-pictures.sh" nowhere >/dev/null 2>"$WORK/err" || status=$?
[ "$status" -eq 1 ] && grep -qF "no $WORK/here/nowhere/opengl-game: build the tests with ./test.sh first" "$WORK/err" ||
    fail "docs-pictures.sh without a build exited $status: $(cat "$WORK/err")"

# wine.sh names a zip or folder it cannot use before it makes a prefix (where Wine is installed).
mkdir -p "$WORK/empty"
if [ -x /usr/lib/wine/wine64 ] || command -v wine64 >/dev/null; then
    for case in "nowhere.zip|no zip or folder $WORK/here/nowhere.zip" "$WORK/empty|$WORK/empty holds no opengl-game.exe"
    do
        status=0
        WINEPREFIX="$WORK/prefix" bash "$SOURCE_DIR/scripts/wine.sh" 64 "${case%%|*}" >"$WORK/out" 2>"$WORK/err" ||
            status=$?
        [ "$status" -eq 1 ] || fail "wine.sh 64 ${case%%|*} exited $status, not 1"
        grep -qF "wine.sh: ${case#*|}" "$WORK/err" || fail "wine.sh 64 ${case%%|*} said: $(cat "$WORK/err")"
        [ ! -e "$WORK/prefix" ] || fail "wine.sh 64 ${case%%|*} made a prefix"
    done
fi

# The folders reach the build tools as the user named them, relative to where the user stands.
for folder in "$WORK/abs web" "rel web"; do
    rm -f "$CALLS"
    bash "$SOURCE_DIR/scripts/web.sh" "$folder" >/dev/null 2>&1 || true
    expected=$folder
    [[ $folder == /* ]] || expected=$WORK/here/$folder
    grep -qF -- "-B $expected/host " "$CALLS" || fail "web.sh $folder: the host build went to $(grep -m1 -- -B "$CALLS")"
    grep -qF -- "-DWEB_ASSETS_DIR=$expected/host/assets" "$CALLS" ||
        fail "web.sh $folder: the assets were looked for in $(grep -o -- '-DWEB_ASSETS_DIR=[^ ]*' "$CALLS")"
    rm -f "$CALLS"
    mkdir -p "$expected/site" && echo page >"$expected/site/index.html"
    bash "$SOURCE_DIR/scripts/serve-web.sh" "$folder" 8123 >/dev/null 2>&1 || fail "serve-web.sh $folder"
    grep -qF -- "--directory $expected/site" "$CALLS" || fail "serve-web.sh $folder served $(cat "$CALLS")"
    rm -f "$CALLS"
    bash "$SOURCE_DIR/scripts/windows.sh" 64 "$folder" >/dev/null 2>&1 || true
    grep -qF -- "-B $expected/host " "$CALLS" || fail "windows.sh 64 $folder built in $(grep -m1 -- -B "$CALLS")"
done
echo PASS
