#!/usr/bin/python3
"""Writes the two 500-question documents of the print wizard ("Su più righe"
and "Su più colonne") with python-docx, runs our own benchmark of the same
documents, and prints both times and their ratio.

    /usr/bin/python3 bench/python_docx_confronto.py [--bench PATH] [--ripetizioni N]
                                                   [--libreoffice]

--bench is bench_printer_documento (by default the newest one under build*/bin).
--libreoffice also times LibreOffice converting our two documents to PDF.
"""
import argparse
import glob
import io
import json
import os
import random
import resource
import shutil
import subprocess
import sys
import tempfile
import time

import docx
from docx.enum.style import WD_STYLE_TYPE
from docx.enum.text import WD_ALIGN_PARAGRAPH, WD_BREAK
from docx.oxml import OxmlElement
from docx.oxml.ns import qn
from docx.shared import Cm, Pt

QUESITI = 500
RISPOSTE = 4
ARGOMENTI = 7
PAROLE = 20


def quesiti():
    """The same questions as the C++ benchmark's generated bank."""
    elenco = []
    for i in range(1, QUESITI + 1):
        testo = f"Testo della domanda {i}?" + "".join(
            f" parola{(i * 31 + w * 7) % 97}" for w in range(PAROLE))
        corretta = (i * 3) % RISPOSTE + 1
        risposte = []
        for k in range(1, RISPOSTE + 1):
            r = ("GIUSTA " if k == corretta else "errata ") + f"{i}.{k}"
            r += "".join(f" voce{(i + k * 13 + w) % 89}" for w in range(PAROLE // 4))
            risposte.append(r)
        # Answers shuffled, as the wizard's benchmark does.
        ordine = list(range(RISPOSTE))
        random.shuffle(ordine)
        risposte_mescolate = [risposte[o] for o in ordine]
        corretta = ordine.index(corretta - 1) + 1
        elenco.append({
            "testo": f"{testo}  (Argomento {(i - 1) % ARGOMENTI + 1}, n.{100 + i})",
            "risposte": risposte_mescolate,
            "corretta": corretta,
        })
    return elenco


def stile(doc, nome, dimensione, grassetto=False, corsivo=None, allineamento=None, **pf):
    s = doc.styles.add_style(nome, WD_STYLE_TYPE.PARAGRAPH)
    s.font.name = "Arial"
    s.font.size = Pt(dimensione)
    s.font.bold = grassetto
    if corsivo is not None:
        s.font.italic = corsivo
    if allineamento is not None:
        s.paragraph_format.alignment = allineamento
    for chiave, valore in pf.items():
        setattr(s.paragraph_format, chiave, Pt(valore))
    s.next_paragraph_style = doc.styles["Normal"]
    return s


def pagina(doc):
    sez = doc.sections[0]
    sez.page_width, sez.page_height = Cm(21), Cm(29.7)
    sez.top_margin = sez.bottom_margin = Cm(1.2)
    sez.left_margin = sez.right_margin = Cm(1)
    sez.header_distance = sez.footer_distance = Cm(1.25)
    cp = doc.core_properties
    cp.subject = "Quiz a risposta multipla"
    cp.author = "www.quivaronet.it"
    cp.comments = ("Documento creato con Stampario, scaricabile dal sito www.quivaronet.it, "
                   "il portale gratuito per la preparazione ai concorsi pubblici")


def margini(tabella, sopra, lati):
    mar = OxmlElement("w:tblCellMar")
    for lato, valore in (("top", sopra), ("left", lati), ("bottom", sopra), ("right", lati)):
        e = OxmlElement(f"w:{lato}")
        e.set(qn("w:w"), str(round(valore * 567)))
        e.set(qn("w:type"), "dxa")
        mar.append(e)
    tabella._tbl.tblPr.append(mar)


def righe_intere(tabella):
    for tr in tabella._tbl.tr_lst:
        tr.get_or_add_trPr().append(OxmlElement("w:cantSplit"))


def griglia(doc, elenco):
    p = doc.add_paragraph()
    p.add_run().add_break(WD_BREAK.PAGE)
    doc.add_paragraph()
    righe = (len(elenco) + 9) // 10
    t = doc.add_table(rows=righe, cols=20)
    t.autofit = False
    margini(t, 0.15, 0.12)
    # Row.cells walks the whole table at every call: take the cells once.
    tutte = t._cells
    for r in range(righe):
        celle = tutte[r * 20:(r + 1) * 20]
        for j in range(10):
            n = r * 10 + j
            if n >= len(elenco):
                break
            numero, lettera = celle[2 * j].paragraphs[0], celle[2 * j + 1].paragraphs[0]
            numero.text = str(n + 1)
            numero.style = "Griglia domanda"
            numero.alignment = WD_ALIGN_PARAGRAPH.RIGHT
            lettera.text = chr(ord("A") + elenco[n]["corretta"] - 1)
            lettera.style = "Griglia risposta"
            lettera.alignment = WD_ALIGN_PARAGRAPH.LEFT
    for c, colonna in enumerate(t.columns):
        colonna.width = Pt(32 if c % 2 == 0 else 20)


def su_piu_righe(elenco):
    doc = docx.Document()
    stile(doc, "Titolo documento", 16, space_before=0, space_after=14)
    stile(doc, "Domanda", 8, True, allineamento=WD_ALIGN_PARAGRAPH.JUSTIFY, left_indent=0,
          space_before=6, space_after=1)
    stile(doc, "Risposta", 8, allineamento=WD_ALIGN_PARAGRAPH.LEFT, left_indent=24,
          first_line_indent=-11.5, space_before=0, space_after=1)
    stile(doc, "Griglia domanda", 8, allineamento=WD_ALIGN_PARAGRAPH.LEFT)
    stile(doc, "Griglia risposta", 8, corsivo=True, allineamento=WD_ALIGN_PARAGRAPH.LEFT)
    pagina(doc)
    for i, q in enumerate(elenco, 1):
        doc.add_paragraph(f"{i}. {q['testo']}", style="Domanda")
        for k, r in enumerate(q["risposte"]):
            doc.add_paragraph(f"{chr(ord('A') + k)}) {r}", style="Risposta")
    griglia(doc, elenco)
    uscita = io.BytesIO()
    doc.save(uscita)
    return uscita.getvalue()


def su_piu_colonne(elenco):
    doc = docx.Document()
    stile(doc, "Titolo documento", 16, space_before=0, space_after=14)
    stile(doc, "HeaderTab", 10, True, allineamento=WD_ALIGN_PARAGRAPH.CENTER)
    stile(doc, "NumeroDom", 8, allineamento=WD_ALIGN_PARAGRAPH.LEFT)
    stile(doc, "Domanda", 8, allineamento=WD_ALIGN_PARAGRAPH.LEFT)
    stile(doc, "Risposta", 8, corsivo=True, allineamento=WD_ALIGN_PARAGRAPH.LEFT)
    stile(doc, "Griglia domanda", 8, allineamento=WD_ALIGN_PARAGRAPH.LEFT)
    stile(doc, "Griglia risposta", 8, corsivo=True, allineamento=WD_ALIGN_PARAGRAPH.LEFT)
    pagina(doc)
    t = doc.add_table(rows=len(elenco) + 1, cols=2 + RISPOSTE)
    t.style = "Table Grid"
    t.autofit = True
    margini(t, 0.1, 0.12)
    righe_intere(t)
    stili = ["NumeroDom", "Domanda"] + ["Risposta"] * RISPOSTE
    intestazione = ["N.", "Domanda"] + [chr(ord("A") + k) for k in range(RISPOSTE)]
    colonne = 2 + RISPOSTE
    tutte = t._cells
    for r in range(len(elenco) + 1):
        if r == 0:
            testi, stili_riga = intestazione, ["HeaderTab"] * len(intestazione)
        else:
            q = elenco[r - 1]
            testi, stili_riga = [str(r), q["testo"]] + q["risposte"], stili
        for cella, testo, nome in zip(tutte[r * colonne:(r + 1) * colonne], testi, stili_riga):
            p = cella.paragraphs[0]
            p.text = testo
            p.style = nome
    griglia(doc, elenco)
    uscita = io.BytesIO()
    doc.save(uscita)
    return uscita.getvalue()


def migliore(funzione, elenco, volte):
    tempi = []
    for _ in range(volte):
        inizio = time.perf_counter()
        funzione(elenco)
        tempi.append(time.perf_counter() - inizio)
    return min(tempi) * 1000


def trova_bench(radice):
    candidati = glob.glob(os.path.join(radice, "build*", "bin", "bench_printer_documento"))
    return max(candidati, key=os.path.getmtime) if candidati else None


def tempi_nostri(bench, volte, cartella_docx=None):
    env = dict(os.environ)
    if cartella_docx:
        env["QUIVARO_BENCH_DOCX_DIR"] = cartella_docx
    uscita = subprocess.run(
        [bench, "--benchmark_filter=BM_Documento", "--benchmark_format=json",
         f"--benchmark_repetitions={volte}"],
        check=True, capture_output=True, text=True, env=env).stdout
    tempi = {}
    for b in json.loads(uscita)["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        nome = b["run_name"].split("/")[-1]
        unita = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        tempi[nome] = min(tempi.get(nome, float("inf")), b["real_time"] * unita)
    return tempi


def converti_libreoffice(documento, cartella, volte):
    profilo = "file://" + os.path.join(cartella, "profilo-lo")
    migliore_tempo = migliore_cpu = float("inf")
    for _ in range(volte):
        prima = resource.getrusage(resource.RUSAGE_CHILDREN)
        inizio = time.perf_counter()
        subprocess.run(["soffice", f"-env:UserInstallation={profilo}", "--headless",
                        "--convert-to", "pdf", "--outdir", cartella, documento],
                       check=True, capture_output=True)
        durata = time.perf_counter() - inizio
        dopo = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu = (dopo.ru_utime - prima.ru_utime) + (dopo.ru_stime - prima.ru_stime)
        migliore_tempo, migliore_cpu = min(migliore_tempo, durata), min(migliore_cpu, cpu)
    return migliore_tempo, migliore_cpu


def main():
    radice = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bench", default=trova_bench(radice))
    parser.add_argument("--ripetizioni", type=int, default=5)
    parser.add_argument("--libreoffice", action="store_true")
    args = parser.parse_args()
    if not args.bench or not os.path.exists(args.bench):
        sys.exit("bench_printer_documento non trovato: costruirlo (QUIVARO_BENCH=ON) o "
                 "indicarlo con --bench")

    random.seed(1)
    elenco = quesiti()
    python = {
        "righe_500": migliore(su_piu_righe, elenco, args.ripetizioni),
        "colonne_500": migliore(su_piu_colonne, elenco, args.ripetizioni),
    }
    cartella = tempfile.mkdtemp(prefix="quivaro-confronto-")
    try:
        nostri = tempi_nostri(args.bench, args.ripetizioni, cartella)
        print(f"{QUESITI} quesiti, migliore di {args.ripetizioni} prove")
        print(f"{'documento':<16}{'python-docx':>14}{'Stampario':>14}{'rapporto':>11}")
        for nome, etichetta in (("righe_500", "Su più righe"), ("colonne_500", "Su più colonne")):
            print(f"{etichetta:<16}{python[nome]:>11.1f} ms{nostri[nome]:>11.1f} ms"
                  f"{python[nome] / nostri[nome]:>10.1f}x")
        if args.libreoffice:
            if not shutil.which("soffice"):
                sys.exit("soffice non trovato")
            print("LibreOffice, conversione in PDF dei nostri documenti (migliore di 3):")
            for nome, etichetta in (("righe_500", "Su più righe"),
                                    ("colonne_500", "Su più colonne")):
                durata, cpu = converti_libreoffice(os.path.join(cartella, nome + ".docx"),
                                                   cartella, 3)
                print(f"{etichetta:<16}{durata:>8.2f} s (CPU {cpu:.2f} s)")
    finally:
        shutil.rmtree(cartella, ignore_errors=True)


if __name__ == "__main__":
    main()
