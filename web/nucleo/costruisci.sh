#!/usr/bin/env bash
# Builds the core for the browser with Debian's emscripten (build-wasm/ at the
# root of the repository) and copies its module into OUTDIR (default
# web/nucleo/gen): quivaro_nucleo.mjs and quivaro_nucleo.wasm. Installs
# nothing: ./scripts/quivaro.sh installs emscripten.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
out=${1:-$root/web/nucleo/gen}
build=${QUIVARO_BUILD_WASM:-$root/build-wasm}

# Debian's emscripten finds its acorn only there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# Its library cache lives in /usr/share: a user who cannot write there builds
# the libraries once into the build tree.
if [ ! -w /usr/share/emscripten/cache ]; then
    export EM_CACHE=${EM_CACHE:-$build/em-cache}
fi

if [ ! -f "$build/build.ninja" ]; then
    emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target quivaro_nucleo_web --parallel "${QUIVARO_JOBS:-2}"
mkdir -p "$out"
cp "$build/web/quivaro_nucleo.mjs" "$build/web/quivaro_nucleo.wasm" "$out/"
echo "$out/quivaro_nucleo.mjs"
