#!/usr/bin/env bash
# check_picture.sh: holds a picture of the demo against its reference in docs/, within the limit measured for what
# drew it, for the Linux, Wine and browser tests alike; a start view is also checked for what every start shows,
# the fog-coloured sky over textured ground on the right, which holds even if a reference were made again from a
# build that draws wrongly.
set -euo pipefail
usage() {
    cat <<'USAGE'
usage: tests/support/check_picture.sh SOURCE VIEW PICTURE
  SOURCE   what drew PICTURE: native (the Linux program), wine (the Windows program under Wine) or browser (the web
           build in headless Chromium)
  VIEW     start, characters or close (held against docs/screenshot.png, docs/characters.png, docs/close.png),
           page (the browser's whole page, against docs/web.png), or sky (only the start view's sky, in a picture
           of any size)
  prints how PICTURE differs; exits 1 naming what is out of its limit
USAGE
}
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/usage.sh"
check_arguments 3 "$@"
[ $# -eq 3 ] || refuse "name the source, the view and the picture"
source=$1 view=$2 picture=$3
source "$root/scripts/pictures.sh"

# The limits, as the root mean square difference (0 ... 1), the pixels that differ by more than 3 %, and the largest
# difference of a channel in levels. Measured with scripts/docs-pictures.sh and the tests on these machines:
# - native: the test build draws its references exactly, run after run, with 1, 3 or 8 of llvmpipe's threads, and so
#   does the gcc build. Other builds of Mesa round differently: its i386 build (the 32-bit program under Wine) by one
#   level in 353,523 pixels of the start view (RMSE 0.0019), its arm64 build under qemu by RMSE 0.0019. The limit
#   lets another build of Mesa or another processor pass, and lies far from the smallest fault measured: a wedge
#   of sky cut into the near ground (RMSE 0.079, 33,311 pixels by more than 3 %).
# - wine: the same Mesa draws the same scene, so no channel may be off by more than one level (the 64-bit program
#   differs in 4 pixels, the 32-bit one in 353,523); a 5/6/5 colour format is off by up to eight.
# - browser: SwiftShader rasterises and samples on its own: today RMSE 0.0010 and 12 pixels by more than 3 % for the
#   start, the page the same as its picture run after run; ground that loses its texture where the near plane cuts
#   it differs by 0.02, over 50,000 pixels.
case $source in
native) rmse_limit=0.003 over_limit=100 largest_limit=255 ;;
wine) rmse_limit=0.02 over_limit=480000 largest_limit=1 ;;
browser) rmse_limit=0.004 over_limit=480 largest_limit=255 ;;
*) refuse "no source $source (native, wine or browser)" ;;
esac
reference=
if [ "$view" != sky ]; then
    reference=$root/$(view_reference "$view") || refuse "no view $view (start, characters, close, page or sky)"
fi
[ -f "$picture" ] || { echo "check_picture.sh: no picture $picture" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

# The picture as 8-bit RGB without alpha, as the references are kept.
convert "$picture" -alpha off -depth 8 "PNG24:$work/picture.png"
picture=$work/picture.png

# Prints the colour of pixel ($1, $2) of the picture as "r g b" (0 ... 255).
pixel() {
    convert "$picture" -format "%[fx:int(255*p{$1,$2}.r+0.5)] %[fx:int(255*p{$1,$2}.g+0.5)] %[fx:int(255*p{$1,$2}.b+0.5)]" info:
}

# The fog's colour, which the sky is cleared to, within three levels, at pixel ($1, $2).
expect_sky() {
    local r g b
    read -r r g b <<<"$(pixel "$1" "$2")"
    if [ $((r - 191)) -lt -3 ] || [ $((r - 191)) -gt 3 ] || [ $((g - 230)) -lt -3 ] || [ $((g - 230)) -gt 3 ] ||
        [ "$b" -lt 252 ]; then
        fail "the sky at $1,$2 is $r $g $b, not the fog's 191 230 255"
    fi
}

# Below the horizon on the right (the camera starts at a corner of the ground, looking along its edge) the ground's
# texture shows through the fog: its pixels vary and are darker than the fog.
expect_textured_ground() {
    local crop="-crop 380x100+410+490 -colorspace gray"
    local spread mean
    spread=$(convert "$picture" $crop -format "%[fx:int(1000*standard_deviation)]" info:)
    mean=$(convert "$picture" $crop -format "%[fx:int(255*mean)]" info:)
    echo "ground mean $mean, spread $spread"
    [ "$spread" -gt 5 ] || fail "the ground shows no texture (spread $spread)"
    [ "$mean" -lt 225 ] || fail "the ground is as light as the fog (mean $mean)"
}

case $view in
sky) expect_sky 2 2 ;;
start)
    for point in "10 10" "400 20" "50 250"; do
        expect_sky $point
    done
    expect_textured_ground
    ;;
esac

if [ -n "$reference" ]; then
    size=$(identify -format %wx%h "$picture")
    wanted=$(identify -format %wx%h "$reference")
    if [ "$size" != "$wanted" ]; then
        fail "the picture is $size, its reference ${reference#"$root"/} $wanted"
    else
        rmse=$(rms_difference "$reference" "$picture")
        over=$(pixels_differing "$reference" "$picture" 3)
        largest=$(largest_difference "$reference" "$picture")
        echo "$view ($source) against ${reference#"$root"/}: RMSE $rmse, $(pixels_differing "$reference" "$picture")" \
            "pixels differ, $over by more than 3 %, the most by $largest levels"
        awk "BEGIN { exit !($rmse <= $rmse_limit) }" || fail "$view differs from its reference by RMSE $rmse (limit $rmse_limit)"
        [ "$over" -le "$over_limit" ] || fail "$over pixels of $view differ from its reference by more than 3 % (limit $over_limit)"
        [ "$largest" -le "$largest_limit" ] || fail "a channel of $view differs from its reference by $largest levels (limit $largest_limit)"
    fi
fi
exit "$failed"
