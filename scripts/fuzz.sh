#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time
# (seconds per target, default 60). A crash, leak, hang or sanitizer report
# fails the run. Longer runs on demand, of every target or of some:
#   scripts/fuzz.sh 3600
#   scripts/fuzz.sh 3600 fuzz_trainer_sessione fuzz_printer_sessione
# Each run starts from the seed corpus in tests/fuzz/corpus/<target>; what a
# run finds stays in build-fuzz/work/<target> (inputs) and
# build-fuzz/work/<target>-artifacts (the input that failed).
set -euo pipefail

seconds=${1:-60}
shift || true
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-fuzz
work=$build/work

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUIVARO_SANITIZE=ON -DQUIVARO_FUZZ=ON -DQUIVARO_TESTS=OFF -DQUIVARO_BENCH=OFF >/dev/null
if [ $# -gt 0 ]; then
    targets="$*"
else
    targets=$(cd "$root/tests/fuzz" && ls fuzz_*.cpp | sed 's/\.cpp$//')
fi
# shellcheck disable=SC2086
cmake --build "$build" --parallel "$(nproc)" --target $targets

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

failed=0
for t in $targets; do
    corpus=$work/$t
    rm -rf "$corpus" "$work/$t-artifacts"
    mkdir -p "$corpus" "$work/$t-artifacts"
    [ -d "$root/tests/fuzz/corpus/$t" ] && cp -r "$root/tests/fuzz/corpus/$t/." "$corpus/"
    echo "== $t: ${seconds}s"
    if ! (cd "$work" && "$build/bin/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=262144 -artifact_prefix="$work/$t-artifacts/" -print_final_stats=0 \
        "$corpus" >"$work/$t.log" 2>&1); then
        echo "FAILED: $t (tail of $work/$t.log):"
        tail -n 40 "$work/$t.log"
        failed=1
    else
        grep -E '^Done|#[0-9]+.*DONE' "$work/$t.log" | tail -n 1 || true
    fi
done
exit $failed
