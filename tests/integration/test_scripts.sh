# The commands a user may run answer as tools do: -h and --help print the usage on standard output and exit 0; an
# unknown option or a wrong argument prints the reason and the usage on standard error, runs nothing and exits 2.
# Folders given to them are taken from where the user stands, absolute or relative: checked against stand-ins for
# cmake, emcmake and python3 that note the folders they are given.
source "$(dirname "$0")/lib.sh"
# The real tools, for the cases that need them to act.
REAL_PATH=$PATH
mkdir -p "$WORK/bin" "$WORK/here"
for tool in cmake emcmake python3 apt-get sudo i686-w64-mingw32-g++ x86_64-w64-mingw32-g++; do
    printf '#!/bin/sh\necho "%s $*" >>"$CALLS"\n' "$tool" >"$WORK/bin/$tool"
done
chmod +x "$WORK/bin/"*
export PATH="$WORK/bin:$PATH" CALLS="$WORK/calls"
cd "$WORK/here"

# Runs a command from the table: "EXIT PATTERN [NAME=VALUE...] SCRIPT ARGUMENT...", with the settings NAME=VALUE.
# The answer (standard output for 0, standard error otherwise) must match PATTERN, the other stream must stay
# empty, and nothing may have been called.
expect_answer() {
    local want=$1 pattern=$2 settings=()
    shift 2
    while [[ $1 == *=* ]]; do
        settings+=("$1")
        shift
    done
    local script=$1
    shift
    rm -f "$CALLS"
    local status=0
    timeout "$(scaled 20)" env "${settings[@]}" bash "$SOURCE_DIR/$script" "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
    local answer=$WORK/err other=$WORK/out what="${settings[*]} $script $*"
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
0 ^usage:.scripts/view-picture   scripts/view-picture.sh --help
0 ^usage:.tests/support/check_pi tests/support/check_picture.sh native start x.png -h
0 ^usage:.scripts/wine.sh        scripts/wine.sh 64 -h
0 ^usage:.source.scripts/display scripts/display.sh --help
0 ^usage:.scripts/windows.sh     scripts/windows.sh 64 -h
0 ^usage:.source.scripts/package scripts/packages.sh -h
0 ^usage:.source.scripts/sound   scripts/sound.sh --help
0 ^usage:.source.scripts/picture scripts/pictures.sh --help
0 ^usage:.source.scripts/usage   scripts/usage.sh -h

2 too.many.arguments:.bogus     run.sh bogus
2 unknown.option.--bogus         run.sh --bogus
2 RUN_SECONDS.is.a.whole.number.of.seconds.\(0.to.99999\),.not.abc RUN_SECONDS=abc run.sh
2 RUN_WINDOW_SECONDS.is.a.whole.number.of.seconds.*not.1.5 RUN_WINDOW_SECONDS=1.5 run.sh
2 RUN_EXIT_SECONDS.is.a.whole.number.of.seconds.*not.-5 RUN_EXIT_SECONDS=-5 run.sh
2 ASSETS_DIR=/nonexistent:.no.such.folder ASSETS_DIR=/nonexistent run.sh
2 ASSETS_DIR=/etc/hostname:./etc/hostname.is.not.a.folder ASSETS_DIR=/etc/hostname run.sh
2 BUILD_DIR=/etc/hostname:./etc/hostname.is.not.a.folder BUILD_DIR=/etc/hostname run.sh
2 unknown.option.--bogus         test.sh -L unit --bogus
2 TEST_TIME_SCALE.is.a.whole.number.*not.1.5 TEST_TIME_SCALE=1.5 test.sh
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
2 unknown.option.--bogus         scripts/view-picture.sh --bogus
2 name.the.view                  scripts/view-picture.sh start
2 no.view.bogus                  scripts/view-picture.sh bogus x.png
2 too.many.arguments             scripts/view-picture.sh start x.png build more
2 no.source.bogus                tests/support/check_picture.sh bogus start x.png
2 no.view.bogus                  tests/support/check_picture.sh native bogus x.png
2 name.the.source                tests/support/check_picture.sh native start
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

# docs-pictures.sh and view-picture.sh name the build they lack, and touch no picture.
status=0
bash "$SOURCE_DIR/scripts/docs-pictures.sh" nowhere >/dev/null 2>"$WORK/err" || status=$?
[ "$status" -eq 1 ] && grep -qF "no $WORK/here/nowhere/opengl-game: build the tests with ./test.sh first" "$WORK/err" ||
    fail "docs-pictures.sh without a build exited $status: $(cat "$WORK/err")"
status=0
bash "$SOURCE_DIR/scripts/view-picture.sh" start out.png nowhere >/dev/null 2>"$WORK/err" || status=$?
[ "$status" -eq 1 ] && [ ! -e out.png ] &&
    grep -qF "no $WORK/here/nowhere/tests/integration/opengl-game-test: build the tests" "$WORK/err" ||
    fail "view-picture.sh without a build exited $status: $(cat "$WORK/err")"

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

# wine.sh removes only what it unpacked itself. Each case runs in a folder of its own, which is also HOME, holding
# the user's notes.txt beside the zip and in FOLDER; the zip is whole, empty (a zip of no file), blank (no byte) or
# cut (its first half). Without a display wine.sh stops once the zip is unpacked, into UNPACKED (- for nowhere),
# before any prefix. Whatever the case, the user's files stay as they were and nothing else is left behind. In
# the names, @ stands for a byte that is not UTF-8.
if [ -x /usr/lib/wine/wine64 ] || command -v wine64 >/dev/null; then
    fixture=$WORK/fixture
    mkdir -p "$fixture/program"
    # Random bytes do not compress, so half the zip ends inside the program.
    head -c 65536 /dev/urandom >"$fixture/program/opengl-game.exe"
    echo ground >"$fixture/program/ground.tga"
    (cd "$fixture/program" && PATH=$REAL_PATH cmake -E tar cf "$fixture/whole.zip" --format=zip opengl-game.exe \
        ground.tga)
    printf 'PK\005\006%018d' 0 | tr 0 '\000' >"$fixture/empty.zip"
    : >"$fixture/blank.zip"
    head -c "$(($(stat -c %s "$fixture/whole.zip") / 2))" "$fixture/whole.zip" >"$fixture/cut.zip"
    number=0
    while read -r kind zip folder unpacked pattern; do
        [ -n "$kind" ] || continue
        number=$((number + 1))
        place=$WORK/unpack$number
        zip=${zip//@/$'\xff'} folder=${folder//@/$'\xff'} unpacked=${unpacked//@/$'\xff'}
        # The zip's path from the folder; HOME is the folder, so ~/ names it too.
        path=${zip#\~/}
        mkdir -p "$place/$(dirname "$path")" "$place/$folder"
        cp "$fixture/$kind.zip" "$place/$path"
        for notes in "$place/notes.txt" "$place/$(dirname "$path")/notes.txt" "$place/$folder/notes.txt"; do
            echo "the user's own" >"$notes"
        done
        before=$(cd "$place" && find . | sort)
        status=0
        (cd "$place" && HOME=$place PATH=$REAL_PATH WINEPREFIX="$WORK/prefix" timeout "$(scaled 20)" env -u DISPLAY \
            bash "$SOURCE_DIR/scripts/wine.sh" 64 "${zip/#\~/$place}") >"$WORK/out" 2>"$WORK/err" || status=$?
        what="wine.sh 64 $zip ($kind)"
        [ "$status" -eq 1 ] && grep -qE -- "^wine.sh: $pattern" "$WORK/err" ||
            fail "$what exited $status: $(cat "$WORK/err")"
        [ ! -e "$WORK/prefix" ] || fail "$what made a prefix"
        for notes in $(cd "$place" && find . -name notes.txt); do
            [ "$(cat "$place/$notes")" = "the user's own" ] || fail "$what changed $notes"
        done
        after=$(cd "$place" && find . -path "./$unpacked" -prune -o -print | sort)
        [ "$after" = "$before" ] || fail "$what left: $(diff <(echo "$before") <(echo "$after") | grep '^>')"
        if [ "$unpacked" != - ]; then
            cmp -s "$fixture/program/opengl-game.exe" "$place/$unpacked/opengl-game.exe" ||
                fail "$what did not unpack the program into $unpacked"
        fi
    done <<'CASES'
whole  keep.zip     keep   -             cannot.unpack.*/keep.zip.into.*/keep:.something.else.is.there
whole  .zip         .      .zip.unpacked no.display
whole  ~/.zip       .      .zip.unpacked no.display
whole  ..zip        .      ..zip.unpacked no.display
whole  b@d/g@me.zip b@d    b@d/g@me      no.display
empty  empty.zip    .      -             .*/empty.zip.is.an.empty.zip
blank  blank.zip    .      -             .*/blank.zip.is.not.a.zip
cut    cut.zip      .      -             cannot.unpack.*/cut.zip:.
CASES

    # Its own unpacking is replaced, as is one from before the mark that holds just what the zip holds; one with a
    # file of the user's added or changed is left alone.
    place=$WORK/again
    mkdir -p "$place" "$fixture/other"
    head -c 65536 /dev/urandom >"$fixture/other/opengl-game.exe"
    (cd "$fixture/other" && PATH=$REAL_PATH cmake -E tar cf "$fixture/other.zip" --format=zip opengl-game.exe)
    # Unpacks zip $1 as game.zip and expects wine.sh's line to match $2; $3 says what is tried.
    unpack_game() {
        cp "$fixture/$1.zip" "$place/game.zip"
        status=0
        (cd "$place" && PATH=$REAL_PATH WINEPREFIX="$WORK/prefix" timeout "$(scaled 20)" env -u DISPLAY \
            bash "$SOURCE_DIR/scripts/wine.sh" 64 game.zip) >"$WORK/out" 2>"$WORK/err" || status=$?
        [ "$status" -eq 1 ] && grep -qE "^wine.sh: $2" "$WORK/err" || fail "wine.sh $3: $(cat "$WORK/err")"
    }
    unpack_game whole "no display" "unpacking game.zip"
    unpack_game other "no display" "over its own unpacking"
    cmp -s "$fixture/other/opengl-game.exe" "$place/game/opengl-game.exe" || fail "wine.sh kept its old unpacking"
    rm "$place/game/.opengl-game-unpacked"
    unpack_game other "no display" "over an unpacking without its mark"
    echo "the user's own" >"$place/game/notes.txt"
    unpack_game whole "cannot unpack .* into $place/game: something else" "over a folder with a file of the user's"
    rm "$place/game/notes.txt"
    echo "the user's own" >"$place/game/ground.tga"
    unpack_game whole "cannot unpack .* into $place/game: something else" "over a file the user changed"
    [ "$(cat "$place/game/ground.tga")" = "the user's own" ] || fail "wine.sh replaced the user's ground.tga"
    cmp -s "$fixture/other/opengl-game.exe" "$place/game/opengl-game.exe" || fail "wine.sh replaced the user's folder"

    # Without HOME there is no default prefix: said in words.
    status=0
    env -u HOME -u XDG_DATA_HOME -u WINEPREFIX bash "$SOURCE_DIR/scripts/wine.sh" 64 "$fixture/whole.zip" \
        >"$WORK/out" 2>"$WORK/err" || status=$?
    [ "$status" -eq 1 ] && grep -q "^wine.sh: HOME is not set, so there is no default Wine prefix" "$WORK/err" ||
        fail "wine.sh without HOME exited $status: $(cat "$WORK/err")"
fi

# serve-web.sh on a port that another program holds names the port and a free one, and serves nothing.
PATH=$REAL_PATH python3 -c 'import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen()
print(s.getsockname()[1], flush=True); time.sleep(int(sys.argv[1]))' "$(scaled 60)" >"$WORK/port" &
holder=$!
trap 'kill "$holder" 2>/dev/null || true; cleanup' EXIT
deadline=$((SECONDS + $(scaled 10)))
until [ -s "$WORK/port" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the program that holds a port named none within $(scaled 10) s"
    sleep 0.1
done
port=$(cat "$WORK/port")
mkdir -p "$WORK/served/site" && echo page >"$WORK/served/site/index.html"
status=0
PATH=$REAL_PATH timeout "$(scaled 20)" bash "$SOURCE_DIR/scripts/serve-web.sh" "$WORK/served" "$port" >"$WORK/out" 2>"$WORK/err" ||
    status=$?
kill "$holder"
taken="^serve-web.sh: port $port on 127.0.0.1 is taken by another program; port [0-9]+ is free"
[ "$status" -eq 1 ] && grep -qE "$taken" "$WORK/err" && [ "$(wc -l <"$WORK/err")" -eq 1 ] ||
    fail "serve-web.sh on a taken port exited $status: $(cat "$WORK/err")"

# The folders reach the build tools as the user named them, relative to where the user stands.
for folder in "$WORK/abs web" "rel web"; do
    rm -f "$CALLS"
    bash "$SOURCE_DIR/scripts/web.sh" "$folder" >/dev/null 2>&1 || true
    expected=$folder
    [[ $folder == /* ]] || expected=$WORK/here/$folder
    # The "web" preset's build in the folder, which generates its assets itself (no assets' folder named).
    grep -qF -- "--preset web -B $expected -DWEB_ASSETS_DIR=" "$CALLS" ||
        fail "web.sh $folder: the browser build went to $(grep -m1 -- -B "$CALLS")"
    rm -f "$CALLS"
    mkdir -p "$expected/site" && echo page >"$expected/site/index.html"
    bash "$SOURCE_DIR/scripts/serve-web.sh" "$folder" 8123 >/dev/null 2>&1 || fail "serve-web.sh $folder"
    grep -qF -- "--directory $expected/site" "$CALLS" || fail "serve-web.sh $folder served $(cat "$CALLS")"
    rm -f "$CALLS"
    bash "$SOURCE_DIR/scripts/windows.sh" 64 "$folder" >/dev/null 2>&1 || true
    grep -qF -- "-B $expected/host " "$CALLS" || fail "windows.sh 64 $folder built in $(grep -m1 -- -B "$CALLS")"
done
echo PASS
