#!/usr/bin/python3
"""A three-question test taken by keys alone, read through AT-SPI as a screen
reader reads it.

On a private X display with openbox and its own session and accessibility
buses, the trainer is started with Qt's AT-SPI bridge on. The keys go in with
xdotool; after each step the focused object and the active window are read
through pyatspi: the competition choice, the set-up screen's start button,
each question (the focused answer A must carry the question's text and be
labelled by it, which a screen reader says before the answer) and each
answer message ("Risposta esatta!" or "Risposta errata!"), the end of the
test and the set-up screen again.

Usage: lettore_schermo.py TRAINER BANK_TOOL WORK_FOLDER
Exit 0 when every step was read as expected, 1 on a fault, 77 (skipped) when
a program it needs is missing, except under CI=true, where that fails too.
"""
import os
import select
import shutil
import signal
import subprocess
import sys
import time

SALTATO = 77
ATTESA = 30.0

QUESITI = [
    ("Quale organo approva il programma annuale della scuola?",
     ["Il Consiglio d'istituto", "Il DSGA", "Il collegio dei docenti", "La giunta"], 1),
    ("Entro quale termine si approva il conto consuntivo?",
     ["Il 30 aprile", "Il 31 dicembre", "Il 15 marzo", "Il 30 giugno"], 1),
    ("Che cosa registra il protocollo informatico?",
     ["I documenti ricevuti e spediti", "Le presenze", "Le ferie", "I voti"], 1),
]


def esci_senza(motivo):
    """A missing program skips the test, except under CI, whose set-up installs it."""
    if os.environ.get("CI") == "true":
        print("FAIL: " + motivo, flush=True)
        sys.exit(1)
    print("SKIP: " + motivo, flush=True)
    sys.exit(SALTATO)


def fallisci(motivo):
    print("FAIL: " + motivo, flush=True)
    raise SystemExit(1)


def in_sessione_dbus():
    """Runs again inside a session bus of its own, once."""
    if os.environ.get("QUIVARO_SESSIONE_DBUS") == "1":
        return
    if not shutil.which("dbus-run-session"):
        esci_senza("dbus-run-session non installato")
    env = dict(os.environ, QUIVARO_SESSIONE_DBUS="1")
    os.execvpe("dbus-run-session", ["dbus-run-session", "--", sys.executable] + sys.argv, env)


def proprieta_gestore(env):
    """The root window's window-manager property as xprop prints it, or None
    when the display does not answer."""
    r = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                       capture_output=True)
    return r.stdout if r.returncode == 0 else None


def gestore_attivo(env):
    """The window manager announces itself on the root window."""
    return b"window id" in (proprieta_gestore(env) or b"")


def avvia_display(processi, schermo="1280x1024"):
    """Xvfb picks a free display itself (-displayfd) and names it once it
    accepts clients; a number chosen beforehand may be taken meanwhile, or be
    held through the abstract socket by a server this /tmp cannot see."""
    for programma in ("Xvfb", "openbox", "xprop", "xdotool"):
        if not shutil.which(programma):
            esci_senza(programma + " non installato")
    server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", schermo + "x24",
                               "-nolisten", "tcp"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    processi.append(server)
    pronto, _, _ = select.select([server.stdout], [], [], ATTESA)
    numero = server.stdout.readline().strip() if pronto else b""
    if not numero.isdigit():
        fallisci("Xvfb non si avvia")
    env = dict(os.environ, DISPLAY=":" + numero.decode())
    inizio = time.time()
    while proprieta_gestore(env) is None:
        if time.time() - inizio > ATTESA or server.poll() is not None:
            fallisci("il display di Xvfb non risponde")
        time.sleep(0.05)
    # openbox gets a second and third try: on a loaded machine its first
    # connection has been seen to fail where the next one works.
    for _ in range(3):
        gestore = subprocess.Popen(["openbox"], env=env)
        processi.append(gestore)
        inizio = time.time()
        while not gestore_attivo(env):
            if time.time() - inizio > ATTESA or gestore.poll() is not None:
                break
            time.sleep(0.05)
        else:
            return env["DISPLAY"]
        ferma(gestore)
    fallisci("openbox non si avvia")


