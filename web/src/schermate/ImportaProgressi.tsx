// "Importa i progressi": reads a bank's .rec and/or .log back, has the core
// check them, says what they will replace and replaces it, in one write, only
// after the user agrees. A bad file is refused naming what is wrong.
import * as archivio from '../archivio';
import { domanda, messaggio } from '../dialoghi';
import { scegliFile } from '../file';
import type * as nucleo from '../nucleo';
import { verificaLog } from '../nucleo';
import { leggiProgressi, nomeLog, nomeStatistiche } from '../progressi';

export function ImportaProgressi(props: {
    banca: nucleo.Banca;
    disabled: boolean;
    onImportati: () => Promise<unknown>;
    onStato: (testo: string) => void;
}) {
    const { banca } = props;
    const importa = async () => {
        const scelti = await scegliFile('.rec,.log', true);
        if (scelti.length === 0) return;
        let rec: { nome: string; dati: Uint8Array } | undefined;
        let log: { nome: string; dati: Uint8Array; risposte: number } | undefined;
        for (const f of scelti) {
            const minuscolo = f.nome.toLowerCase();
            let errore = '';
            if (minuscolo.endsWith('.rec') && !rec) {
                errore = banca.verificaStatistiche(f.dati);
                rec = f;
            } else if (minuscolo.endsWith('.log') && !log) {
                const v = verificaLog(f.dati);
                errore = v.errore;
                log = { ...f, risposte: v.risposte };
            } else {
                errore = 'si possono importare un file di statistiche (.rec) e un registro delle attività (.log) della banca dati.';
            }
            if (errore) {
                await messaggio(`Il file ${f.nome} non è stato importato: ${errore}\r\n\r\nI progressi non sono cambiati.`, 'Attenzione!');
                return;
            }
        }
        const attuali = await leggiProgressi(banca.nome);
        const righe: string[] = [];
        if (rec) {
            righe.push(
                `- le statistiche (${nomeStatistiche(banca.nome)}${attuali.rec ? '' : ', ora assenti'}) con quelle di ${rec.nome}`,
            );
        }
        if (log) {
            righe.push(
                `- il registro delle attività (${nomeLog(banca.nome)}, ${attuali.log.length} byte) con ${log.nome} (${log.risposte} risposte)`,
            );
        }
        const testo = `Saranno sostituiti:\r\n${righe.join('\r\n')}\r\n\r\nContinuare?`;
        if (!(await domanda(testo))) return;
        const modifica: archivio.Modifica = { banca: banca.nome, imposta: {} };
        if (rec) modifica.imposta!.rec = rec.dati;
        if (log) {
            modifica.sostituisciLog = log.dati;
            // Fitted to the log being replaced: fitted again from the new one.
            modifica.imposta!.memoria = null;
            modifica.imposta!.adattamento = null;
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
