// The tab "Memoria" of "Andamento": built apart (the memory model's figures);
// until then it says so.
import { useEffect } from 'preact/hooks';
import type { PropsScheda } from './tipi';

export function SchedaMemoria({ onCsv }: PropsScheda) {
    useEffect(() => onCsv(null), []);
    return <p>La vista "Memoria" non è ancora disponibile in questa edizione.</p>;
}
