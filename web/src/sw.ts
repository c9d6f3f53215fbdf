// Keeps the whole site in the browser's cache after one visit, so the page
// opens and works with no network. A new build has a new cache name: the old
// cache is removed once the new one is whole.
/// <reference lib="webworker" />
declare const __VERSIONE__: string;
declare const __FILE_SITO__: string[];

const sw = self as unknown as ServiceWorkerGlobalScope;
const CACHE = 'quivaro-ata-' + __VERSIONE__;

sw.addEventListener('install', (e) => {
    e.waitUntil(
        caches
            .open(CACHE)
            .then((c) => c.addAll(__FILE_SITO__.map((f) => new Request(f, { cache: 'reload' }))))
            .then(() => sw.skipWaiting()),
    );
});

sw.addEventListener('activate', (e) => {
    e.waitUntil(
        caches
            .keys()
            .then((nomi) => Promise.all(nomi.filter((n) => n.startsWith('quivaro-ata-') && n !== CACHE).map((n) => caches.delete(n))))
            .then(() => sw.clients.claim()),
    );
});

sw.addEventListener('fetch', (e) => {
    const richiesta = e.request;
    if (richiesta.method !== 'GET' || new URL(richiesta.url).origin !== location.origin) return;
    e.respondWith(
        caches.open(CACHE).then(async (c) => {
            const trovata = await c.match(richiesta, { ignoreSearch: true });
            if (trovata) return trovata;
            if (richiesta.mode === 'navigate') {
                const pagina = await c.match('./');
                if (pagina) return pagina;
            }
            return fetch(richiesta);
        }),
    );
});
