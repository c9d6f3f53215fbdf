#!/usr/bin/env bash
# The core's tests built to WebAssembly with Debian's emscripten and run under
# Node.js, in their own build tree (BUILD_DIR, default build-wasm at the root).
# Exit 77 (skipped) without emscripten or node, except under CI=true.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build-wasm}

if ! command -v emcmake >/dev/null || ! command -v node >/dev/null; then
    echo "emscripten or node missing: WebAssembly tests skipped" >&2
    [ "${CI:-}" = true ] && exit 1
    exit 77
fi
# Debian's emscripten finds its acorn only there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
if [ ! -w /usr/share/emscripten/cache ]; then
    export EM_CACHE=${EM_CACHE:-$build/em-cache}
fi
if [ ! -f "$build/build.ninja" ]; then
    emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target model_tests_wasm --parallel "${QUIVARO_JOBS:-2}" >/dev/null
exec ctest --test-dir "$build" --output-on-failure -R '^wasm_'
