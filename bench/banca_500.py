#!/usr/bin/python3
"""A clear bank of 600 questions made from a bundled bank's questions, and a
session file of its first 500, for the print wizard's batch mode.

    banca_500.py SOURCE.txt CLEAR_BANK.txt SESSION.test
"""
import sys

QUESITI = 600
NEL_TEST = 500


def main(sorgente, banca, sessione):
    with open(sorgente, encoding="utf-8") as f:
        righe = f.read().splitlines()
    argomenti = [r for r in righe if r.startswith("AM:")]
    quesiti = []  # each a list of lines, "QI:" first
    for r in righe:
        if r.startswith("QI:"):
            quesiti.append([r])
        elif quesiti and r[:3] in ("QD:", "NO:", "R1:", "R2:", "R3:", "R4:", "R5:"):
            quesiti[-1].append(r)
    corrette = []
    uscita = list(argomenti)
    for n in range(QUESITI):
        origine = quesiti[n % len(quesiti)]
        campi = origine[0][3:].split(",")
        campi[0] = str(n + 1)
        corrette.append(campi[3])
        uscita.append("QI:" + ",".join(campi))
        uscita.extend(origine[1:])
    with open(banca, "w", encoding="utf-8", newline="\r\n") as f:
        f.write("\n".join(uscita) + "\n")

    codici = "".join(f"{n};" for n in range(1, NEL_TEST + 1))
    testo = [
        "quivaronet ATA3 SaveFile",
        "01/01/2025 10:00:00|0|bench500.dat|0|500|False|True|0|0|1",
        "0",
        codici,
        "0" * NEL_TEST,
        "".join(corrette[:NEL_TEST]),
    ]
    with open(sessione, "w", encoding="cp1252", newline="\r\n") as f:
        f.write("\n".join(testo) + "\n")


if __name__ == "__main__":
    main(*sys.argv[1:4])
