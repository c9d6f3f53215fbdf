#!/usr/bin/python3
"""The table of bench/run_all.sh: every figure of the results folder with its
target, the ratio to that target and whether it is met.

    tabella.py RESULTS_DIR
"""
import glob
import json
import os
import re
import statistics
import sys

UNITA_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1000.0}


def carica_benchmark(cartella):
    """name -> entry of every Google Benchmark result, times in ms."""
    risultati = {}
    for percorso in sorted(glob.glob(os.path.join(cartella, "bench_*.json"))):
        programma = os.path.basename(percorso)[:-5]
        try:
            with open(percorso) as f:
                dati = json.load(f)
        except (OSError, ValueError):
            continue
        for b in dati.get("benchmarks", []):
            if b.get("run_type") == "aggregate":
                continue
            b = dict(b)
            b["programma"] = programma
            # Without the run's settings: "BM_X/quiz/iterations:3/manual_time" is "BM_X/quiz".
            b["name"] = "/".join(
                p
                for p in b["name"].split("/")
                if p not in ("manual_time", "real_time", "process_time")
                and not re.match(r"(iterations|min_time|repeats|threads):", p)
            )
            fattore = UNITA_MS.get(b.get("time_unit", "ns"), 1e-6)
            b["ms"] = b.get("real_time", 0.0) * fattore
            risultati[b["name"]] = b
    return risultati


def carica_python_docx(cartella):
    """The python-docx comparison's own table: layout -> (python-docx ms, ours ms)."""
    tempi = {}
    try:
        with open(os.path.join(cartella, "python_docx.txt"), encoding="utf-8") as f:
            for riga in f:
                m = re.match(r"\s*(Su più righe|Su più colonne)\s+([\d.]+) ms\s+([\d.]+) ms", riga)
                if m:
                    chiave = "righe_500" if "righe" in m.group(1) else "colonne_500"
                    tempi[chiave] = (float(m.group(2)), float(m.group(3)))
    except OSError:
        pass
    return tempi


def carica_json(cartella, nome):
    try:
        with open(os.path.join(cartella, nome)) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def risultato_esterno(tab, cartella, file, nome):
    """The figures another program left in file, or None after noting in the
    table why there are none (no file, or the program skipped)."""
    dati = carica_json(cartella, file)
    if dati is None:
        tab.nota(nome, "nessun risultato")
    elif "saltato" in dati:
        tab.nota(nome, dati["saltato"])
    else:
        return dati
    return None


class Tabella:
    def __init__(self):
        self.righe = []
        self.mancati = 0
        self.rispettati = 0

    def aggiungi(self, figura, valore, unita, obiettivo="", rapporto=None, esito=None):
        testo = "-" if valore is None else f"{valore:,.1f} {unita}".replace(",", " ")
        if esito is True:
            self.rispettati += 1
        elif esito is False:
            self.mancati += 1
        stato = {True: "ok", False: "MANCATO", None: ""}[esito]
        r = "" if rapporto is None else f"{rapporto:.2f}"
        self.righe.append((figura, testo, obiettivo, r, stato))

    def nota(self, figura, testo):
        self.righe.append((f"{figura}: {testo}", "-", "", "", "saltato"))

    def stampa(self):
        intestazione = ("figura", "valore", "obiettivo", "rapporto", "esito")
        larghezze = [max(len(str(r[i])) for r in self.righe + [intestazione]) for i in range(5)]

        def riga(r):
            return "  ".join(
                str(c).ljust(larghezze[i]) if i in (0, 2, 4) else str(c).rjust(larghezze[i])
                for i, c in enumerate(r)
            )

        print(riga(intestazione))
        print("  ".join("-" * l for l in larghezze))
        for r in self.righe:
            print(riga(r))
        print()
        print(f"{self.rispettati} obiettivi rispettati, {self.mancati} mancati")


