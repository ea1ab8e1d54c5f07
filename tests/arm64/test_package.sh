# The arm64 package: named and marked for arm64 with an arm64 program inside, its dependencies found by
# dpkg-shlibdeps in the arm64 libraries, and no error, warning or information from lintian: the release build's
# hardening and stripping show there, as the package from this machine's test build has neither.
source "$SOURCE_DIR/tests/integration/lib.sh"
: "${ARM64_RELEASE:?ARM64_RELEASE must name the arm64 release build}"
version=$(sed -nE '1s/^opengl-game \(([^)]+)\) .*/\1/p' "$SOURCE_DIR/packaging/changelog")
deb="$ARM64_RELEASE/package/opengl-game_${version}_arm64.deb"
[ -f "$deb" ] || fail "no $(basename "$deb") in $ARM64_RELEASE/package: $(ls "$ARM64_RELEASE/package")"
[ "$(dpkg-deb -f "$deb" Architecture)" = arm64 ] || fail "the package is for $(dpkg-deb -f "$deb" Architecture)"
dpkg-deb -x "$deb" "$WORK/root"
machine=$(readelf -h "$WORK/root/usr/lib/opengl-game/opengl-game" | sed -nE 's/^ *Machine: *//p')
[ "$machine" = AArch64 ] || fail "the program in the package is for $machine"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libsdl2-2.0-0 libopenal1; do
    [[ ", $depends" =~ ", $library"( |,|$) ]] || fail "the package does not depend on $library: $depends"
done
# Lintian as root warns that it runs as root; that line is not about the package.
lintian --fail-on error,warning,info --display-info "$deb" >"$WORK/lintian.log" 2>&1 ||
    fail "lintian: $(grep -v "running with root privileges" "$WORK/lintian.log")"
echo PASS
