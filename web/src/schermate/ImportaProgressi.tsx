// "Importa i progressi": reads a bank's progress files back (the statistics,
// the log, the exam rehearsals, the memory parameters, as "Esporta i
// progressi" or the desktop writes them), has the core's readers check them,
// says what they will replace and replaces it, in one write, only after the
// user agrees. A bad file is refused naming what is wrong, and nothing changes.
import * as archivio from '../archivio';
import { domanda, messaggio } from '../dialoghi';
import { scegliFile, type FileLetto } from '../file';
import * as nucleo from '../nucleo';
import { leggiProgressi, nomeAdattamento, nomeLog, nomeParametri, nomeProve, nomeStatistiche } from '../progressi';

type Tipo = 'rec' | 'log' | 'prove' | 'memoria' | 'adattamento';
const ESTENSIONI: Record<string, Tipo> = {
    '.rec': 'rec',
    '.log': 'log',
    '.prove': 'prove',
    '.memoria': 'memoria',
    '.adattamento': 'adattamento',
};

function tipoDi(nome: string): Tipo | undefined {
    const m = /\.[^.]*$/.exec(nome.toLowerCase());
    return m ? ESTENSIONI[m[0]] : undefined;
}

const byte = (n: number) => `${n} byte`;

export function ImportaProgressi(props: {
    banca: nucleo.Banca;
    disabled: boolean;
    onImportati: () => Promise<unknown>;
    onStato: (testo: string) => void;
}) {
    const { banca } = props;
    const importa = async () => {
        const scelti = await scegliFile(Object.keys(ESTENSIONI).join(','), true);
        if (scelti.length === 0) return;
        const file: Partial<Record<Tipo, FileLetto>> = {};
        const rifiuta = (nome: string, errore: string) =>
            messaggio(`Il file ${nome} non è stato importato: ${errore}\r\n\r\nI progressi non sono cambiati.`, 'Attenzione!');
        for (const f of scelti) {
            const tipo = tipoDi(f.nome);
            if (!tipo || file[tipo]) {
                await rifiuta(
                    f.nome,
                    'si possono importare un file di statistiche (.rec), un registro delle attività (.log), ' +
                        "un elenco di prove d'esame (.prove) e i parametri della memoria (.memoria, .adattamento) della banca dati.",
                );
                return;
            }
            file[tipo] = f;
        }
        let risposte = 0;
        const attuali = await leggiProgressi(banca.nome);
        for (const [tipo, f] of Object.entries(file) as [Tipo, FileLetto][]) {
            let errore = '';
            if (tipo === 'rec') errore = banca.verificaStatistiche(f.dati);
            else if (tipo === 'log') {
                const v = nucleo.verificaLog(f.dati);
                errore = v.errore;
                risposte = v.risposte;
            } else if (tipo === 'prove') errore = nucleo.verificaProve(f.dati);
            else if (tipo === 'memoria') errore = nucleo.verificaParametri(f.dati);
            else {
                // The fit's figures belong to the parameters they came with.
                const memoria = file.memoria?.dati ?? attuali.memoria;
                errore = memoria
                    ? nucleo.verificaAdattamento(memoria, f.dati)
                    : `va importato insieme ai parametri della memoria (${nomeParametri(banca.nome)}).`;
            }
            if (errore) {
                await rifiuta(f.nome, errore);
                return;
            }
        }

        const righe: string[] = [];
        // "ora assente" agrees with what is replaced.
        const sostituito = (cosa: string, assente: string, nome: string, attuale: Uint8Array | undefined, f: FileLetto, dettaglio = '') =>
            righe.push(`- ${cosa} (${nome}, ${attuale && attuale.length > 0 ? byte(attuale.length) : 'ora ' + assente}) con ${f.nome}${dettaglio}`);
        if (file.rec) sostituito('le statistiche', 'assenti', nomeStatistiche(banca.nome), attuali.rec, file.rec);
        if (file.log) sostituito('il registro delle attività', 'assente', nomeLog(banca.nome), attuali.log, file.log, ` (${risposte} risposte)`);
        if (file.prove) sostituito("le prove d'esame", 'assenti', nomeProve(banca.nome), attuali.prove, file.prove);
        if (file.memoria) sostituito('i parametri della memoria', 'assenti', nomeParametri(banca.nome), attuali.memoria, file.memoria);
        if (file.adattamento) sostituito("l'esito dell'adattamento", 'assente', nomeAdattamento(banca.nome), attuali.adattamento, file.adattamento);
        // Parameters fitted to the log being replaced are fitted again from the new one.
        const rifare = file.log && !file.memoria && (attuali.memoria || attuali.adattamento);
        if (rifare) righe.push('- i parametri della memoria saranno adattati di nuovo al nuovo registro');
        const testo = `Saranno sostituiti:\r\n${righe.join('\r\n')}\r\n\r\nContinuare?`;
        if (!(await domanda(testo))) return;

        const imposta: archivio.Modifica['imposta'] = {};
        const modifica: archivio.Modifica = { banca: banca.nome, imposta };
        if (file.rec) imposta.rec = file.rec.dati;
        if (file.prove) imposta.prove = file.prove.dati;
        if (file.log) modifica.sostituisciLog = file.log.dati;
        if (file.memoria) {
            imposta.memoria = file.memoria.dati;
            // Without its figures the parameters are fitted again when due.
            imposta.adattamento = file.adattamento?.dati ?? null;
        } else if (file.adattamento) {
            imposta.adattamento = file.adattamento.dati;
        } else if (file.log) {
            imposta.memoria = null;
            imposta.adattamento = null;
        }
        await archivio.scrivi(modifica);
        await props.onImportati();
        props.onStato('Progressi importati.');
    };
    return (
        <button type="button" disabled={props.disabled} onClick={importa}>
            Importa i progressi
        </button>
    );
}
