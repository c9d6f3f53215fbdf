#!/usr/bin/python3
"""The set-up screen with large text on small screens, read through AT-SPI.

For each screen size, on a private X display with openbox, the trainer runs
with QT_SCALE_FACTOR=2; after the competition choice, the set-up screen's
window and each control the Tab key reaches must lie on the screen by the
extents AT-SPI reports (Qt gives them in device-independent pixels, so the
screen is its size divided by the scale), and every button of the screen,
the topic list and the two drop-down lists must be among them.

Usage: impostazione_grande.py TRAINER BANK_TOOL WORK_FOLDER
Exit 0 when every control was on the screen, 1 on a fault, 77 (skipped) when
a program it needs is missing, except under CI=true, where that fails too.
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lettore_schermo as ls  # noqa: E402

SCALA = 2
SCHERMI = [(1366, 768), (1280, 1024)]
BOTTONI = ["> INIZIA NUOVO TEST <", "Stampa nuovo test", "Andamento",
           "Carica un test in sospeso", "Visualizza statistiche", "Esci"]


def dentro(estensione, larghezza, altezza):
    x, y, w, h = estensione
    return x >= 0 and y >= 0 and w > 0 and h > 0 and x + w <= larghezza and y + h <= altezza


def a_fuoco(pyatspi, p):
    """The control that has the keyboard: a list keeps the focused mark on
    its current item after the focus has left it, so an item counts only
    when nothing else is focused, and then as its list."""
    finestra = p.finestra_attiva()
    if finestra is None:
        return None
    trovati = []
    da_vedere = [finestra]
    while da_vedere:
        o = da_vedere.pop()
        stato = o.getState()
        if stato.contains(pyatspi.STATE_FOCUSED):
            trovati.append(o)
        if not stato.contains(pyatspi.STATE_SHOWING) and o is not finestra:
            continue
        for i in range(o.childCount):
            figlio = o.getChildAtIndex(i)
            if figlio is not None:
                da_vedere.append(figlio)
    for o in trovati:
        if o.getRoleName() != "list item":
            return o
    return trovati[0].parent if trovati else None


def controlla_schermo(pyatspi, allenatore, strumento, cartella, schermo):
    larghezza, altezza = schermo
    visibile = (larghezza // SCALA, altezza // SCALA)
    processi = []
    try:
        display = ls.avvia_display(processi, "%dx%d" % schermo)
        programma = ls.prepara_banca(strumento, cartella)
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QUIVARO_PROGRAM_DIR=programma,
                   QT_SCALE_FACTOR=str(SCALA), ASAN_OPTIONS="detect_leaks=0")
        for nome in ("runtime", "config", "dati", "tmp"):
            os.makedirs(os.path.join(cartella, nome), mode=0o700, exist_ok=True)
        env.update(XDG_RUNTIME_DIR=os.path.join(cartella, "runtime"),
                   XDG_CONFIG_HOME=os.path.join(cartella, "config"),
                   XDG_DATA_HOME=os.path.join(cartella, "dati"),
                   TMPDIR=os.path.join(cartella, "tmp"))
        os.environ["DISPLAY"] = display
        app = subprocess.Popen([allenatore], env=env)
        processi.append(app)
        p = ls.Percorso(pyatspi, app, display)
        p.attendi("la scelta del concorso", lambda: (p.finestra_attiva() or None) and
                  p.finestra_attiva().name == "Selezione del concorso")
        p.tasto("Down", "Return")

        def schermata():
            f = p.finestra_attiva()
            return f if f is not None and f.name.startswith("Quivaronet - ") and \
                f.getRoleName() == "frame" else None
        f = p.attendi("la schermata di impostazione", schermata)
        time.sleep(0.5)  # placed by the window manager
        estensione = tuple(f.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
        if not dentro(estensione, *visibile):
            ls.fallisci("%dx%d: la finestra %r esce dallo schermo (%dx%d)"
                        % (larghezza, altezza, estensione, *visibile))

        visti = []
        primo = None
        for _ in range(40):
            o = p.attendi("un controllo a fuoco", lambda: a_fuoco(pyatspi, p))
            chiave = (o.name, o.getRoleName())
            if chiave == primo:
                break
            primo = primo or chiave
            e = tuple(o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
            if not dentro(e, *visibile) or not o.getState().contains(pyatspi.STATE_SHOWING):
                ls.fallisci("%dx%d: %s fuori dallo schermo (%dx%d): %r"
                            % (larghezza, altezza, p.descrivi(o), *visibile, e))
            visti.append(chiave)
            p.tasto("Tab")
            # A loaded machine may take a while to move the focus: wait for
            # it to leave this control before reading the next one.
            fine = time.time() + 5
            while time.time() < fine:
                time.sleep(0.2)
                try:
                    dopo = a_fuoco(pyatspi, p)
                    if dopo is not None and (dopo.name, dopo.getRoleName()) != chiave:
                        break
                except Exception:  # an object gone while read
                    pass
        nomi = [n for n, _ in visti]
        ruoli = [r for _, r in visti]
        mancanti = [b for b in BOTTONI if b not in nomi]
        if mancanti or ruoli.count("combo box") < 2 or "list" not in ruoli:
            ls.fallisci("%dx%d: il Tab non raggiunge tutti i controlli: %r"
                        % (larghezza, altezza, visti))
        print("%dx%d a scala %d: %d controlli sullo schermo"
              % (larghezza, altezza, SCALA, len(visti)), flush=True)
        if os.environ.get("QUIVARO_SCREENSHOT"):
            subprocess.run(["import", "-window", "root",
                            "%s-%dx%d.png" % (os.environ["QUIVARO_SCREENSHOT"], *schermo)],
                           env=env, check=False)
    finally:
        for pr in reversed(processi):
            ls.ferma(pr)


def main():
    ls.in_sessione_dbus()
    try:
        import pyatspi
    except ImportError:
        ls.esci_senza("python3-pyatspi non installato")
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        ls.esci_senza("at-spi2-core non installato")
    allenatore, strumento, cartella = sys.argv[1:4]
    for schermo in SCHERMI:
        sotto = os.path.join(cartella, "%dx%d" % schermo)
        shutil.rmtree(sotto, ignore_errors=True)
        os.makedirs(sotto)
        controlla_schermo(pyatspi, allenatore, strumento, sotto, schermo)
    print("PASS: la schermata di impostazione sta sullo schermo a scala %d" % SCALA, flush=True)


if __name__ == "__main__":
    main()
