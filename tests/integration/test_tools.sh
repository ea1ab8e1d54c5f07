# The user tools answer as tools do: -h and --help print the usage on standard output and exit 0; an unknown option
# or a wrong argument prints the reason and the usage on standard error and exits 2; a failure of the system names
# its reason and exits 1, at once for a path that is no file (a FIFO no one writes included). Then what each
# tool makes: heightmap writes the ground's field as PGM or raw floats, md2info describes models or says why a
# file is bad or cut, modelview draws the characters with their skins, assetgen writes each file whole or not
# at all.
source "$(dirname "$0")/lib.sh"
tools="$BUILD_DIR/tools"
heightmap=$tools/heightmap md2info=$tools/md2info assetgen=$tools/assetgen/assetgen
modelview=$tools/assetgen/modelview icongen=$tools/icon/icongen
assets=$BUILD_DIR/assets
cd "$WORK"
echo "not a folder" >"$WORK/file"
# Paths that are no files, and an assets' folder whose model is a FIFO.
mkdir -p "$WORK/not-files/folder.md2"
mkfifo "$WORK/not-files/fifo.md2"
cp -r "$assets" "$WORK/not-files/assets"
rm "$WORK/not-files/assets/models/sodf8/tris.md2"
mkfifo "$WORK/not-files/assets/models/sodf8/tris.md2"

# Runs a command from the table: "EXIT PATTERN COMMAND ARGUMENT...". The answer (standard output for 0, standard
# error otherwise) must match the extended regular expression PATTERN, and the other stream must stay empty.
expect_answer() {
    local want=$1 pattern=$2
    shift 2
    local status=0
    # A tool that waits (on a FIFO, say) ends with 124 at the deadline.
    timeout "$(scaled 20)" "$@" >"$WORK/out" 2>"$WORK/err" || status=$?
    local answer=$WORK/err other=$WORK/out
    [ "$want" -eq 0 ] && answer=$WORK/out other=$WORK/err
    [ "$status" -eq "$want" ] || fail "${*#$BUILD_DIR/} exited $status, not $want: $(cat "$WORK/err")"
    grep -qE -- "$pattern" "$answer" || fail "${*#$BUILD_DIR/} answered: $(cat "$answer")"
    [ ! -s "$other" ] || fail "${*#$BUILD_DIR/} wrote to the other stream too: $(cat "$other")"
    # Every refusal shows the usage below its reason.
    [ "$want" -ne 2 ] || grep -q "^usage: " "$answer" || fail "${*#$BUILD_DIR/} gave no usage"
}

while read -r want pattern command arguments; do
    [ -n "$want" ] || continue
    eval "expect_answer $want \"$pattern\" \"\$$command\" $arguments"
done <<'CASES'
0 ^usage:.heightmap         heightmap --help
0 ^usage:.heightmap         heightmap -h
0 ^usage:.md2info           md2info --help
0 ^usage:.md2info           md2info -h
0 ^usage:.assetgen          assetgen --help
0 ^usage:.assetgen          assetgen -h
0 ^usage:.modelview         modelview --help
0 ^usage:.modelview         modelview $assets sheet -h
0 ^usage:.icongen           icongen --help
0 ^usage:.icongen           icongen -h

2 unknown.option.--bogus    heightmap --bogus
2 too.few.arguments         heightmap
2 :.the.name.must.end.in     heightmap ''
2 too.many.arguments        heightmap a.pgm b.pgm
2 must.end.in..pgm.or..f32  heightmap field.png
2 unknown.option.--bogus    md2info --bogus
2 too.few.arguments         md2info
2 unknown.option.--bogus    assetgen --bogus
2 too.few.arguments         assetgen
2 too.many.arguments        assetgen a b
2 unknown.option.--bogus    modelview --bogus
2 too.few.arguments         modelview $assets
2 keyframe.abc.is.not       modelview $assets sheet 0 abc
2 keyframe.4x.is.not        modelview $assets sheet 4x
2 unknown.option.-1         modelview $assets sheet -1
2 keyframe.198.is.past      modelview $assets sheet 198
2 46.keyframes.make.a.sheet.16560.pixels.tall.*at.most.45  modelview $assets sheet $(seq 0 45)
2 unknown.option.--bogus    icongen --bogus
2 the.size.12.is.not        icongen 12 icon.png
2 the.size.big.is.not       icongen big icon.png
2 too.few.arguments         icongen 48

1 ^heightmap:.cannot.write.[^:]*/none/field.pgm:.No.such.file.or.directory$           heightmap $WORK/none/field.pgm
1 ^md2info:.[^:]*/none.md2:.cannot.be.opened:.No.such.file.or.directory$              md2info $WORK/none.md2
1 ^md2info:.[^:]*/folder.md2:.is.a.folder,.not.a.file$                                md2info $WORK/not-files/folder.md2
1 ^md2info:.[^:]*/fifo.md2:.is.a.FIFO..a.named.pipe.,.not.a.file$                     md2info $WORK/not-files/fifo.md2
1 ^md2info:./dev/zero:.is.a.device,.not.a.file$                                        md2info /dev/zero
1 ^model:.models/sodf8/tris.md2:.is.a.FIFO..a.named.pipe.,.not.a.file$                modelview $WORK/not-files/assets sheet
1 ^assetgen:.cannot.create.the.folder.[^:]*/file/assets:.Not.a.directory$             assetgen $WORK/file/assets
1 ^icongen:.cannot.write.[^:]*/none/icon.png:.No.such.file.or.directory$              icongen 48 $WORK/none/icon.png
1 ^modelview:.cannot.write.[^:]*/none/sheet-sodf8.ppm:.No.such.file.or.directory$     modelview $assets $WORK/none/sheet 0
1 ^modelview:.cannot.enter.the.assets..folder.[^:]*/none:.No.such.file.or.directory$  modelview $WORK/none sheet
CASES
# A refused command makes nothing: no folder named after an option, no sheet of a refused keyframe.
[ -z "$(ls -A "$WORK" | grep -v -e '^file$' -e '^home$' -e '^out$' -e '^err$' -e '^not-files$')" ] ||
    fail "a refused command left files: $(ls -A "$WORK")"

