#pragma once
#include "cArgomento.h"
#include "cQuesiti.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// A loaded question bank. The functions that take a path are the desktop's
// (file/DocumentoSuFile.cpp); the browser loads and saves bytes.
class cDocumento {
public:
    cDocumento();

    const std::shared_ptr<cArgomenti>& Argomenti() const noexcept { return m_argomenti; }
    const QuesitiPtr& Quesiti() const noexcept { return m_quesiti; }
    std::int32_t NumRisposte() const noexcept { return m_nNumRisposte; }
    // Also sets RispostePerQuesito of Quesiti.
    void SetNumRisposte(std::int32_t n);

    // New empty lists, four answers.
    void Clear();
    // Official numbers of the first unbroken run of the topic's questions.
    void GetRangePerArgomento(const ArgomentoPtr& oArgomento, std::int32_t& nPrimoID,
                              std::int32_t& nUltimoID) const;
    // Topic lines at the head of the bank NomeFile (found by PercorsoBanca),
    // or of bank bytes: the first run of "AM:" lines, as the set-up screen
    // lists them.
    void LoadArgomentiFromText(const std::string& sNomeFile);
    void LoadArgomentiFromBytes(std::string_view sTesto);
    // One line of that reading: false once the list has ended.
    bool RigaElencoArgomenti(std::string_view sRiga);
    // The whole bank at a full path, read in chunks; an unreadable file leaves
    // the document empty. "NR:" values outside 1 to 5 are ignored.
    void LoadFromText(const std::filesystem::path& percorso);
    // Loads bank text already in memory (CR LF, LF or CR line ends).
    void LoadFromBytes(std::string_view sTesto);
    // The bank as text: "R1:" to "R4:", and "R5:" too for a five-answer bank.
    // Empty when a question has no topic.
    std::string TestoBanca() const;
    // TestoBanca written to a file, replaced whole or not at all: false (old
    // file untouched) on any failure, such as a question without topic.
    bool SaveToFile(const std::filesystem::path& percorso) const;
    // A fresh statistics file of one zero record per question.
    void InitializeRecordBase(const std::filesystem::path& percorso) const;

    // Fills the document line by line from bank text, for every reader of
    // banks (bytes in memory, a file read in chunks). Malformed lines and
    // fields are skipped.
    class Caricatore {
    public:
        explicit Caricatore(cDocumento& doc);
        void Riga(std::string_view sRiga);

    private:
        void NuovoQuesito(std::string_view sValore);

        cDocumento& m_doc;
        cArgomenti& m_argomenti;
        cQuesiti& m_quesiti;
        std::int32_t m_nContatore = 0;
        cQuesito* m_pCorrente = nullptr;
    };

private:
    std::shared_ptr<cArgomenti> m_argomenti;
    QuesitiPtr m_quesiti;
    std::int32_t m_nNumRisposte = 4;
};
using DocumentoPtr = std::shared_ptr<cDocumento>;
