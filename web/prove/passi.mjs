// The steps a candidate takes, shared by the browser tests.
import assert from 'node:assert/strict';

export async function apriSito(pagina, url) {
    await pagina.goto(url);
    await pagina.getByRole('heading', { name: 'Selezione del concorso' }).waitFor();
    // The list is whole once the user's banks are read from the browser's store.
    await pagina.locator('.concorsi[aria-busy="false"] li').first().waitFor();
}

// Chooses the competition whose button starts with the code.
export async function scegliConcorso(pagina, codice) {
    await pagina.getByRole('button', { name: new RegExp('^' + codice + '\\b') }).click();
    await pagina.getByRole('button', { name: '> INIZIA NUOVO TEST <' }).waitFor();
}

export async function iniziaTest(pagina, { numero = '30', ordine } = {}) {
    if (ordine !== undefined) await pagina.getByLabel('Sequenza dei quesiti:').selectOption(ordine);
    await pagina.getByLabel('Numero di quesiti:').selectOption(numero);
    await pagina.getByRole('button', { name: '> INIZIA NUOVO TEST <' }).click();
    await pagina.locator('#intestazione').waitFor();
}

export async function intestazione(pagina) {
    return (await pagina.locator('#intestazione').textContent()).trim();
}

export function codiceDi(testo) {
    const m = /^Quesito n\.(\d+) su (\d+) totali - \(codice (\d+)\)$/.exec(testo);
    assert.ok(m, `intestazione inattesa: ${testo}`);
    return { posizione: Number(m[1]), totale: Number(m[2]), idGazzetta: Number(m[3]) };
}

// The role and accessible name of the focused element, as a screen reader gets them.
export async function nomeDelFuoco(pagina) {
    const riga = (await pagina.locator('*:focus').ariaSnapshot()).split('\n')[0];
    return /\w+ "(.*)"/.exec(riga)?.[1].replaceAll("''", "'") ?? riga;
}

// Answers the question on screen by a key and reads the verdict the page
// announces; Enter then moves on. Returns the verdict and the correct letter.
export async function rispondiConTasto(pagina, lettera) {
    await pagina.keyboard.press(lettera);
    const stato = pagina.locator('.esito-testo');
    await assert.doesNotReject(stato.filter({ hasText: /^Risposta / }).waitFor());
    const verdetto = (await stato.textContent()).trim();
    const esatta = verdetto === 'Risposta esatta!';
    if (!esatta) assert.match(verdetto, /^Risposta errata! La risposta corretta è la '[A-E]'$/);
    const corretta = esatta ? lettera : /'([A-E])'/.exec(verdetto)[1];
    await pagina.keyboard.press('Enter');
    return { esatta, corretta };
}

// The text of the open message box, then closes it with Enter.
export async function chiudiMessaggio(pagina) {
    const dialogo = pagina.locator('dialog[open]');
    await dialogo.waitFor();
    const testo = (await dialogo.locator('#dialogo-testo').textContent()) ?? '';
    await pagina.keyboard.press('Enter');
    await dialogo.waitFor({ state: 'detached' });
    return testo;
}

// Offers files to the next file chooser the action opens.
export async function daiFile(pagina, file, azione) {
    const scelta = pagina.waitForEvent('filechooser');
    await azione();
    await (await scelta).setFiles(file);
}