"$heightmap" "$WORK/field.pgm" || fail "heightmap .pgm"
identify -format "%w %h %z" "$WORK/field.pgm" | grep -qx "256 256 16" || fail "not a 256 x 256 16-bit PGM"
# The field is normalised: its darkest sample is 0 and its brightest 65535.
range=$(convert "$WORK/field.pgm" -format "%[fx:int(65535*minima)] %[fx:int(65535*maxima)]" info:)
[ "$range" = "0 65535" ] || fail "PGM range $range"
"$heightmap" "$WORK/field.f32" || fail "heightmap .f32"
[ "$(stat -c %s "$WORK/field.f32")" -eq $((256 * 256 * 4)) ] || fail "raw field size"

"$md2info" "$assets/models/ogro/tris.md2" >"$WORK/info" || fail "md2info on a good model"
grep -q "198" "$WORK/info" || fail "md2info does not show 198 frames"
grep -q "stand01" "$WORK/info" || fail "md2info does not list the frame names"
head -c 100 "$assets/models/ogro/tris.md2" >"$WORK/short.md2"
status=0
"$md2info" "$WORK/short.md2" "$assets/models/sodf8/tris.md2" >"$WORK/info" 2>"$WORK/message" || status=$?
[ "$status" -eq 1 ] || fail "md2info on a bad file exited $status"
[ "$(wc -l <"$WORK/message")" -eq 1 ] || fail "md2info's reason is not one line: $(cat "$WORK/message")"
grep -q "198" "$WORK/info" || fail "md2info stopped at the bad file"
# Cut by its last byte, the model still holds every record the game reads, but not its GL commands.
head -c -1 "$assets/models/ogro/tris.md2" >"$WORK/cut.md2"
status=0
"$md2info" "$WORK/cut.md2" >"$WORK/info" 2>"$WORK/message" || status=$?
[ "$status" -eq 1 ] || fail "md2info on a cut file exited $status"
[ "$(wc -l <"$WORK/message")" -eq 1 ] || fail "md2info's reason is not one line: $(cat "$WORK/message")"
grep -q "cut" "$WORK/message" || fail "md2info does not call the file cut: $(cat "$WORK/message")"

# A write that fails part way leaves the file that was there, or none, and no temporary file; what fits is
# written whole, with the mode of a new file. The file size limit makes the writes fail as a full disk does.
mkdir -p "$WORK/full"
echo "the sound before" >"$WORK/full/ambient.wav"
status=0
(umask 022 && trap '' XFSZ && ulimit -f 256 && exec "$assetgen" "$WORK/full") 2>"$WORK/message" || status=$?
[ "$status" -eq 1 ] || fail "assetgen on a full disk exited $status"
grep -qxF "assetgen: cannot write $WORK/full/ambient.wav: File too large" "$WORK/message" ||
    fail "assetgen did not name the file it could not write: $(cat "$WORK/message")"
[ "$(cat "$WORK/full/ambient.wav")" = "the sound before" ] || fail "the ambient.wav that was there is gone"
left=$(cd "$WORK/full" && find . -type f | sort | tr '\n' ' ')
[ "$left" = "./ambient.wav ./ground.tga ./models/ogro/ogrobase.pcx ./models/sodf8/abarlith.pcx " ] ||
    fail "after writes that failed the folder holds: $left"
# Given room, every file is the build's own, byte for byte.
(umask 022 && exec "$assetgen" "$WORK/full") || fail "assetgen with room"
for name in ground.tga ambient.wav models/sodf8/tris.md2 models/sodf8/abarlith.pcx models/ogro/tris.md2 \
    models/ogro/ogrobase.pcx; do
    cmp -s "$WORK/full/$name" "$assets/$name" || fail "$name is not written whole"
    [ "$(stat -c %a "$WORK/full/$name")" = 644 ] || fail "$name has mode $(stat -c %a "$WORK/full/$name")"
done
[ "$(find "$WORK/full" -type f | wc -l)" -eq 6 ] || fail "assetgen left more files: $(find "$WORK/full" -type f)"

# modelview, given folders relative to where it is called and an assets' folder with a dot in its name (which
# would hide a skin's extension from the texture loader unless the viewer reads them as the demo does): skinned
# figures, so no white silhouette, and the last keyframe drawn too.
cp -r "$assets" "$WORK/my.assets"
mkdir "$WORK/sheets"
"$modelview" my.assets sheets/view 0 197 || fail "modelview on the demo's assets"
for name in sodf8 ogro; do
    sheet="$WORK/sheets/view-$name.ppm"
    [ "$(identify -format %wx%h "$sheet")" = 960x720 ] || fail "$name's sheet is not four views by two keyframes"
    white=$(convert "$sheet" -fill black +opaque white -format "%[fx:mean]" info:)
    awk "BEGIN { exit !($white < 0.01) }" || fail "$name is drawn without its skin ($white of the sheet white)"
    last=$(convert "$sheet" -crop 960x360+0+360 -fuzz 3% -fill black -opaque "rgb(178,204,229)" \
        -fill white +opaque black -format "%[fx:mean]" info:)
    awk "BEGIN { exit !($last > 0.02) }" || fail "$name's keyframe 197 is not drawn ($last of its row)"
done
echo PASS
