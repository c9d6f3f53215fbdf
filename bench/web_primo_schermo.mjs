// The browser edition's two figures: the first screen interactive in headless
// Debian chromium from a local server with a cold cache (a new profile for
// each of six loads; the first warms the disk, the median of the others
// counts), and the site's size without the banks, gzip-compressed.
//   node bench/web_primo_schermo.mjs SITE_DIR OUT.json
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';

const [sito, uscita] = process.argv.slice(2);
process.env.QUIVARO_SITO = sito;
const { apriBrowser, serviSito } = await import('../web/prove/aiuto.mjs');

function file(cartella) {
    return readdirSync(cartella).flatMap((n) => {
        const p = join(cartella, n);
        return statSync(p).isDirectory() ? file(p) : [p];
    });
}
const senzaBanche = file(sito).filter((f) => !relative(sito, f).startsWith('banche'));
const gzip = senzaBanche.reduce((n, f) => n + gzipSync(readFileSync(f), { level: 9 }).length, 0);

const server = await serviSito();
const tempi = [];
try {
    for (let i = 0; i < 6; i++) {
        const b = await apriBrowser();
        try {
            await b.pagina.goto(server.url);
            // The page marks the moment its first screen takes the keyboard.
            await b.pagina.waitForFunction(() => performance.getEntriesByName('quivaro-interattiva').length > 0);
            tempi.push(await b.pagina.evaluate(() => performance.getEntriesByName('quivaro-interattiva')[0].startTime));
        } finally {
            await b.chiudi();
        }
    }
} finally {
    await server.ferma();
}
writeFileSync(uscita, JSON.stringify({ primo_schermo_ms: tempi.slice(1), sito_gzip_byte: gzip, file: senzaBanche.length }) + '\n');
