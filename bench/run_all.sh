#!/usr/bin/env bash
# Runs every benchmark on a Release build and prints one table: each figure
# with its target and whether it is met.
#
#   bench/run_all.sh              # build into build-bench and run everything
#   QUIVARO_BENCH_BUILD=dir bench/run_all.sh
#   QUIVARO_BENCH_FILTER=regex bench/run_all.sh   # only the matching programs
#
# Beside the Google Benchmark programs (bench/bench_*.cpp) it runs the
# python-docx comparison, runs the reference optimizer of the FSRS project
# on the answers the memory fit was timed on (skipped without npm), times
# LibreOffice converting the two 500-question documents the print wizard
# writes in batch mode (skipped when LibreOffice is missing), and times the
# real trainer executable to its first window on a virtual X server (skipped
# without Xvfb and xwininfo).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QUIVARO_BENCH_BUILD:-$root/build-bench}
filter=${QUIVARO_BENCH_FILTER:-.}
jobs=${QUIVARO_BENCH_JOBS:-$(nproc)}
out=$build/risultati
work=$(mktemp -d /tmp/quivaro-bench-XXXXXX)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Private settings, runtime and temporary folders: the benchmarks never touch
# the user's own.
mkdir -p "$work/config" "$work/runtime" "$work/tmp"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work/tmp
export QT_QPA_PLATFORM=offscreen

echo "== building $build (Release)" >&2
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUIVARO_SANITIZE=OFF \
    -DQUIVARO_BENCH=ON -DQUIVARO_TESTS=OFF -DQUIVARO_FUZZ=OFF >/dev/null
benches=$(cd "$root/bench" && ls bench_*.cpp | sed 's/\.cpp$//' | grep -E "$filter" || true)
programs="Quivaro_ATA quivaro-bank quivaro_banks"
[ -f "$root/printer/main.cpp" ] && programs="$programs StamparioATA"
rm -rf "$out"
mkdir -p "$out"
bin=$build/bin
# shellcheck disable=SC2086
if ! cmake --build "$build" --parallel "$jobs" --target $benches $programs >"$out/build.log" 2>&1; then
    tail -n 40 "$out/build.log" >&2
    exit 1
fi

# bench_model_adatta leaves there the answers it fitted, for the reference.
export QUIVARO_ADATTA_ESPORTA=$out/adatta_dati.json
for b in $benches; do
    echo "== $b" >&2
    if ! "$bin/$b" --benchmark_format=console --benchmark_out="$out/$b.json" \
        --benchmark_out_format=json >"$out/$b.log" 2>&1; then
        echo "   failed, see $out/$b.log" >&2
    fi
done

# The reference optimizer of the FSRS project fitting the same answers as
# bench_model_adatta: the npm package, installed once into a private folder of
# the build tree; skipped without npm.
if [ -f "$out/adatta_dati.json" ] && echo adatta | grep -qE "$filter"; then
    if command -v npm >/dev/null && command -v node >/dev/null; then
        echo "== FSRS reference optimizer (npm)" >&2
        npm_dir=$build/riferimento-npm
        pacchetto=$npm_dir/node_modules/@open-spaced-repetition/binding
        if [ ! -d "$pacchetto" ]; then
            mkdir -p "$npm_dir"
            (cd "$npm_dir" && npm init -y >/dev/null &&
                npm install --no-audit --no-fund @open-spaced-repetition/binding@0.5.0) \
                >"$out/adatta_npm.log" 2>&1 || true
        fi
        if [ -d "$pacchetto" ]; then
            (cd "$npm_dir" && node "$root/bench/adatta_riferimento.mjs" "$out/adatta_dati.json" \
                "$out/adatta_riferimento.json") >"$out/adatta_riferimento.log" 2>&1 ||
                echo "   failed, see $out/adatta_riferimento.log" >&2
        else
            echo '{"saltato": "installazione npm non riuscita"}' >"$out/adatta_riferimento.json"
        fi
    else
        echo '{"saltato": "npm non installato"}' >"$out/adatta_riferimento.json"
    fi
