#!/usr/bin/env bash
# Sets up a Debian machine for Quivaro ATA and builds it, then either starts
# the trainer on the bundled banks ("run"), runs the whole test suite ("test"),
# builds the Debian package in build-package ("package") or builds the browser
# edition and serves it on http://127.0.0.1:8080/ ("web"). Safe to run again:
# it installs only what is missing.
set -euo pipefail

mode=${1:-run}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev libxkbcommon-dev
    libzip-dev libgtest-dev libgmock-dev libbenchmark-dev libeigen3-dev libsleef-dev
    clang libclang-rt-14-dev python3-docx fonts-dejavu-core
    emscripten # the core compiled to WebAssembly: the browser edition and its tests
    libreoffice-writer-nogui poppler-utils
    fonts-liberation fonts-liberation2 fonts-dejavu-extra
    xvfb openbox xdotool x11-utils imagemagick
    dbus at-spi2-core python3-pyatspi # the screen reader's view of the trainer
    qt6-charts-dev libqt6opengl6-dev # Qt Charts' CMake files need Qt OpenGL's
    desktop-file-utils appstream lintian dpkg-dev fakeroot file
    chromium # the browser edition's tests
)
# Node.js may come from elsewhere with its own npm; Debian's otherwise.
command -v npm >/dev/null || packages+=(nodejs npm)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() { # build-dir, extra cmake arguments...
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}

# The browser edition in web/dist, with the banks of the given build tree.
build_web() { # build-dir
    cmake --build "$1" --target quivaro_banks
    "$root/web/nucleo/costruisci.sh"
    (cd "$root/web" && npm ci --no-audit --no-fund && npm run build -- --banche "$1/bin")
}

install_missing
case "$mode" in
run)
    build "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIVARO_TESTS=OFF -DQUIVARO_BENCH=OFF
    exec "$root/build/bin/Quivaro_ATA"
    ;;
test)
    build "$root/build-test" -DCMAKE_BUILD_TYPE=Debug -DQUIVARO_SANITIZE=ON -DQUIVARO_BENCH=OFF
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    # Every reader of outside input under libFuzzer, about a minute each in CI.
    fuzz_seconds=${QUIVARO_FUZZ_SECONDS:-$([ "${CI:-}" = true ] && echo 60 || echo 15)}
    fuzz_status=0
    "$root/scripts/fuzz.sh" "$fuzz_seconds" || fuzz_status=$?
    cd "$root/build-test"
    ctest --output-on-failure --parallel "$(nproc)" --timeout 900
    build_web "$root/build-test"
    (cd "$root/web" && QUIVARO_BANCHE="$root/build-test/bin" npm test)
    [ "$fuzz_status" -eq 0 ] || { echo "fuzzing found a fault (see above)" >&2; exit 1; }
    ;;
web)
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIVARO_TESTS=OFF -DQUIVARO_BENCH=OFF >/dev/null
    build_web "$root/build"
    echo "Quivaro ATA nel browser: http://127.0.0.1:8080/ (Ctrl+C per fermare)"
    exec python3 -m http.server 8080 --bind 127.0.0.1 --directory "$root/web/dist"
    ;;
package)
    "$root/packaging/crea_pacchetto.sh" "$root/build-package"
    ;;
*)
    echo "usage: $0 run|test|package|web" >&2
    exit 2
    ;;
esac
