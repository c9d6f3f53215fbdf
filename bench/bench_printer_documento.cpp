// Building the document of a 500-question test in each layout, from loaded
// questions to the written .docx file.
//
// QUIVARO_BENCH_DOCX_DIR, when set, keeps the last documents there
// (righe_500.docx, colonne_500.docx) for other tools to open.
#include "../tests/printer/BancaStampa.h"
#include "CStampario.h"
#include "ProgramFolder.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

// Five hundred questions: the bank, the session and the check of the count loaded all rest on this
// one number.
constexpr int kQuesiti = 500;

// A temporary folder holding a bank of kQuesiti questions in 7 topics and a session file over
// them, created on the first call to Dati() and removed with all its contents when the static
// instance is destroyed at exit.
struct Ambiente {
    std::filesystem::path cartella;
    QString sSessione;
    QString sUscita;

    Ambiente() {
        cartella = std::filesystem::temp_directory_path() /
                   ("quivaro-bench-printer-" + std::to_string(::getpid()));
        std::filesystem::create_directories(cartella);
        // Question texts of about 200 characters and answers of about 45,
        // as in the bundled banks.
        ScriviBanca(cartella / "banca.dat", ArgomentiGenerati(7),
                    QuesitiGenerati(kQuesiti, 4, 7, 20));
        ScriviSessione(cartella / "qvprint.tmp", "banca.dat", 1, kQuesiti);
        // The session refers to the bank by the bare name banca.dat, so the program folder is set
        // to the folder that holds both files.
        SetProgramFolder(cartella);
        sSessione = QFile::decodeName((cartella / "qvprint.tmp").c_str());
        const char* pUscita = std::getenv("QUIVARO_BENCH_DOCX_DIR");
        // An empty value counts as unset, so the documents go into the temporary folder and are
        // removed with it.
        sUscita =
            pUscita && *pUscita ? QFile::decodeName(pUscita) : QFile::decodeName(cartella.c_str());
    }
    ~Ambiente() {
        std::error_code ec;
        std::filesystem::remove_all(cartella, ec);
    }
};

Ambiente& Dati() {
    static Ambiente ambiente;
    return ambiente;
}

// Each call builds a new printer and loads the session afresh, so no iteration reuses state from
// the previous one.
std::unique_ptr<CStampario> Stampario(int nFormato, const QString& sNome) {
    auto s = std::make_unique<CStampario>();
    s->CaricaQuesitiDaSessione(Dati().sSessione, true);
    s->Formato = nFormato;
    s->MostraArgomenti = true;
    s->MostraCodici = true;
    s->SetPercorsoUscita(Dati().sUscita + QLatin1Char('/') + sNome);
    return s;
}

// Only Build() is timed: making the printer, loading the session and destroying it are paused.
// Every iteration writes the same file name, so the last document written stays.
void BM_Documento(benchmark::State& state, int nFormato, const char* pNome) {
    const QString sNome = QString::fromLatin1(pNome);
    for (auto _ : state) {
        state.PauseTiming();
        auto s = Stampario(nFormato, sNome);
        state.ResumeTiming();
        s->Build();
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}

// Times the session load alone, the part that BM_Documento keeps out of its figure.
void BM_CaricaSessione(benchmark::State& state) {
    for (auto _ : state) {
        CStampario s;
        s.CaricaQuesitiDaSessione(Dati().sSessione, true);
        benchmark::DoNotOptimize(s.Quesiti().Count());
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_Documento, righe_500, CStampario::kFormatoRighe, "righe_500.docx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Documento, colonne_500, CStampario::kFormatoColonne, "colonne_500.docx")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaricaSessione)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
