# packages.sh: installs the Debian packages that the build, the demo and the tests need, when missing. Sourced
# (source scripts/packages.sh; install_packages run|test|display|web).
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    source "$(dirname "$0")/usage.sh"
    answer_as_library "source scripts/packages.sh; install_packages run|test|display|web (a library of the other scripts)" "$@"
fi

RUN_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libopenal-dev libopenal1 libgl-dev libglu1-mesa-dev
    libgl1-mesa-dri libegl-dev libegl1-mesa-dev)
TEST_PACKAGES=(clang clang-14 clang-format-14 libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xdotool x11-utils x11-xkb-utils xkb-data xfonts-base xauth imagemagick sox assimp-utils mesa-utils
    valgrind gdb git g++-mingw-w64-i686 mingw-w64-i686-dev g++-mingw-w64-x86-64 mingw-w64-x86-64-dev libx11-dev
    chromium emscripten)
# The Debian package's checks: CPack's dependencies from the binaries' own needs (dpkg-shlibdeps), lintian, the
# AppStream and desktop entry validators, and man for the manual page.
PACKAGE_CHECK_PACKAGES=(dpkg-dev lintian appstream desktop-file-utils man-db)
# The arm64 cross build and its tests under qemu: the cross compiler, and the arm64 development libraries from
# Debian's arm64 architecture beside this machine's own (Mesa's drivers to draw with, GoogleTest for the tests).
ARM64_PACKAGES=(crossbuild-essential-arm64 qemu-user libsdl2-dev:arm64 libopenal-dev:arm64 libgl-dev:arm64
    libglu1-mesa-dev:arm64 libegl-dev:arm64 libx11-dev:arm64 libgl1-mesa-dri:arm64 libgtest-dev:arm64
    libgmock-dev:arm64)
# What the run command needs to run the demo on a virtual display when there is no display.
DISPLAY_PACKAGES=(xvfb xdotool x11-utils x11-xkb-utils xkb-data xfonts-base xauth imagemagick)
# Wine for both Windows builds; the 32-bit loader and its Mesa come from Debian's i386 architecture.
WINE_PACKAGES=(wine64 wine32:i386 libgl1-mesa-dri:i386)
# The browser build (scripts/web.sh): emscripten with its prebuilt system libraries, python3 for its packager.
WEB_PACKAGES=(emscripten python3)
# The Wayland tests: weston with its screenshooter and scene-graph tools, and libweston's headers for the
# compositor module they load (tests/wayland).
WAYLAND_PACKAGES=(weston libweston-10-dev)
# The big-endian tests: mmdebstrap for a root of s390x packages, the cross compilers, and qemu to run what they
# make (tests/s390x).
S390X_PACKAGES=(mmdebstrap crossbuild-essential-s390x qemu-user)

# Runs one step of an installation, named $1, with the command after it; its output goes to $PACKAGES_LOG. When the
# step fails, the whole log goes to standard error.
package_step() {
    local what=$1
    shift
    echo "  $what"
    if ! "$@" >>"$PACKAGES_LOG" 2>&1; then
        echo "packages: $what failed; the whole log ($PACKAGES_LOG) follows" >&2
        cat "$PACKAGES_LOG" >&2
        return 1
    fi
}

# Installs the packages of the set named $1 that are missing: one line for each step, everything apt says in a log.
# Returns non-zero when a step fails.
install_packages() {
    local wanted=("${RUN_PACKAGES[@]}")
    if [ "$1" = test ]; then
        wanted+=("${TEST_PACKAGES[@]}" "${PACKAGE_CHECK_PACKAGES[@]}" "${WINE_PACKAGES[@]}" "${ARM64_PACKAGES[@]}")
        wanted+=("${WAYLAND_PACKAGES[@]}" "${S390X_PACKAGES[@]}")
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
    PACKAGES_LOG=$(mktemp --tmpdir opengl-game-packages.XXXXXX.log)
    echo "Installing ${#missing[@]} missing Debian packages (${missing[*]}); apt's output goes to $PACKAGES_LOG"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    local architecture
    for architecture in i386 arm64; do
        if [[ " ${missing[*]}" == *:$architecture* ]] && ! dpkg --print-foreign-architectures | grep -qx $architecture; then
            package_step "adding the $architecture architecture" "${sudo[@]}" dpkg --add-architecture $architecture ||
                return 1
        fi
    done
    # Another installation holding the package manager's lock is waited for, up to ten minutes.
    local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
    package_step "updating the package lists" "${apt[@]}" update || return 1
    # With their recommended packages, as the tests were made with (Xvfb's keymaps and fonts among them).
    package_step "installing the packages" "${apt[@]}" install -y "${missing[@]}" || return 1
    echo "  done"
}
