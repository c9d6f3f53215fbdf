// What every browser test shares: the built site served on a free loopback
// port, Debian's chromium started headless on a fresh profile, and axe-core.
import { createServer } from 'node:http';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const qui = dirname(fileURLToPath(import.meta.url));
export const SITO = resolve(process.env.QUIVARO_SITO ?? join(qui, '..', 'dist'));
export const BIN = resolve(process.env.QUIVARO_BANCHE ?? join(qui, '..', '..', 'build', 'bin'));
const CHROMIUM = process.env.QUIVARO_CHROMIUM ?? '/usr/bin/chromium';

const TIPI = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.mjs': 'text/javascript',
    '.css': 'text/css',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
};

// Serves the site; `ferma()` closes it (the offline test pulls it away).
export async function serviSito() {
    if (!existsSync(join(SITO, 'index.html'))) throw new Error(`manca il sito costruito in ${SITO}`);
    const server = createServer((req, res) => {
        let percorso = decodeURIComponent(new URL(req.url, 'http://x').pathname);
        if (percorso.endsWith('/')) percorso += 'index.html';
        const file = normalize(join(SITO, percorso));
        if (!file.startsWith(SITO) || !existsSync(file) || !statSync(file).isFile()) {
            res.writeHead(404).end();
            return;
        }
        res.writeHead(200, { 'Content-Type': TIPI[extname(file)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache' });
        res.end(readFileSync(file));
    });
    const connessioni = new Set();
    server.on('connection', (s) => {
        connessioni.add(s);
        s.on('close', () => connessioni.delete(s));
    });
    await new Promise((r) => server.listen(0, '127.0.0.1', r));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        ferma: () =>
            new Promise((r) => {
                for (const s of connessioni) s.destroy();
                server.close(r);
            }),
    };
}

export const FLAG = [
    '--headless',
    '--no-sandbox',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
];

// Debian's chromium on a profile of its own; the same `profilo` again is the
// same browser reopened (its IndexedDB and service worker kept).
export async function apriBrowser({ profilo, viewport = { width: 1280, height: 800 }, scala = 1 } = {}) {
    const cartella = profilo ?? mkdtempSync(join(tmpdir(), 'quivaro-chromium-'));
    const contesto = await chromium.launchPersistentContext(cartella, {
        executablePath: CHROMIUM,
        headless: true,
        args: FLAG,
        viewport,
        deviceScaleFactor: scala,
        acceptDownloads: true,
        locale: 'it-IT',
        timezoneId: 'Europe/Rome',
    });
    const errori = [];
    contesto.on('page', (p) => osservaErrori(p, errori));
    for (const p of contesto.pages()) osservaErrori(p, errori);
    return {
        contesto,
        profilo: cartella,
        errori,
        pagina: contesto.pages()[0] ?? (await contesto.newPage()),
        chiudi: async ({ tieniProfilo = false } = {}) => {
            await contesto.close();
            if (!tieniProfilo) rmSync(cartella, { recursive: true, force: true });
        },
    };
}

function osservaErrori(pagina, errori) {
    pagina.on('pageerror', (e) => errori.push(String(e)));
    pagina.on('console', (m) => {
        if (m.type() === 'error') errori.push(m.text());
    });
}

const AXE = readFileSync(join(qui, '..', 'node_modules', 'axe-core', 'axe.min.js'), 'utf8');

// axe-core's violations on the page as it is now (WCAG 2.2 A and AA and best practice).
export async function violazioniAxe(pagina) {
    // The page's own policy allows only its scripts; axe comes in through the
    // browser's devtools channel, which the policy does not govern.
    await pagina.evaluate(AXE);
    const esito = await pagina.evaluate(() =>
        // eslint-disable-next-line no-undef
        axe.run(document, { runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] } }),
    );
    return esito.violations.map((v) => `${v.id}: ${v.help} — ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

// One item of a bank as the page keeps it in its store (IndexedDB), as bytes:
// 'rec', 'prove', 'memoria'... or 'log', whose pieces are joined; null when none.
export async function voceNelBrowser(pagina, banca, nome) {
    const dati = await pagina.evaluate(
        ([banca, nome]) =>
            new Promise((risolvi, rifiuta) => {
                const r = indexedDB.open('quivaro-ata');
                r.onerror = () => rifiuta(r.error);
                r.onsuccess = () => {
                    const db = r.result;
                    const fine = (v) => {
                        db.close();
                        risolvi(v ? Array.from(v) : null);
                    };
                    if (nome === 'log') {
                        const q = db.transaction('log').objectStore('log').index('banca').getAll(IDBKeyRange.only(banca));
                        q.onsuccess = () => fine(q.result.flatMap((pezzo) => Array.from(pezzo.righe)));
                    } else {
                        const q = db.transaction('dati').objectStore('dati').get([banca, nome]);
                        q.onsuccess = () => fine(q.result);
                    }
                };
            }),
        [banca, nome],
    );
    return dati ? Buffer.from(dati) : null;
}

// Puts bytes in the page's store as one item of a bank ('log': one more piece).
export async function metteNelBrowser(pagina, banca, nome, byte) {
    await pagina.evaluate(
        async ([banca, nome, valori]) => {
            const dati = new Uint8Array(valori);
            const db = await new Promise((ok, ko) => {
                const r = indexedDB.open('quivaro-ata', 1);
                r.onsuccess = () => ok(r.result);
                r.onerror = () => ko(r.error);
            });
            await new Promise((ok, ko) => {
                const negozio = nome === 'log' ? 'log' : 'dati';
                const t = db.transaction(negozio, 'readwrite');
                if (nome === 'log') t.objectStore('log').add({ banca, righe: dati });
                else t.objectStore('dati').put(dati, [banca, nome]);
                t.oncomplete = ok;
                t.onerror = () => ko(t.error);
            });
            db.close();
        },
        [banca, nome, [...byte]],
    );
}

// The downloads a click starts, read as bytes.
export async function scaricamenti(pagina, quanti, azione) {
    const attesi = [];
    const arrivati = new Promise((risolvi) => {
        pagina.on('download', async function su(d) {
            attesi.push(d);
            if (attesi.length === quanti) {
                pagina.off('download', su);
                risolvi();
            }
        });
    });
    await azione();
    await arrivati;
    return Promise.all(
        attesi.map(async (d) => ({ nome: d.suggestedFilename(), dati: readFileSync(await d.path()) })),
    );
}

// The 20-byte records of a .rec: views, put aside, right, wrong, list mark.
export function recordStatistiche(dati) {
    const v = new DataView(dati.buffer, dati.byteOffset, dati.byteLength);
    const record = [];
    for (let o = 0; o + 20 <= dati.length; o += 20) {
        record.push({
            visualizzate: v.getInt32(o, true),
            tralasciate: v.getInt32(o + 4, true),
            esatte: v.getInt32(o + 8, true),
            sbagliate: v.getInt32(o + 12, true),
            ultimoEsito: v.getInt32(o + 16, true),
        });
    }
    return record;
}
