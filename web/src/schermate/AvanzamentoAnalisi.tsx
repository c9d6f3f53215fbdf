// "Analisi in corso..." with how much of the fit of the memory parameters is
// done, while the worker fits them: the page keeps answering meanwhile.
export function AvanzamentoAnalisi({ quota }: { quota: number | null }) {
    if (quota === null) return null;
    const percento = Math.round(quota * 100);
    return (
        <div class="analisi">
            <label for="analisi-avanzamento">Analisi in corso...</label>
            <progress id="analisi-avanzamento" max={100} value={percento}>
                {percento}%
            </progress>
            <span aria-hidden="true">{percento}%</span>
        </div>
    );
}