def ferma(p):
    if p.poll() is None:
        p.terminate()
        try:
            p.wait(5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


def prepara_banca(strumento, cartella):
    programma = os.path.join(cartella, "programma")
    os.makedirs(programma, exist_ok=True)
    righe = ["AM:Contabilità", "AM:Protocollo"]
    for i, (testo, risposte, corretta) in enumerate(QUESITI, start=1):
        righe.append("QI:%d,%d,1,%d" % (i, 1 if i < 3 else 2, corretta))
        righe.append("QD:" + testo)
        righe += ["R%d:%s" % (k, r) for k, r in enumerate(risposte, start=1)]
    chiara = os.path.join(cartella, "banca.txt")
    with open(chiara, "w", encoding="utf-8", newline="\r\n") as f:
        f.write("\n".join(righe) + "\n")
    for nome in ("ata3_aa.dat", "ata3_at.dat"):
        subprocess.run([strumento, "encode", "--utf8", chiara, os.path.join(programma, nome)],
                       check=True, stdout=subprocess.DEVNULL)
    return programma


def main():
    in_sessione_dbus()
    try:
        import pyatspi
    except ImportError:
        esci_senza("python3-pyatspi non installato")
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        esci_senza("at-spi2-core non installato")

    allenatore, strumento, cartella = sys.argv[1:4]
    shutil.rmtree(cartella, ignore_errors=True)
    os.makedirs(cartella)
    processi = []
    try:
        display = avvia_display(processi)
        programma = prepara_banca(strumento, cartella)
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QUIVARO_PROGRAM_DIR=programma,
                   ASAN_OPTIONS="detect_leaks=0")
        for nome in ("runtime", "config", "dati", "tmp"):
            os.makedirs(os.path.join(cartella, nome), mode=0o700, exist_ok=True)
        env.update(XDG_RUNTIME_DIR=os.path.join(cartella, "runtime"),
                   XDG_CONFIG_HOME=os.path.join(cartella, "config"),
                   XDG_DATA_HOME=os.path.join(cartella, "dati"),
                   TMPDIR=os.path.join(cartella, "tmp"))
        os.environ["DISPLAY"] = display
        app = subprocess.Popen([allenatore], env=env)
        processi.append(app)
        Percorso(pyatspi, app, display).esegui()
    finally:
        # Whatever failed, nothing started here may outlive the test: a
        # server left running keeps ctest waiting on its output until the
        # time limit.
        for p in reversed(processi):
            ferma(p)
    print("PASS: test di tre quesiti svolto con la tastiera e letto tramite AT-SPI", flush=True)


