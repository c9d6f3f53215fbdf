#pragma once
// The print wizard's document builder: loads the questions of a test
// session and writes them, with an answer grid, into a new word-processor
// document in one of two layouts.
#include "Word.h"
#include "cQuesiti.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

// A session that cannot be loaded: the text tells the user why.
class ErroreSessione : public std::runtime_error {
public:
    explicit ErroreSessione(const QString& sTesto)
        : std::runtime_error(sTesto.toStdString()), m_sTesto(sTesto) {}
    const QString& Testo() const noexcept { return m_sTesto; }

private:
    QString m_sTesto;
};

class CStampario : public QObject {
    Q_OBJECT
public:
    explicit CStampario(QObject* pGenitore = nullptr);
    ~CStampario() override;

    static constexpr std::int32_t kFormatoRighe = 1;
    static constexpr std::int32_t kFormatoColonne = 2;

    // 1 "Su più righe", 2 "Su più colonne"; any other value writes only
    // the answer grid.
    std::int32_t Formato = 0;
    bool MostraArgomenti = false;
    bool MostraCodici = false;
    bool MostraDifficolta = false;

    // The questions to print, in printing order.
    const cQuesiti& Quesiti() const noexcept { return *m_oQuesiti; }
    // Answers printed per question: the bank's own count.
    std::int32_t NumRisposte() const noexcept { return m_nNumRisposte; }

    // Fills Quesiti from the session file (a full path); with bShuffle the
    // answers of every question are shuffled. ErroreSessione, with Quesiti
    // empty, when the file is not a whole session (its header, and a line of
    // codes each a whole number followed by ";") or its bank cannot be read.
    void CaricaQuesitiDaSessione(const QString& sNomeFile, bool bShuffle);
    // Writes the document and shows it. Failures come as Word::Errore.
    void Build();

    // Batch printing: the document is written to this path and not opened.
    void SetPercorsoUscita(const QString& sPercorso) { m_sPercorsoUscita = sPercorso; }
    // Where the built documents went.
    std::vector<Word::DocumentoMostrato> DocumentiMostrati() const;

    // The document's first line: the competition of the session's bank and
    // the number of questions, "ATA - Assistenti Amministrativi - 23 quesiti".
    QString TitoloDocumento() const;

    // The grid's letter of the question's correct answer: "?" when the bank
    // gives a number outside 1 ... NumRisposte.
    QString LetteraCorretta(const cQuesito& oQuesito) const;
    // The one-line question text, optionally numbered, marked when annulled,
    // with its topic, official number and difficulty as the flags ask.
    QString FormatQuestion(std::int32_t n, const cQuesito& oQuesito, bool bNumbered) const;
    // Answer k of the question on one line.
    static QString Risposta(const cQuesito& oQuesito, std::int32_t k);

signals:
    void OnSetMax(int nMax);
    void OnSetCurrent(int nCurrent);

private:
    QuesitiPtr m_oQuesiti;
    std::int32_t m_nNumRisposte = 4;
    QString m_sBanca; // bank file name the session names
    std::unique_ptr<Word::Application> m_oWordApp;
    QString m_sPercorsoUscita;

    Word::Application& GetWordApp();
    void CreateStyles(Word::Document& oDoc);
    void SetupPage(Word::Document& oDoc);
    void SetupFooter(Word::Document& oDoc);
    void SetDocumentProperties(Word::Document& oDoc);
    void SetTableBorders(Word::Table& oTab);
    void SetTableBorder(Word::Table& oTab, int nBordo);
    Word::Range AddParagraph(Word::Document& oDoc, const QString& sTesto, const QString& sStile);
    void LayoutRighe(Word::Document& oDoc);
    void LayoutColonne(Word::Document& oDoc);
    void GrigliaRisposte(Word::Document& oDoc);
};
