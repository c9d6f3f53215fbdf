// Files the user gives the page and files it gives back, as bytes.

// Offers the bytes as a download under the name.
export function scarica(nome: string, dati: Uint8Array, tipo = 'application/octet-stream'): void {
    const url = URL.createObjectURL(new Blob([dati as BlobPart], { type: tipo }));
    const a = document.createElement('a');
    a.href = url;
    a.download = nome;
    a.hidden = true;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
}

export interface FileLetto {
    nome: string;
    dati: Uint8Array;
}

// Opens the device's file chooser; resolves with the chosen files read whole,
// or an empty list when the user cancels.
export function scegliFile(accetta: string, multipli = false): Promise<FileLetto[]> {
    return new Promise((risolvi) => {
        const input = document.createElement('input');
        input.type = 'file';
        input.accept = accetta;
        input.multiple = multipli;
        input.hidden = true;
        input.addEventListener('change', async () => {
            const letti = await Promise.all(
                [...(input.files ?? [])].map(async (f) => ({ nome: f.name, dati: new Uint8Array(await f.arrayBuffer()) })),
            );
            input.remove();
            risolvi(letti);
        });
        input.addEventListener('cancel', () => {
            input.remove();
            risolvi([]);
        });
        document.body.append(input);
        input.click();
    });
}