class Percorso:
    def __init__(self, pyatspi, app, display):
        self.a = pyatspi
        self.processo = app
        self.display = display
        self.app = None

    def tasto(self, *tasti):
        subprocess.run(["xdotool", "key", "--clearmodifiers"] + list(tasti),
                       env=dict(os.environ, DISPLAY=self.display), check=True)

    def attendi(self, cosa, controllo):
        inizio = time.time()
        ultimo = None
        while time.time() - inizio < ATTESA:
            if self.processo.poll() is not None:
                fallisci("il programma è terminato mentre si attendeva " + cosa)
            try:
                ultimo = controllo()
            except Exception:  # an object gone while read
                ultimo = None
            if ultimo:
                return ultimo
            time.sleep(0.1)
        fallisci("non letto: %s (a fuoco: %s)" % (cosa, self.descrivi(self.a_fuoco())))

    def applicazione(self):
        if self.app is None:
            desktop = self.a.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                figlio = desktop.getChildAtIndex(i)
                if figlio is not None and figlio.name == "Quivaro_ATA":
                    self.app = figlio
        return self.app

    def finestra_attiva(self):
        app = self.applicazione()
        if app is None:
            return None
        for i in range(app.childCount):
            f = app.getChildAtIndex(i)
            if f is not None and f.getState().contains(self.a.STATE_ACTIVE):
                return f
        return None

    def a_fuoco(self):
        finestra = self.finestra_attiva()
        if finestra is None:
            return None
        da_vedere = [finestra]
        while da_vedere:
            o = da_vedere.pop()
            stato = o.getState()
            if stato.contains(self.a.STATE_FOCUSED):
                return o
            if not stato.contains(self.a.STATE_SHOWING) and o is not finestra:
                continue
            for i in range(o.childCount):
                figlio = o.getChildAtIndex(i)
                if figlio is not None:
                    da_vedere.append(figlio)
        return None

    def etichetta(self, o):
        for r in o.getRelationSet():
            if r.getRelationType() == self.a.RELATION_LABELLED_BY:
                return " ".join(r.getTarget(i).name for i in range(r.getNTargets()))
        return ""

    def descrivi(self, o):
        if o is None:
            return "niente"
        return "%s [%s] %s" % (o.name, o.getRoleName(), o.description)

    def esegui(self):
        self.attendi("la scelta del concorso", lambda: (self.finestra_attiva() or None) and
                     self.finestra_attiva().name == "Selezione del concorso")
        print("letto: finestra " + self.finestra_attiva().name, flush=True)
        self.tasto("Down", "Return")

        def inizia():
            f = self.finestra_attiva()
            return f is not None and f.name.startswith("Quivaronet - ") and \
                f.getRoleName() == "frame"
        self.attendi("la schermata di impostazione come finestra", inizia)
        print("letto: finestra " + self.descrivi(self.finestra_attiva()), flush=True)
        for _ in range(20):
            o = self.attendi("un controllo a fuoco", self.a_fuoco)
            if o.name == "> INIZIA NUOVO TEST <":
                break
            self.tasto("Tab")
            time.sleep(0.2)
        else:
            fallisci("il Tab non arriva a \"> INIZIA NUOVO TEST <\"")
        print("letto: " + self.descrivi(o), flush=True)
        self.tasto("Return")

        testi = [q[0] for q in QUESITI]
        letti = set()
        for n in range(1, 4):
            def domanda():
                o = self.a_fuoco()
                if o is None or not o.name.startswith("A: "):
                    return None
                testo = o.name + " " + o.description
                for t in testi:
                    if t in testo and t not in letti and \
                            ("Quesito n.%d su 3" % n) in testo:
                        return (o, t)
                return None
            o, t = self.attendi("il quesito %d sulla risposta A" % n, domanda)
            letti.add(t)
            print("letto: " + self.descrivi(o), flush=True)
            # A reader says the caption that labels a button before its name.
            intestazione = self.etichetta(o)
            if t not in intestazione or ("Quesito n.%d su 3" % n) not in intestazione:
                fallisci("la risposta A non è etichettata dal quesito %d: %r" % (n, intestazione))
            print("letto prima: " + intestazione, flush=True)
            self.tasto("a")

            def esito():
                f = self.finestra_attiva()
                if f is None or f.getRoleName() != "dialog":
                    return None
                return f if f.name.startswith(("Risposta esatta!", "Risposta errata!")) else None
            f = self.attendi("il messaggio dell'esito", esito)
            print("letto: finestra " + self.descrivi(f), flush=True)
            self.tasto("Return")

        def fine():
            f = self.finestra_attiva()
            return f if f is not None and f.getRoleName() in ("dialog", "alert") and \
                f.name == "Quivaronet" else None
        f = self.attendi("il risultato del test", fine)
        print("letto: finestra " + self.descrivi(f), flush=True)
        self.tasto("Return")

        # Every answer was wrong: the list of mistakes follows, read from
        # its result; Escape closes it.
        def errori():
            f = self.finestra_attiva()
            return f if f is not None and f.name == "Risultato del test" else None
        f = self.attendi("l'elenco degli errori", errori)
        print("letto: finestra " + self.descrivi(f), flush=True)
        self.tasto("Escape")
        self.attendi("di nuovo la schermata di impostazione", inizia)
        print("letto: finestra " + self.descrivi(self.finestra_attiva()), flush=True)


if __name__ == "__main__":
    main()
