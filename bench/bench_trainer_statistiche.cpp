// The statistics window on a synthetic bank of 20,000 questions with its
// statistics file: loading the whole list, and sorting it by a column.
#include "ModEncoding.h"
#include "ModGlobal.h"
#include "ModelloStatistiche.h"
#include "ProgramFolder.h"
#include "cRecordBase.h"
#include "frmStatistiche.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kNumQuesiti = 20000;
constexpr int kNumArgomenti = 12;
const std::string kBanca = "bench_statistiche.dat";

// The one window every benchmark uses; main creates it once the bank exists and resets it before
// the application is destroyed.
std::unique_ptr<frmStatistiche> g_finestra;

// Italian-looking sentences of 60 to 200 characters, some with accents.
std::string Frase(std::mt19937& gen) {
    static const char* const parole[] = {
        "il",          "dirigente", "scolastico", "\xe8",           "tenuto",    "a",
        "comunicare",  "entro",     "trenta",     "giorni",         "la",        "propria",
        "attivit\xe0", "del",       "personale",  "amministrativo", "contabile", "secondo",
        "il",          "contratto", "collettivo", "nazionale",      "perch\xe9", "istituzione",
        "bilancio",    "programma", "annuale",    "vero",           "che",       "l'ufficio",
        "protocollo",  "registra"};
    std::uniform_int_distribution<int> parola(0, std::size(parole) - 1);
    std::uniform_int_distribution<int> lunghezza(60, 200);
    const std::size_t nLunghezza = static_cast<std::size_t>(lunghezza(gen));
    static const char* const inizi[] = {"Quale",         "Chi",          "Come",
                                        "\xc8 vero che", "Entro quando", "In quale caso"};
    std::uniform_int_distribution<int> inizio(0, std::size(inizi) - 1);
    // Starts from one of six openings and adds random words until the drawn length is reached, so
    // a text can run past it by one word plus the question mark.
    std::string s = inizi[inizio(gen)];
    while (s.size() < nLunghezza) {
        s += ' ';
        s += parole[parola(gen)];
    }
    return s + '?';
}

void PreparaBanca(const std::filesystem::path& cartella) {
    // A fixed seed gives the same bank and statistics on every run.
    std::mt19937 gen(20240);
    std::ofstream banca(cartella / kBanca, std::ios::binary);
    for (int a = 1; a <= kNumArgomenti; ++a) {
        banca << "AM:Argomento numero " << a << " della banca\r\n";
    }
    std::uniform_int_distribution<int> difficolta(1, 3);
    std::uniform_int_distribution<int> corretta(1, 4);
    for (int q = 1; q <= kNumQuesiti; ++q) {
        // Topics come in runs of about 1,667 questions, numbered 1 to 12; every 97th question gets
        // difficulty 9.
        const int nArgomento = (q - 1) * kNumArgomenti / kNumQuesiti + 1;
        const int nDifficolta = q % 97 == 0 ? 9 : difficolta(gen);
        banca << "QI:" << q << ',' << nArgomento << ',' << nDifficolta << ',' << corretta(gen)
              << "\r\n";
        banca << "QD:" << CodificaTesto(Frase(gen)) << "\r\n";
        for (int r = 1; r <= 4; ++r) {
            // All questions share the same four short answers, so only the question text varies in
            // length.
            banca << 'R' << r << ':' << CodificaTesto("risposta numero " + std::to_string(r))
                  << "\r\n";
        }
    }
    banca.close();

    cRecordBase statistiche;
    statistiche.CreateNew((cartella / (kBanca + ".rec")).string());
    std::uniform_int_distribution<int> conteggio(0, 40);
    for (int q = 1; q <= kNumQuesiti; ++q) {
        cRecordSpec r;
        // Right answers run from 0 to 40 and wrong ones from 0 to 10; views are at least their
        // sum, plus 0 to 5.
        r.nEsatte = conteggio(gen);
        r.nSbagliate = conteggio(gen) / 4;
        r.nVisualizzate = r.nEsatte + r.nSbagliate + conteggio(gen) / 8;
        // 2 above five wrong answers, 1 for one to five, 0 for none: 7 wrong gives 2, 3 wrong
        // gives 1.
        r.bnUltimoEsito = r.nSbagliate > 5 ? 2 : (r.nSbagliate > 0 ? 1 : 0);
        statistiche.WriteRecord(q, r);
    }
}

QTreeView* Elenco() {
    // Looks the list up by object name; findChild returns null when the window has no such view.
    return g_finestra->findChild<QTreeView*>(QStringLiteral("lvDomande"));
}

// The whole load of the list: statistics file, bank, rows, one sort.
void BM_CaricaElenco(benchmark::State& state) {
    for (auto _ : state) {
        g_finestra->CaricaElenco();
        // Runs the work the load queued on the event loop, inside the timed part.
        QCoreApplication::processEvents();
    }
    // Rows left by the last load.
    state.counters["righe"] = g_finestra->Modello().rowCount();
}
BENCHMARK(BM_CaricaElenco)->Unit(benchmark::kMillisecond);

// A header click on a loaded list: each iteration sorts by the column in the
// order opposite to the last one.
void BM_Riordina(benchmark::State& state) {
    const int nColonna = static_cast<int>(state.range(0));
    QTreeView* pElenco = Elenco();
    bool bCrescente = false;
    for (auto _ : state) {
        // Flips before sorting, so the first iteration sorts ascending and each later one reverses
        // the previous order, as repeated header clicks do.
        bCrescente = !bCrescente;
        pElenco->sortByColumn(nColonna, bCrescente ? Qt::AscendingOrder : Qt::DescendingOrder);
        QCoreApplication::processEvents();
    }
}
// One run for each of five columns.
BENCHMARK(BM_Riordina)
    ->Arg(kColCodice)
    ->Arg(kColArgomento)
    ->Arg(kColTesto)
    ->Arg(kColSbagliate)
    ->Arg(kColErrata)
    ->Unit(benchmark::kMillisecond);

// The first sort by the question text after a load, which also builds the
// collation keys of the texts.
void BM_PrimoOrdinamentoTesto(benchmark::State& state) {
    QTreeView* pElenco = Elenco();
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed: the list goes back to the code column and is loaded again, so the timed text
        // sort is the first on that column since the load.
        pElenco->sortByColumn(kColCodice, Qt::AscendingOrder);
        g_finestra->CaricaElenco();
        state.ResumeTiming();
        pElenco->sortByColumn(kColTesto, Qt::AscendingOrder);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PrimoOrdinamentoTesto)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Offscreen by default, so the benchmark runs without a display; a platform that is already
    // set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The folder and the bank are removed when cartella goes out of scope at the end of main.
    QTemporaryDir cartella;
    if (!cartella.isValid()) {
        return EXIT_FAILURE;
    }
    const std::filesystem::path percorso = cartella.path().toStdString();
    PreparaBanca(percorso);
    SetProgramFolder(percorso);
    ModGlobal::sFileBanca = QString::fromStdString(kBanca);
    ModGlobal::nArgomento = 0;
    ModGlobal::sArgomento = QStringLiteral("TUTTI GLI ARGOMENTI");

    // Shown as a user sees it; the first load runs behind the progress window.
    g_finestra = std::make_unique<frmStatistiche>();
    g_finestra->show();
    // Waits until the first load, behind the progress window, fills the list, so every benchmark
    // starts from a loaded window.
    while (g_finestra->Modello().rowCount() == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return EXIT_FAILURE;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window is destroyed here, while the QApplication still exists, and not with the global
    // after main returns.
    g_finestra.reset();
    return EXIT_SUCCESS;
}
