# The user tools: heightmap writes the ground's field as PGM or raw floats, md2info describes models or says
# why a file is bad or cut; both refuse what they cannot do with their documented exit codes.
source "$(dirname "$0")/lib.sh"
tools="$BUILD_DIR/tools"

"$tools/heightmap" "$WORK/field.pgm" || fail "heightmap .pgm"
identify -format "%w %h %z" "$WORK/field.pgm" | grep -qx "256 256 16" || fail "not a 256 x 256 16-bit PGM"
# The field is normalised: its darkest sample is 0 and its brightest 65535.
range=$(convert "$WORK/field.pgm" -format "%[fx:int(65535*minima)] %[fx:int(65535*maxima)]" info:)
[ "$range" = "0 65535" ] || fail "PGM range $range"
"$tools/heightmap" "$WORK/field.f32" || fail "heightmap .f32"
[ "$(stat -c %s "$WORK/field.f32")" -eq $((256 * 256 * 4)) ] || fail "raw field size"
for bad in "$WORK/field.png" "$WORK/no-such-folder/field.pgm" ""; do
    status=0
    "$tools/heightmap" $bad 2>"$WORK/message" || status=$?
    [ "$status" -eq 2 ] || fail "heightmap '$bad' exited $status"
    [ -s "$WORK/message" ] || fail "heightmap '$bad' said nothing"
done

"$tools/md2info" "$BUILD_DIR/assets/models/ogro/tris.md2" >"$WORK/info" || fail "md2info on a good model"
grep -q "198" "$WORK/info" || fail "md2info does not show 198 frames"
grep -q "stand01" "$WORK/info" || fail "md2info does not list the frame names"
head -c 100 "$BUILD_DIR/assets/models/ogro/tris.md2" >"$WORK/short.md2"
status=0
"$tools/md2info" "$WORK/short.md2" "$BUILD_DIR/assets/models/sodf8/tris.md2" >"$WORK/info" 2>"$WORK/message" ||
    status=$?
[ "$status" -eq 1 ] || fail "md2info on a bad file exited $status"
[ "$(wc -l <"$WORK/message")" -eq 1 ] || fail "md2info's reason is not one line: $(cat "$WORK/message")"
grep -q "198" "$WORK/info" || fail "md2info stopped at the bad file"
# Cut by its last byte, the model still holds every record the game reads, but not its GL commands.
head -c -1 "$BUILD_DIR/assets/models/ogro/tris.md2" >"$WORK/cut.md2"
status=0
"$tools/md2info" "$WORK/cut.md2" >"$WORK/info" 2>"$WORK/message" || status=$?
[ "$status" -eq 1 ] || fail "md2info on a cut file exited $status"
[ "$(wc -l <"$WORK/message")" -eq 1 ] || fail "md2info's reason is not one line: $(cat "$WORK/message")"
grep -q "cut" "$WORK/message" || fail "md2info does not call the file cut: $(cat "$WORK/message")"
echo PASS
