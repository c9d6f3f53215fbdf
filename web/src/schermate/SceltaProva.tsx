// The set-up screen's "Modalità" and, in "Prova d'esame", the marking rule's
// fields, as typed (decimal comma); the core checks them when the exam starts.
import type { CampiRegola } from '../nucleo-prova';

export const ID_CAMPI_REGOLA = ['esatta', 'errata', 'nondata', 'soglia'];

export function SceltaModalita({ prova, onCambia }: { prova: boolean; onCambia: (prova: boolean) => void }) {
    return (
        <div class="campo">
            <label for="modalita">Modalità:</label>
            <select id="modalita" value={prova ? '1' : '0'} onChange={(e) => onCambia(e.currentTarget.value === '1')}>
                <option value="0">Allenamento</option>
                <option value="1">Prova d'esame</option>
            </select>
        </div>
    );
}

export function CampiRegolaProva({ regola, onCambia }: { regola: CampiRegola; onCambia: (regola: CampiRegola) => void }) {
    const campi: { chiave: keyof CampiRegola; etichetta: string }[] = [
        { chiave: 'esatta', etichetta: 'Esatta' },
        { chiave: 'errata', etichetta: 'Errata' },
        { chiave: 'nonData', etichetta: 'Non data' },
        { chiave: 'soglia', etichetta: 'Soglia' },
    ];
    return (
        <fieldset class="regola">
            <legend>Punteggio della prova</legend>
            {campi.map((c, i) => (
                <div class="campo" key={c.chiave}>
                    <label for={ID_CAMPI_REGOLA[i]}>{c.etichetta}:</label>
                    <input
                        id={ID_CAMPI_REGOLA[i]}
                        inputMode="decimal"
                        maxLength={10}
                        size={6}
                        value={regola[c.chiave]}
                        aria-describedby={c.chiave === 'soglia' ? 'soglia-nota' : undefined}
                        onInput={(e) => onCambia({ ...regola, [c.chiave]: e.currentTarget.value })}
                    />
                </div>
            ))}
            <p id="soglia-nota" class="nota-soglia">
                Soglia: punteggio minimo per superare la prova; vuoto per nessuna soglia.
            </p>
        </fieldset>
    );
}
