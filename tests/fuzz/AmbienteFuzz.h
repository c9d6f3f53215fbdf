#pragma once
// What the window-side fuzz targets share: a private temporary folder that is
// the program folder, the settings store and the temporary folder; a small
// scrambled bank in it; an offscreen application; and a desktop whose message
// boxes and dialogs answer at once with their default.
#include "ModEncoding.h"
#include "Piattaforma.h"
#include "ProgramFolder.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

class PiattaformaMuta final : public IPiattaforma {
public:
    int nMessaggi = 0;
    eRisposta MsgBox(QWidget*, const QString&, eBottoni, eIcona, const QString&,
                     eRisposta ePredefinito) override {
        ++nMessaggi;
        return ePredefinito;
    }
    QString FileDaAprire(QWidget*, const RichiestaFile&) override { return {}; }
    QString FileDaSalvare(QWidget*, const RichiestaFile&) override { return {}; }
    bool AvviaProgramma(const QString&, const QStringList&) override { return false; }
    bool ApriDocumento(const QString&) override { return false; }
    bool ApriCartella(const QString&) override { return false; }
};

inline std::filesystem::path& Cartella() {
    static std::filesystem::path cartella;
    return cartella;
}

inline void ScriviFile(const std::filesystem::path& p, std::string_view sDati) {
    if (std::FILE* f = std::fopen(p.c_str(), "wb")) {
        std::fwrite(sDati.data(), 1, sDati.size(), f);
        std::fclose(f);
    }
}

inline std::string LeggiFile(const std::filesystem::path& p) {
    std::string s;
    if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
        char buf[4096];
        std::size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
            s.append(buf, n);
        }
        std::fclose(f);
    }
    return s;
}

// Twelve questions in three topics (codes 1-12, official numbers 101-112);
// code 5 is annulled, code 9 has a note, every correct answer is B.
inline std::string BancaPiccola() {
    std::string s = "AM:Diritto\r\nAM:Informatica\r\nAM:Contabilit\xe0\r\n";
    for (int i = 1; i <= 12; ++i) {
        s += "QI:" + std::to_string(100 + i) + "," + std::to_string((i - 1) / 4 + 1) + "," +
             (i == 5 ? "9" : std::to_string(i % 3 + 1)) + ",2\r\n";
        s += "QD:" + CodificaTesto("Domanda numero " + std::to_string(i) + "?") + "\r\n";
        if (i == 9) {
            s += "NO:" + CodificaTesto("Una nota") + "\r\n";
        }
        for (int k = 1; k <= 4; ++k) {
            s += "R" + std::to_string(k) + ":" + CodificaTesto("Risposta " + std::to_string(k)) +
                 "\r\n";
        }
    }
    return s;
}

// The private folder (program folder, settings, temporary files), removed
// at exit; the environment points the programs' folders into it. In memory
// when the system offers it: the settings store flushes every write to disk.
inline void PreparaCartella() {
    std::string sModello = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    sModello += "/quivaro-fuzz-XXXXXX";
    char* modello = sModello.data();
    if (::mkdtemp(modello) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    Cartella() = modello;
    for (const char* sSotto : {"config", "runtime", "tmp"}) {
        std::filesystem::create_directories(Cartella() / sSotto);
    }
    std::filesystem::permissions(Cartella() / "runtime", std::filesystem::perms::owner_all);
    ::setenv("XDG_CONFIG_HOME", (Cartella() / "config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (Cartella() / "runtime").c_str(), 1);
    ::setenv("TMPDIR", (Cartella() / "tmp").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    SetProgramFolder(Cartella());
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(Cartella(), ec);
    });
}

// The offscreen application and the silent desktop, once per process.
inline PiattaformaMuta& Avvia(int* argc, char*** argv) {
    static PiattaformaMuta piattaforma;
    PreparaCartella();
    static QApplication* app = new QApplication(*argc, *argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ImpostaPiattaforma(&piattaforma);
    (void)app;
    return piattaforma;
}

// Deletes every top-level window, closed or not.
inline void EliminaFinestre() {
    for (int nGiro = 0; nGiro < 3; ++nGiro) {
        const QWidgetList elenco = QApplication::topLevelWidgets();
        if (elenco.isEmpty()) {
            break;
        }
        // Deleting a window deletes the dialogs it owns.
        QList<QPointer<QWidget>> finestre;
        for (QWidget* w : elenco) {
            finestre.append(w);
        }
        for (const QPointer<QWidget>& w : finestre) {
            if (w && !w->parentWidget()) {
                delete w.data();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace fuzz