fi

# The same bank load by the core compiled to WebAssembly (Debian's
# emscripten), run under Node.js: set beside the native BM_LoadFromBytes.
if echo wasm | grep -qE "$filter"; then
    if command -v emcmake >/dev/null && command -v node >/dev/null; then
        echo "== WebAssembly (Node)" >&2
        export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
        [ -w /usr/share/emscripten/cache ] || export EM_CACHE=${EM_CACHE:-$build/wasm/em-cache}
        if emcmake cmake -S "$root" -B "$build/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DQUIVARO_TESTS=OFF -DQUIVARO_BENCH=ON >"$out/wasm.log" 2>&1 &&
            cmake --build "$build/wasm" --target bench_wasm_caricamento --parallel "$jobs" \
                >>"$out/wasm.log" 2>&1; then
            node "$build/wasm/bench/wasm/bench_wasm_caricamento.js" >"$out/wasm_caricamento.json" \
                2>>"$out/wasm.log" || echo "   failed, see $out/wasm.log" >&2
        else
            echo '{"saltato": "compilazione WebAssembly non riuscita"}' >"$out/wasm_caricamento.json"
        fi
    else
        echo '{"saltato": "emscripten o node non installati"}' >"$out/wasm_caricamento.json"
    fi
fi

# The python-docx side of the document comparison (Debian's python3-docx).
if [ -f "$root/bench/python_docx_confronto.py" ] && [ -x "$bin/bench_printer_documento" ] &&
    echo python_docx | grep -qE "$filter"; then
    echo "== python-docx" >&2
    /usr/bin/python3 "$root/bench/python_docx_confronto.py" --bench "$bin/bench_printer_documento" \
        >"$out/python_docx.txt" 2>&1 || echo "   failed, see $out/python_docx.txt" >&2
fi

