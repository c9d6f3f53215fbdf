// The values the set-up screen reads back from the settings store, and the
// time limit typed into its boxes: any text in any of them must give a usable
// screen, a clear message or a test, never a crash.
#include "AmbienteFuzz.h"
#include "Conversioni.h"
#include "Finestre.h"
#include "Impostazioni.h"
#include "ModGlobal.h"
#include "frmStart.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

const QString kBanca = QStringLiteral("ata3_aa.dat");
// The stored keys, then the two time boxes.
const char* const kCampi[] = {"Argomento",    "Ordine",    "Numero", "IDIniziale", "DontMixAnswers",
                              "RecordErrors", "LowerCase", "Area",   nullptr,      nullptr};

frmStart* Schermata() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* s = qobject_cast<frmStart*>(w); s && s->isVisible()) {
            return s;
        }
    }
    return nullptr;
}

// The conversions behind every value, on the raw text.
void Converti(const QString& s) {
    if (const auto d = LeggiNumero(s)) {
        (void)ArrotondaLong(*d);
    }
    (void)LeggiLong(s);
    (void)LeggiBooleano(s);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Avvia(argc, argv);
    // Topics but no question: a test that passes every check ends with the
    // message of an empty result, without a quiz window.
    fuzz::ScriviFile(fuzz::Cartella() / kBanca.toStdString(),
                     "AM:Diritto\r\nAM:Informatica\r\nAM:Contabilit\xe0\r\n");
    ModGlobal::RegistraConcorsi();
    ModGlobal::sFileBanca = kBanca;
    ModGlobal::sFileConcorso = kBanca;
    ModGlobal::sTitoloConcorso = QStringLiteral("ATA - Assistenti Amministrativi");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pDati, std::size_t nDati) {
    // Fields separated by line feeds, in Windows-1252 as a user could type them.
    std::string_view sResto(reinterpret_cast<const char*>(pDati), nDati);
    QString valori[std::size(kCampi)];
    for (std::size_t k = 0; k < std::size(kCampi) && !sResto.empty(); ++k) {
        const std::size_t nFine = sResto.find('\n');
        const std::string_view sCampo = sResto.substr(0, nFine);
        valori[k] = QString::fromLatin1(sCampo.data(), static_cast<qsizetype>(sCampo.size()));
        sResto = nFine == std::string_view::npos ? std::string_view() : sResto.substr(nFine + 1);
    }
    for (std::size_t k = 0; k < std::size(kCampi); ++k) {
        Converti(valori[k]);
        if (kCampi[k]) {
            SaveSetting(QString::fromLatin1(kCampi[k]), valori[k]);
        }
    }

    MostraFrmStart();
    frmStart* s = Schermata();
    if (!s) {
        __builtin_trap();
    }
    // What was read back is a choice the screen offers.
    if (s->cbOrdine->currentIndex() < -1 || s->cbOrdine->currentIndex() >= s->cbOrdine->count() ||
        s->lstArgomenti->currentRow() >= s->lstArgomenti->count()) {
        __builtin_trap();
    }
    s->ckAbilitaTempo->setChecked(true);
    s->txtOre->setText(valori[8]);
    s->txtMin->setText(valori[9]);
    s->AvviaTest(false);
    fuzz::EliminaFinestre();
    ModGlobal::nOre = 0;
    ModGlobal::nMinuti = 0;
    return 0;
}
