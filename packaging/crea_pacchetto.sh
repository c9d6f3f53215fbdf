#!/usr/bin/env bash
# Builds the Debian package from a Release build in BUILD_DIR (default
# build-package) with Debian's hardening flags, and prints the package's path.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=${1:-$root/build-package}

# The flags as Debian gives them from the source folder, so that every build
# tree shares one compiler cache.
cd "$root"
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUIVARO_TESTS=OFF -DQUIVARO_BENCH=OFF -DQUIVARO_SANITIZE=OFF -DQUIVARO_FUZZ=OFF \
    -DCMAKE_SKIP_RPATH=ON "${launcher[@]}" \
    "-DCMAKE_CXX_FLAGS=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    "-DCMAKE_EXE_LINKER_FLAGS=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)" \
    >/dev/null
cmake --build "$dir" --parallel "${QUIVARO_JOBS:-$(nproc)}"
# The browser edition, served from /usr/share/quivaro-ata/web: the core
# compiled to WebAssembly and the front-end built with the demonstration banks
# of this build.
rm -rf "$dir/web-sito"
if [ -f "$root/web/costruisci.mjs" ]; then
    "$root/web/nucleo/costruisci.sh" "$dir/web-nucleo" >/dev/null
    (cd "$root/web" && npm ci --no-audit --no-fund >/dev/null &&
        node costruisci.mjs --nucleo "$dir/web-nucleo" --banche "$dir/bin" --uscita "$dir/web-sito")
fi
rm -f "$dir"/quivaro-ata_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
ls "$dir"/quivaro-ata_*_amd64.deb