# Two 500-question documents written by the print wizard in batch mode, then
# converted by LibreOffice; the first conversion only warms LibreOffice up,
# then the best of two conversions of each document counts.
if [ -x "$bin/StamparioATA" ] && echo libreoffice | grep -qE "$filter"; then
    soffice=$(command -v soffice || command -v libreoffice || true)
    if [ -z "$soffice" ]; then
        echo '{"saltato": "LibreOffice non installato"}' >"$out/libreoffice.json"
    else
        echo "== LibreOffice" >&2
        programma=$work/programma
        mkdir -p "$programma" "$work/pdf"
        /usr/bin/python3 "$root/bench/banca_500.py" "$root/banks/ata3_aa.txt" \
            "$work/banca_chiara.txt" "$work/sessione500.test"
        "$bin/quivaro-bank" encode --utf8 "$work/banca_chiara.txt" "$programma/bench500.dat"
        for layout in righe colonne; do
            QUIVARO_PROGRAM_DIR=$programma "$bin/StamparioATA" --output "$work/$layout.docx" \
                --layout "$layout" "$work/sessione500.test" >>"$out/libreoffice.log" 2>&1
        done
        profilo="file://$work/lo-profilo"
        "$soffice" -env:UserInstallation="$profilo" --headless --convert-to pdf \
            --outdir "$work/pdf" "$work/righe.docx" >>"$out/libreoffice.log" 2>&1 || true
        # LibreOffice's own start: an empty document converted the same way.
        /usr/bin/python3 -c 'import docx, sys; d = docx.Document(); d.add_paragraph("x"); d.save(sys.argv[1])' \
            "$work/vuoto.docx" 2>>"$out/libreoffice.log" || true
        {
            echo "{"
            sep=""
            for layout in vuoto righe colonne; do
                [ -f "$work/$layout.docx" ] || continue
                migliore=""
                for _ in 1 2; do
                    t0=$(date +%s%N)
                    "$soffice" -env:UserInstallation="$profilo" --headless --convert-to pdf \
                        --outdir "$work/pdf" "$work/$layout.docx" >>"$out/libreoffice.log" 2>&1
                    t1=$(date +%s%N)
                    ms=$(((t1 - t0) / 1000000))
                    [ -z "$migliore" ] || [ "$ms" -lt "$migliore" ] && migliore=$ms
                done
                pagine=$(pdfinfo "$work/pdf/$layout.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
                printf '%s"%s": {"millisecondi": %d, "pagine": %s}' "$sep" "$layout" \
                    "$migliore" "${pagine:-null}"
                sep=$',\n'
            done
            echo
            echo "}"
        } >"$out/libreoffice.json"
    fi
fi

# The real trainer executable to its first window, on a virtual X server.
if echo eseguibile | grep -qE "$filter"; then
    if command -v Xvfb >/dev/null && command -v xwininfo >/dev/null; then
        echo "== Quivaro_ATA on Xvfb" >&2
        # Xvfb picks a free display itself and writes its number.
        Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" \
            >"$out/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 200); do
            [ -s "$work/display" ] && break
            sleep 0.05
        done
        display=:$(head -n 1 "$work/display")
        for _ in $(seq 100); do
            xwininfo -display "$display" -root >/dev/null 2>&1 && break
            sleep 0.05
        done
        tempi=()
        for _ in 1 2 3 4 5 6; do
            t0=$(date +%s%N)
            DISPLAY=$display QT_QPA_PLATFORM=xcb "$bin/Quivaro_ATA" >>"$out/eseguibile.log" 2>&1 &
            pid=$!
            t1=""
            for _ in $(seq 2000); do
                if xwininfo -display "$display" -root -tree 2>/dev/null |
                    grep -q '"Selezione del concorso"'; then
                    t1=$(date +%s%N)
                    break
                fi
            done
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
            # The next start must not find this window still there.
            for _ in $(seq 200); do
                xwininfo -display "$display" -root -tree 2>/dev/null |
                    grep -q '"Selezione del concorso"' || break
                sleep 0.01
            done
            [ -n "$t1" ] && tempi+=($(((t1 - t0) / 1000)))
        done
        # The first start warms the caches; the median of the others.
        elenco=$(
            IFS=,
            echo "${tempi[*]:1}"
        )
        echo "{\"microsecondi\": [$elenco]}" >"$out/eseguibile.json"
    else
        echo '{"saltato": "Xvfb o xwininfo non installati"}' >"$out/eseguibile.json"
    fi
fi

# The browser edition: built like ./scripts/quivaro.sh web builds it, then
# timed in Debian's chromium; skipped without emscripten, npm or chromium.
if echo web | grep -qE "$filter"; then
    if command -v emcc >/dev/null && command -v npm >/dev/null && [ -x /usr/bin/chromium ]; then
        echo "== browser edition" >&2
        if "$root/web/nucleo/costruisci.sh" >"$out/web.log" 2>&1 &&
            (cd "$root/web" && npm ci --no-audit --no-fund &&
                npm run build -- --banche "$bin" --uscita "$work/sito") >>"$out/web.log" 2>&1; then
            node "$root/bench/web_primo_schermo.mjs" "$work/sito" "$out/web.json" >>"$out/web.log" 2>&1 ||
                echo "   failed, see $out/web.log" >&2
            node "$root/bench/web_statistiche.mjs" "$work/sito" "$bin" "$out/web_statistiche.json" \
                >>"$out/web.log" 2>&1 || echo "   statistics failed, see $out/web.log" >&2
        else
            echo "   build failed, see $out/web.log" >&2
        fi
    else
        echo '{"saltato": "emscripten, npm o chromium non installati"}' >"$out/web.json"
    fi
fi

/usr/bin/python3 "$root/bench/tabella.py" "$out"
