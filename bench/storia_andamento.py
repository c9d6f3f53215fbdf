#!/usr/bin/python3
"""A realistic activity log of a candidate who trains on a bank for some weeks,
for looking at the window "Andamento": a few tests on most days, better
results as the days go by, weaker and stronger topics, an exam simulation
now and then, a few days off, and the first days in the older short date form.

    storia_andamento.py SOURCE.txt LOG [--giorni 60] [--fine AAAA-MM-GG] [--seme 1]

SOURCE is a clear bank (UTF-8, as under banks/); the log is written in
Windows-1252 with CR LF, as the trainer writes it.
"""
import argparse
import datetime
import random


def leggi_banca(percorso):
    argomenti = 0
    quesiti = []  # (code, topic, annulled)
    with open(percorso, encoding="utf-8") as f:
        for r in f.read().splitlines():
            if r.startswith("AM:"):
                argomenti += 1
            elif r.startswith("QI:"):
                campi = r[3:].split(",")
                quesiti.append((len(quesiti) + 1, int(campi[1]), campi[2].strip() == "9"))
    return argomenti, quesiti


def data_ora(t, breve):
    return t.strftime("%d/%m/%y %H:%M:%S" if breve else "%d/%m/%Y %H:%M:%S")


def main():
    a = argparse.ArgumentParser()
    a.add_argument("sorgente")
    a.add_argument("log")
    a.add_argument("--giorni", type=int, default=60)
    a.add_argument("--fine", default=datetime.date.today().isoformat())
    a.add_argument("--seme", type=int, default=1)
    op = a.parse_args()
    rnd = random.Random(op.seme)
    n_argomenti, quesiti = leggi_banca(op.sorgente)
    validi = [q for q in quesiti if not q[2]]
    per_argomento = {t: [q for q in validi if q[1] == t] for t in range(1, n_argomenti + 1)}
    # Some topics come easier than others; all improve with practice.
    base = {t: rnd.uniform(0.35, 0.7) for t in per_argomento}
    fine = datetime.date.fromisoformat(op.fine)
    righe = []
    for g in range(op.giorni):
        giorno = fine - datetime.timedelta(days=op.giorni - 1 - g)
        if rnd.random() < 0.18:
            continue  # a day off
        breve = g < 7
        t = datetime.datetime.combine(giorno, datetime.time(rnd.randint(8, 20), rnd.randint(0, 59)))
        for _ in range(rnd.choice((1, 1, 2, 3))):
            ordine = rnd.choice((0, 0, 1, 2, 4)) if rnd.random() > 0.12 else 5
            argomento = 0 if ordine == 5 or rnd.random() < 0.3 else rnd.randint(1, n_argomenti)
            numero = 60 if ordine == 5 else rnd.choice((30, 30, 60))
            righe.append("DOM:%s|%d|ata3_aa.dat|%d|%d|False|True|0|0|1"
                         % (data_ora(t, breve), argomento, ordine, numero))
            insieme = validi if argomento == 0 else per_argomento[argomento] or validi
            fatti = rnd.randint(numero // 2, numero) if rnd.random() < 0.2 else numero
            for _ in range(fatti):
                q = rnd.choice(insieme)
                t += datetime.timedelta(seconds=rnd.randint(12, 70))
                p = min(0.97, base[q[1]] + 0.35 * g / max(1, op.giorni))
                righe.append("DOM:%s|%d|%d" % (data_ora(t, breve), q[0], rnd.random() < p))
            t += datetime.timedelta(minutes=rnd.randint(5, 90))
    with open(op.log, "wb") as f:
        f.write("".join(r + "\r\n" for r in righe).encode("cp1252"))


if __name__ == "__main__":
    main()
