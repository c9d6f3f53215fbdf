// The reference optimizer of the FSRS project (the npm package
// @open-spaced-repetition/binding) on the answers bench_model_adatta fitted:
// its time to fit them, and the log loss of its parameters and of ours, both
// measured by the reference's own evaluation on the same answers.
//
//   node adatta_riferimento.mjs DATI.json RISULTATO.json
//
// DATI.json: {"parametri": [21 numbers], "schede": [[[place, rating, days], ...], ...]}.
// Run with NODE_PATH (or from a folder) where the package is installed.
import { createRequire } from "node:module";
import { readFileSync, writeFileSync } from "node:fs";
import { performance } from "node:perf_hooks";

const require = createRequire(process.cwd() + "/");
const { computeParameters, FSRSBinding, FSRSBindingItem, FSRSBindingReview } = require("@open-spaced-repetition/binding");

const [sDati, sRisultato] = process.argv.slice(2);
const dati = JSON.parse(readFileSync(sDati, "utf8"));

// One item per answer given on a later day than the previous one, with the
// whole history before it, oldest answer first.
const voci = [];
for (const scheda of dati.schede) {
    for (let k = 1; k < scheda.length; ++k) {
        if (scheda[k][2] > 0) {
            voci.push({ posto: scheda[k][0], passi: scheda.slice(0, k + 1) });
        }
    }
}
voci.sort((a, b) => a.posto - b.posto);
const items = voci.map((v) => new FSRSBindingItem(v.passi.map(([, voto, giorni]) => new FSRSBindingReview(voto, giorni))));

const t0 = performance.now();
const parametri = await computeParameters(items, { enableShortTerm: true });
const t1 = performance.now();

const loro = new FSRSBinding(parametri).evaluate(items);
const nostri = new FSRSBinding(dati.parametri).evaluate(items);
const risultato = {
    previsioni: items.length,
    millisecondi: t1 - t0,
    logloss_riferimento: loro.logLoss,
    rmse_riferimento: loro.rmseBins,
    logloss_nostro: nostri.logLoss,
    rmse_nostro: nostri.rmseBins,
    parametri_riferimento: parametri,
    parametri_nostri: dati.parametri,
};
writeFileSync(sRisultato, JSON.stringify(risultato, null, 1) + "\n");
console.log(JSON.stringify(risultato));
