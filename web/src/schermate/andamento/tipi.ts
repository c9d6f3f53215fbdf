// What the frame of "Andamento" gives each of its tabs.
import type * as nucleo from '../../nucleo';

export interface PropsScheda {
    banca: nucleo.Banca; // the loaded bank
    nomeBanca: string; // archivio key, e.g. "ata3_aa.dat"
    log: Uint8Array; // the bank's whole activity log, read once by the frame
    oggi: string; // "AAAA-MM-GG", the day the periods end on
    giornoEsame: string; // the set-up screen's exam date, "" when none
    onCsv: (csv: Uint8Array | null) => void; // what "Esporta CSV..." downloads while the tab is shown
    onAvviso: (testo: string) => void; // a line for the frame's notices; "" clears it
}
