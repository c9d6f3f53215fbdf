// Esc closes a screen opened over the set-up screen (statistics, Andamento),
// as it closes the desktop's windows; an open dialog takes Esc first.
import { useEffect } from 'preact/hooks';

export function useChiusuraConEsc(onChiudi: () => void): void {
    useEffect(() => {
        const esc = (e: KeyboardEvent) => {
            if (e.key === 'Escape' && !document.querySelector('dialog[open]')) {
                e.preventDefault();
                onChiudi();
            }
        };
        addEventListener('keydown', esc);
        return () => removeEventListener('keydown', esc);
    }, [onChiudi]);
}
