// Builds the browser edition into dist/: static files any server can serve.
//   node costruisci.mjs [--nucleo DIR] [--banche DIR] [--uscita DIR]
// DIR of --nucleo holds the core compiled for the browser (quivaro_nucleo.mjs
// and .wasm), DIR of --banche the scrambled banks the desktop build writes.
import { build } from 'esbuild';
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

const qui = dirname(fileURLToPath(import.meta.url));
const radice = resolve(qui, '..');
const { values: opzioni } = parseArgs({
    options: {
        nucleo: { type: 'string', default: process.env.QUIVARO_NUCLEO_WEB ?? join(qui, 'nucleo', 'gen') },
        banche: { type: 'string', default: process.env.QUIVARO_BANCHE ?? join(radice, 'build', 'bin') },
        uscita: { type: 'string', default: join(qui, 'dist') },
    },
});
const uscita = resolve(opzioni.uscita);
const nucleo = resolve(opzioni.nucleo);
const banche = resolve(opzioni.banche);

const BANCHE_DIMOSTRATIVE = ['ata3_aa.dat', 'ata3_at.dat'];

function richiedi(percorso, come) {
    if (!existsSync(percorso)) {
        console.error(`costruisci: manca ${percorso} (${come})`);
        process.exit(2);
    }
    return percorso;
}

const glue = richiedi(join(nucleo, 'quivaro_nucleo.mjs'), 'il nucleo compilato per il browser');
const wasm = richiedi(join(nucleo, 'quivaro_nucleo.wasm'), 'il nucleo compilato per il browser');
for (const b of BANCHE_DIMOSTRATIVE) richiedi(join(banche, b), 'le banche dimostrative della build desktop');

rmSync(uscita, { recursive: true, force: true });
mkdirSync(join(uscita, 'banche'), { recursive: true });
mkdirSync(join(uscita, 'icone'), { recursive: true });

await build({
    entryPoints: {
        app: join(qui, 'src', 'main.tsx'),
        stile: join(qui, 'src', 'stile.css'),
        // The worker that fits the memory parameters, a module of its own.
        memoria: join(qui, 'src', 'memoria-lavoro.ts'),
    },
    outdir: uscita,
    bundle: true,
    format: 'esm',
    splitting: false,
    minify: true,
    sourcemap: false,
    target: ['chrome110', 'firefox115', 'safari16'],
    alias: { 'quivaro-nucleo-grezzo': glue },
    // The core's glue names its .wasm beside itself; it is served beside app.js.
    loader: { '.wasm': 'file' },
    legalComments: 'none',
    logLevel: 'warning',
});

copyFileSync(wasm, join(uscita, 'quivaro_nucleo.wasm'));
for (const b of BANCHE_DIMOSTRATIVE) copyFileSync(join(banche, b), join(uscita, 'banche', b));
copyFileSync(join(qui, 'src', 'index.html'), join(uscita, 'index.html'));
copyFileSync(join(qui, 'src', 'manifest.webmanifest'), join(uscita, 'manifest.webmanifest'));
for (const icona of readdirSync(join(qui, 'icone'))) copyFileSync(join(qui, 'icone', icona), join(uscita, 'icone', icona));

// Everything but the service worker is cached by it; the cache's name changes
// with any byte of the site, so a new build replaces the old cache whole.
function elenco(cartella) {
    return readdirSync(cartella).flatMap((nome) => {
        const p = join(cartella, nome);
        return statSync(p).isDirectory() ? elenco(p) : [p];
    });
}
const file = elenco(uscita).sort();
const impronta = createHash('sha256');
for (const f of file) impronta.update(relative(uscita, f)).update(readFileSync(f));
const versione = impronta.digest('hex').slice(0, 16);
const daConservare = ['./', ...file.map((f) => './' + relative(uscita, f).split('\\').join('/'))];

await build({
    entryPoints: [join(qui, 'src', 'sw.ts')],
    outfile: join(uscita, 'sw.js'),
    bundle: true,
    format: 'iife',
    minify: true,
    target: ['chrome110', 'firefox115', 'safari16'],
    define: { __VERSIONE__: JSON.stringify(versione), __FILE_SITO__: JSON.stringify(daConservare) },
    logLevel: 'warning',
});
writeFileSync(join(uscita, 'versione.txt'), versione + '\n');
console.log(`costruisci: ${uscita} (versione ${versione})`);
