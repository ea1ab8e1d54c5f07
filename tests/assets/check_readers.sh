#!/bin/bash
# check_readers.sh ASSETDIR: independent readers (ImageMagick, sox, assimp) accept every generated file
# with the sizes, depths, lengths and levels the demo needs.
set -u
dir=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# ImageMagick: "<geometry> <depth>" of one image, or nothing when it cannot read the file.
image() { identify -format '%wx%h %z %r' "$dir/$1" 2>/dev/null; }
expect_image() {
    local got
    got=$(image "$1")
    [[ "$got" == "$2"* ]] || fail "$1: identify says '$got', want '$2'"
}
expect_image ground.tga "256x256 8 DirectClass"
expect_image models/sodf8/abarlith.pcx "320x200 8 PseudoClass"
expect_image models/ogro/ogrobase.pcx "256x256 8 PseudoClass"

# sox: 16-bit PCM at 22050 or 44100 Hz, 10 to 20 seconds, peaks below -3 dBFS (0.708 of full scale).
wav=$dir/ambient.wav
rate=$(soxi -r "$wav" 2>/dev/null)
bits=$(soxi -b "$wav" 2>/dev/null)
seconds=$(soxi -D "$wav" 2>/dev/null)
[[ "$rate" == 22050 || "$rate" == 44100 ]] || fail "ambient.wav: rate '$rate'"
[[ "$bits" == 16 ]] || fail "ambient.wav: $bits bits"
awk -v s="$seconds" 'BEGIN { exit !(s >= 10 && s <= 20) }' || fail "ambient.wav: $seconds s long"
stats=$(sox "$wav" -n stat 2>&1)
peak=$(awk '/Maximum amplitude/ { max = $3 } /Minimum amplitude/ { min = -$3 } END { print (max > min ? max : min) }' <<<"$stats")
awk -v p="$peak" 'BEGIN { exit !(p > 0.05 && p < 0.708) }' || fail "ambient.wav: peak $peak (want audible, below -3 dBFS)"

# assimp reads both models; their headers say 198 keyframes (the 32-bit count at offset 40).
for model in sodf8 ogro; do
    file=$dir/models/$model/tris.md2
    assimp info "$file" >/dev/null 2>&1 || fail "$model: assimp cannot read it"
    magic=$(head -c 4 "$file")
    frames=$(od -An -t d4 -j 40 -N 4 "$file" | tr -d ' ')
    [[ "$magic" == IDP2 ]] || fail "$model: magic '$magic'"
    [[ "$frames" == 198 ]] || fail "$model: $frames keyframes"
done

[[ $failures == 0 ]] && echo "all readers accept the assets"
exit $((failures > 0))
