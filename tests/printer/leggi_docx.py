#!/usr/bin/python3
"""Reads a .docx with python-docx and prints, as JSON, what the tests check:
the body in order (paragraphs and tables), the paragraph styles, the
document properties, the page setup and the proofing marks."""
import json
import sys
import zipfile

import docx
from docx.enum.style import WD_STYLE_TYPE
from docx.enum.text import WD_LINE_SPACING
from docx.oxml.ns import qn
from docx.table import Table
from docx.text.paragraph import Paragraph

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def punti(lunghezza):
    return None if lunghezza is None else round(lunghezza.pt, 2)


def cm(lunghezza):
    return None if lunghezza is None else round(lunghezza.cm, 3)


def allineamento(valore):
    return None if valore is None else int(valore)


def mezzi_punti_segno(p):
    """The size of the paragraph mark, in points, when the paragraph sets it."""
    sz = p._p.find(W + "pPr/" + W + "rPr/" + W + "sz")
    return None if sz is None else int(sz.get(qn("w:val"))) / 2


def paragrafo(p):
    interruzione = any(
        br.get(qn("w:type")) == "page" for br in p._p.iter(W + "br"))
    return {
        "tipo": "p",
        "stile": p.style.name,
        "testo": p.text,
        "interruzione": interruzione,
        "allineamento": allineamento(p.paragraph_format.alignment),
        "tieni_successivo": bool(p.paragraph_format.keep_with_next),
        "tieni_righe": bool(p.paragraph_format.keep_together),
        "inizia_pagina": bool(p.paragraph_format.page_break_before),
        "interlinea_esatta": punti(p.paragraph_format.line_spacing)
        if p.paragraph_format.line_spacing_rule == WD_LINE_SPACING.EXACTLY else None,
        "punti_segno": mezzi_punti_segno(p),
    }


def piede(sezione):
    """The footer's text with its fields' shown values, the fields' codes,
    its alignment and the font of its runs."""
    paragrafi = sezione.footer.paragraphs
    if sezione.footer.is_linked_to_previous or not paragrafi:
        return None
    p = paragrafi[0]
    testo = "".join(t.text or "" for t in p._p.iter(W + "t"))
    campi = [f.get(qn("w:instr")).strip() for f in p._p.iter(W + "fldSimple")]
    rpr = next(p._p.iter(W + "rPr"), None)
    font = size = None
    if rpr is not None:
        rfonts = rpr.find(W + "rFonts")
        font = None if rfonts is None else rfonts.get(qn("w:ascii"))
        sz = rpr.find(W + "sz")
        mezzi = None if sz is None else int(sz.get(qn("w:val")))
        size = None if mezzi is None else (mezzi // 2 if mezzi % 2 == 0 else mezzi / 2)
    return {"testo": testo, "campi": campi,
            "allineamento": allineamento(p.paragraph_format.alignment),
            "font": font, "size": size}


def tabella(t):
    tblPr = t._tbl.tblPr
    bordi = {}
    cornice = tblPr.find(W + "tblBorders")
    if cornice is not None:
        for b in cornice:
            bordi[b.tag.replace(W, "")] = {
                "val": b.get(qn("w:val")),
                "sz": b.get(qn("w:sz")),
                "color": b.get(qn("w:color")),
            }
    margini = {}
    mar = tblPr.find(W + "tblCellMar")
    if mar is not None:
        for m in mar:
            margini[m.tag.replace(W, "")] = int(m.get(qn("w:w")))
    layout = tblPr.find(W + "tblLayout")
    righe = []
    non_spezzabili = []
    intestazioni = []
    celle_unite = []  # per row, the columns its first cell spans
    for tr in t._tbl.tr_lst:
        trPr = tr.trPr
        non_spezzabili.append(trPr is not None and trPr.find(W + "cantSplit") is not None)
        intestazioni.append(trPr is not None and trPr.find(W + "tblHeader") is not None)
        tc = tr.find(W + "tc")
        span = None if tc is None else tc.find(W + "tcPr/" + W + "gridSpan")
        celle_unite.append(1 if span is None else int(span.get(qn("w:val"))))
    for r in t.rows:
        righe.append([{
            "testo": c.text,
            "stile": c.paragraphs[0].style.name,
            "allineamento": allineamento(c.paragraphs[0].paragraph_format.alignment),
        } for c in r.cells])
    return {
        "tipo": "tbl",
        "righe": righe,
        "colonne": [int(g.get(qn("w:w"))) for g in t._tbl.tblGrid.iter(W + "gridCol")],
        "bordi": bordi,
        "margini": margini,
        "layout": None if layout is None else layout.get(qn("w:type")),
        "non_spezzabili": non_spezzabili,
        "intestazioni": intestazioni,
        "celle_unite": celle_unite,
    }


def stile(s):
    f = s.font
    pf = s.paragraph_format
    return {
        "font": f.name,
        "size": punti(f.size),
        "bold": f.bold,
        "italic": f.italic,
        "allineamento": allineamento(pf.alignment),
        "rientro_sinistro": punti(pf.left_indent),
        "prima_riga": punti(pf.first_line_indent),
        "spazio_prima": punti(pf.space_before),
        "spazio_dopo": punti(pf.space_after),
        "successivo": s.next_paragraph_style.name if s.next_paragraph_style is not None else None,
    }


def main(percorso):
    d = docx.Document(percorso)
    corpo = []
    for elemento in d.element.body.iterchildren():
        if elemento.tag == W + "p":
            corpo.append(paragrafo(Paragraph(elemento, d)))
        elif elemento.tag == W + "tbl":
            corpo.append(tabella(Table(elemento, d)))
    stili = {s.name: stile(s) for s in d.styles if s.type == WD_STYLE_TYPE.PARAGRAPH}
    sez = d.sections[0]
    with zipfile.ZipFile(percorso) as z:
        impostazioni = z.read("word/settings.xml").decode("utf-8")
    cp = d.core_properties
    print(json.dumps({
        "corpo": corpo,
        "stili": stili,
        "proprieta": {"subject": cp.subject, "author": cp.author, "comments": cp.comments},
        "pagina": {
            "larghezza": cm(sez.page_width), "altezza": cm(sez.page_height),
            "sopra": cm(sez.top_margin), "sotto": cm(sez.bottom_margin),
            "sinistra": cm(sez.left_margin), "destra": cm(sez.right_margin),
            "intestazione": cm(sez.header_distance), "pie": cm(sez.footer_distance),
            "rilegatura": cm(sez.gutter), "orientamento": int(sez.orientation),
            "inizio": int(sez.start_type),
        },
        "piede": piede(sez),
        "nascondi_ortografia": "<w:hideSpellingErrors/>" in impostazioni,
        "nascondi_grammatica": "<w:hideGrammaticalErrors/>" in impostazioni,
        "a_capo_non_giustificato": "<w:doNotExpandShiftReturn/>" in impostazioni,
    }, ensure_ascii=False))


if __name__ == "__main__":
    main(sys.argv[1])
