# packages.sh: installs the Debian packages that the build, the demo and the tests need, when missing.

RUN_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libopenal-dev libopenal1 libgl-dev libglu1-mesa-dev
    libgl1-mesa-dri libegl-dev libegl1-mesa-dev)
TEST_PACKAGES=(clang clang-14 clang-format-14 libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xdotool x11-utils x11-xkb-utils xkb-data xfonts-base xauth imagemagick sox assimp-utils mesa-utils
    valgrind gdb git g++-mingw-w64-i686 mingw-w64-i686-dev g++-mingw-w64-x86-64 mingw-w64-x86-64-dev libx11-dev
    chromium emscripten)
# What the run command needs to run the demo on a virtual display when there is no display.
DISPLAY_PACKAGES=(xvfb xdotool x11-utils x11-xkb-utils xkb-data xfonts-base xauth imagemagick)
# Wine for both Windows builds; the 32-bit loader and its Mesa come from Debian's i386 architecture.
WINE_PACKAGES=(wine64 wine32:i386 libgl1-mesa-dri:i386)
# The browser build (scripts/web.sh): emscripten with its prebuilt system libraries, python3 for its packager.
WEB_PACKAGES=(emscripten python3)

install_packages() {
    local wanted=("${RUN_PACKAGES[@]}")
    if [ "$1" = test ]; then
        wanted+=("${TEST_PACKAGES[@]}" "${WINE_PACKAGES[@]}")
        # The browser tests' driver installs with npm. A machine's own Node.js (some bring npm in their
        # nodejs package, which conflicts with Debian's npm) is kept; Debian's comes only where none is.
        command -v npm >/dev/null 2>&1 || wanted+=(npm)
    fi
    if [ "$1" = display ]; then wanted+=("${DISPLAY_PACKAGES[@]}"); fi
    if [ "$1" = web ]; then wanted+=("${WEB_PACKAGES[@]}"); fi
    local missing=()
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
        "${sudo[@]}" dpkg --add-architecture i386
    fi
    "${sudo[@]}" apt-get update -qq
    # With their recommended packages, as the tests were made with (Xvfb's keymaps and fonts among them).
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}