def massimo(tab, figura, valore, limite, unita="ms"):
    """A figure that must stay under limite; the ratio is value / limit."""
    if valore is None:
        tab.aggiungi(figura, None, unita, f"< {limite:g} {unita}", None, False)
        return
    tab.aggiungi(figura, valore, unita, f"< {limite:g} {unita}", valore / limite, valore < limite)


def main(cartella):
    bm = carica_benchmark(cartella)
    usati = set()
    tab = Tabella()

    def prendi(nome):
        b = bm.get(nome)
        if b is not None:
            usati.add(nome)
            if b.get("error_occurred"):
                tab.nota(nome, "errore: " + b.get("error_message", "?"))
                return None
        return b

    # Bank load against the physical floor.
    carico = prendi("BM_LoadFromText")
    pavimento = prendi("BM_PavimentoLetturaERighe")
    if carico and pavimento:
        tab.aggiungi("banca 20.000 quesiti: lettura e righe (pavimento)", pavimento["ms"], "ms")
        rapporto = carico["ms"] / pavimento["ms"]
        tab.aggiungi(
            "banca 20.000 quesiti: LoadFromText",
            carico["ms"],
            "ms",
            "<= 3x pavimento",
            rapporto,
            rapporto <= 3.0,
        )

    # The same load from bytes natively and by the WebAssembly core under Node.
    nativo = prendi("BM_LoadFromBytes")
    if nativo:
        tab.aggiungi("banca 20.000 quesiti: LoadFromBytes (nativo)", nativo["ms"], "ms")
    wasm = risultato_esterno(tab, cartella, "wasm_caricamento.json", "WebAssembly (Node)")
    if wasm and nativo:
        rapporto = wasm["millisecondi"] / nativo["ms"]
        tab.aggiungi(
            "banca 20.000 quesiti: LoadFromBytes in WebAssembly (Node)",
            wasm["millisecondi"],
            "ms",
            "<= 2x nativo",
            rapporto,
            rapporto <= 2.0,
        )

    # Test build of each order.
    ordini = [
        "Casuale",
        "Prima le risposte errate",
        "Prima i quesiti meno proposti",
        "Originale come da gazzetta",
        "Solo le risposte errate",
        "SIMULAZIONE ESAME",
    ]
    for nome in sorted(n for n in bm if n.startswith("Costruzione/")):
        b = prendi(nome)
        if b:
            m = re.search(r"ordine:(\d+)", nome)
            k = int(m.group(1)) if m else -1
            etichetta = ordini[k] if 0 <= k < len(ordini) else nome
            quesiti = int(b.get("quesiti", 0))
            massimo(tab, f"costruzione test: {etichetta} ({quesiti} quesiti)", b["ms"], 100)

    # Statistics list: fill and sorts.
    for nome in sorted(n for n in bm if bm[n]["programma"] == "bench_trainer_statistiche"):
        b = prendi(nome)
        if b:
            massimo(tab, "statistiche: " + nome.replace("BM_", ""), b["ms"], 300)

    # The figures of preparation on a log of 1,000,000 answers: the three views
    # against reading and splitting the log, and the window with its charts.
    pavimento_log = prendi("BM_AndamentoPavimento")
    viste = prendi("BM_AndamentoTreViste")
    if pavimento_log and viste:
        tab.aggiungi("andamento 1.000.000 risposte: lettura e righe (pavimento)",
                     pavimento_log["ms"], "ms")
        rapporto = viste["ms"] / pavimento_log["ms"]
        tab.aggiungi("andamento: tre viste", viste["ms"], "ms", "<= 4x pavimento", rapporto,
                     rapporto <= 4.0)
    finestra = prendi("BM_AndamentoFinestra")
    if finestra:
        massimo(tab, "andamento: finestra con i grafici", finestra["ms"], 1000)
    tutto = prendi("BM_AndamentoTuttoIlPeriodo")
    if tutto:
        massimo(tab, "andamento: due anni nelle tre viste", tutto["ms"], 1000)

    # Fitting the memory parameters, against the reference optimizer (npm) on
    # the same answers; both log losses by the reference's own evaluation.
    adatta = prendi("BM_Adatta100000")
    if adatta:
        massimo(tab, "memoria: adattamento su 100.000 risposte", adatta["ms"], 2000)
        rif = risultato_esterno(tab, cartella, "adatta_riferimento.json", "riferimento FSRS (npm)")
        if rif:
            tempo = rif["millisecondi"]
            tab.aggiungi("memoria: riferimento FSRS (npm), stesse risposte", tempo, "ms")
            tab.aggiungi("memoria: adattamento nostro / riferimento", adatta["ms"], "ms",
                         "<= 1x riferimento", adatta["ms"] / tempo, adatta["ms"] <= tempo)
            nostra, loro = rif["logloss_nostro"], rif["logloss_riferimento"]
            rapporto = nostra / loro
            tab.aggiungi(f"memoria: log loss nostra {nostra:.5f}, riferimento {loro:.5f} "
                         f"({100 * (rapporto - 1):+.3f}%)",
                         100 * rapporto, "%", "<= 100.5% riferimento", rapporto / 1.005,
                         rapporto <= 1.005)

    # Documents of 500 questions against python-docx.
    docx = carica_python_docx(cartella)
    for nome in sorted(n for n in bm if bm[n]["programma"].startswith("bench_printer")):
        b = prendi(nome)
        if not b:
            continue
        massimo(tab, "documento: " + nome.replace("BM_", ""), b["ms"], 50)
        for chiave, (python_ms, nostro_ms) in docx.items():
            if nome.endswith(chiave):
                # Both times from the comparison's own run, best of its repetitions.
                volte = python_ms / nostro_ms
                tab.aggiungi(
                    f"documento: {chiave} con python-docx (nostro {nostro_ms:.1f} ms)",
                    python_ms,
                    "ms",
                    ">= 100x nostro",
                    volte,
                    volte >= 100,
                )
    if not docx:
        tab.nota("python-docx", "nessun risultato (bench/python_docx_confronto.py)")

    # LibreOffice converting the two documents.
    lo = risultato_esterno(tab, cartella, "libreoffice.json", "LibreOffice")
    if lo:
        # What the conversion itself costs is the time beyond LibreOffice's
        # own start, measured as converting a one-line document.
        vuoto = lo.pop("vuoto", None)
        if vuoto:
            tab.aggiungi("LibreOffice: avvio e documento vuoto (pavimento)", vuoto["millisecondi"], "ms")
        for layout, v in lo.items():
            pagine = v.get("pagine")
            extra = f", {pagine} pagine" if pagine else ""
            tab.aggiungi(f"LibreOffice: documento 500 quesiti su {layout}{extra}", v["millisecondi"], "ms")
            if vuoto:
                tab.aggiungi(f"LibreOffice: {layout}, oltre l'avvio",
                             v["millisecondi"] - vuoto["millisecondi"], "ms")

    # Start to the first window.
    avvio = prendi("BM_AvvioPrimaFinestra")
    if avvio:
        massimo(tab, "avvio fino alla prima finestra (nel processo, offscreen)", avvio["ms"], 500)
        if "processo_ms" in avvio:
            massimo(tab, "avvio fino alla prima finestra (processo intero)", avvio["processo_ms"], 500)
    esegui = carica_json(cartella, "eseguibile.json")
    if esegui and esegui.get("microsecondi"):
        mediana = statistics.median(esegui["microsecondi"]) / 1000.0
        massimo(tab, "Quivaro_ATA fino alla prima finestra (Xvfb, mediana)", mediana, 500)
    elif esegui and "saltato" in esegui:
        tab.nota("Quivaro_ATA su Xvfb", esegui["saltato"])

    # The browser edition: first screen with a cold cache, and its weight.
    web = carica_json(cartella, "web.json")
    if web and web.get("primo_schermo_ms"):
        massimo(tab, "edizione web: primo schermo interattivo (chromium, cache fredda, mediana)",
                statistics.median(web["primo_schermo_ms"]), 1000)
        massimo(tab, "edizione web: sito senza banche (gzip)", web["sito_gzip_byte"] / 1024.0, 600, "KB")
    elif web and "saltato" in web:
        tab.nota("edizione web", web["saltato"])
    stat = carica_json(cartella, "web_statistiche.json")
    if stat and stat.get("statistiche_ms"):
        massimo(tab, "edizione web: statistiche di 20.000 quesiti, prima pittura (chromium, mediana)",
                statistics.median(stat["statistiche_ms"]), 300)

    # The bank tool's figures of preparation on 1,000,000 tests: memory flat
    # in the number of tests, for each view.
    for nome in sorted(n for n in bm if n.startswith("BM_AndamentoStrumento")):
        b = prendi(nome)
        if b and "picco_MB" in b:
            vista = nome.split("/")[1] if "/" in nome else nome
            massimo(tab, f"memoria di picco: quivaro-bank andamento --{vista} (1.000.000 test)",
                    b["picco_MB"], 50, "MB")

    # The memory model on the same log: the replay against reading and
    # splitting the lines, its peak memory at a quarter and at the whole of the
    # log (flat: the longer within 10% of the shorter), the "Ripasso" test with
    # the exam in 60 days (replay included) and the plan line.
    pavimento_fsrs = prendi("BM_FsrsPavimento")
    riproduzione = prendi("BM_FsrsRiproduzione")
    if pavimento_fsrs and riproduzione:
        tab.aggiungi("memoria 1.000.000 risposte: lettura e righe (pavimento)",
                     pavimento_fsrs["ms"], "ms")
        rapporto = riproduzione["ms"] / pavimento_fsrs["ms"]
        tab.aggiungi("memoria: riproduzione del log", riproduzione["ms"], "ms",
                     "<= 2x pavimento", rapporto, rapporto <= 2.0)
    corto = prendi("BM_FsrsPicco/corto")
    lungo = prendi("BM_FsrsPicco/lungo")
    if corto and lungo and "picco_MB" in corto and "picco_MB" in lungo:
        tab.aggiungi("memoria: picco con 250.000 risposte", corto["picco_MB"], "MB")
        rapporto = lungo["picco_MB"] / corto["picco_MB"]
        tab.aggiungi("memoria: picco con 1.000.000 risposte", lungo["picco_MB"], "MB",
                     "<= 1.1x 250.000", rapporto, rapporto <= 1.1)
    costruzione = prendi("BM_RipassoCostruzione")
    if costruzione:
        massimo(tab, "Ripasso: test su 20.000 quesiti, esame a 60 giorni", costruzione["ms"], 300)
    piano = prendi("BM_PianoRipasso")
    if piano:
        massimo(tab, "Ripasso: riga del piano, 3.000 quesiti per 120 giorni", piano["ms"], 200)

    # Peak memory.
    for nome in sorted(n for n in bm if n.startswith("BM_PiccoMemoria")):
        b = prendi(nome)
        if b and "picco_MB" in b:
            scenario = nome.split("/")[1] if "/" in nome else nome
            quesiti = int(b.get("quesiti", 0))
            dettaglio = f" ({quesiti} quesiti)" if quesiti else ""
            massimo(tab, f"memoria di picco: {scenario}{dettaglio}", b["picco_MB"], 150, "MB")

    # Anything else measured, without a target.
    for nome in sorted(set(bm) - usati):
        b = bm[nome]
        if b.get("error_occurred"):
            tab.nota(nome, "errore: " + b.get("error_message", "?"))
        else:
            tab.aggiungi(nome, b["ms"], "ms")

    tab.stampa()


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "build-bench/risultati")
