/*
 * Runs the windowless print from the command line. EseguiBatch parses the options and checks them
 * in turn, returning 2 for a usage error, 3 for a session that cannot be loaded and 4 when the
 * document or PDF cannot be made. It then loads the session into a local CStampario and warns on
 * stderr about an empty test or an out-of-range correct answer. Finally it builds the .docx,
 * either at the output name or, for a PDF, in a temporary folder inside the private folder, from
 * which ConvertiInPdf writes the PDF.
 */
#include "StampaBatch.h"

#include "CStampario.h"
#include "ConversionePdf.h"
#include "DocumentiTemporanei.h"
#include "Versione.h"

#include <QCommandLineParser>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

// One stream on stderr serves the whole run; Qt::endl flushes each message.
QTextStream& Errori() {
    static QTextStream stream(stderr);
    return stream;
}

int Fallito(int nCodice, const QString& sTesto) {
    Errori() << "StamparioATA: " << sTesto << Qt::endl;
    return nCodice;
}

} // namespace

bool RigaComandoBatch(const QStringList& argomenti) {
    // Only the first argument is checked, so "--output x.docx s.ses" is batch and "s.ses --output
    // x.docx" is not.
    return !argomenti.isEmpty() && argomenti.front().startsWith(QLatin1String("--"));
}

int EseguiBatch(const QStringList& argomenti) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stampa i test di Quivaro ATA.\n"
                       "  StamparioATA [*]SESSIONE  apre la procedura guidata sul test registrato "
                       "(\"*\": risposte mescolate);\n"
                       "  con --output crea senza finestre il documento del test."));
    const QCommandLineOption uscita(QStringLiteral("output"),
                                    QStringLiteral("Documento da scrivere (.docx, o .pdf con "
                                                   "LibreOffice)."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption formato(QStringLiteral("layout"),
                                     QStringLiteral("Formato: righe (Su più righe) o colonne (Su "
                                                    "più colonne)."),
                                     QStringLiteral("righe|colonne"));
    const QCommandLineOption senzaArgomenti(QStringLiteral("no-argomenti"),
                                            QStringLiteral("Non scrivere l'argomento."));
    const QCommandLineOption senzaCodici(QStringLiteral("no-codici"),
                                         QStringLiteral("Non riportare il numero della domanda."));
    const QCommandLineOption mischia(QStringLiteral("shuffle"),
                                     QStringLiteral("Mescola le risposte di ogni domanda."));
    const QCommandLineOption aiuto(QStringLiteral("help"), QStringLiteral("Mostra questo aiuto."));
    const QCommandLineOption versione(QStringLiteral("version"),
                                      QStringLiteral("Mostra la versione."));
    parser.addOptions({uscita, formato, senzaArgomenti, senzaCodici, mischia, aiuto, versione});
    parser.addPositionalArgument(QStringLiteral("SESSIONE"),
                                 QStringLiteral("File del test registrato."));

    // The program name is prepended because QCommandLineParser::parse takes the first element as
    // the program name.
    if (!parser.parse(QStringList{QStringLiteral("StamparioATA")} + argomenti)) {
        return Fallito(2, parser.errorText());
    }
    // Help and version are checked before --output, so either works without it.
    if (parser.isSet(aiuto)) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    if (parser.isSet(versione)) {
        QTextStream(stdout) << "StamparioATA " << kVersioneQuivaro << '\n';
        return 0;
    }
    if (!parser.isSet(uscita) || parser.value(uscita).isEmpty()) {
        return Fallito(2, QStringLiteral("manca --output FILE.docx"));
    }
    const QString sUscita = parser.value(uscita);
    // The extension is compared without regard to case, so "Test.PDF" gives a PDF.
    const bool bPdf = sUscita.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    // Word bytes under another name would open as garbage, or not at all.
    if (!bPdf && !sUscita.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive)) {
        return Fallito(
            2, QStringLiteral("%1: il documento può essere solo .docx o .pdf").arg(sUscita));
    }
    // The converter is looked for before the session is loaded, so without it the run ends with 4
    // and nothing is written.
    if (bPdf && ProgrammaLibreOffice().isEmpty()) {
        return Fallito(4, QStringLiteral("per creare un PDF serve LibreOffice: installare il "
                                         "pacchetto %1.")
                              .arg(QLatin1String(kPacchettoLibreOffice)));
    }
    // An absent --layout gives an empty value that matches neither word, so the option is in
    // effect required.
    const QString sFormato = parser.value(formato);
    std::int32_t nFormato = 0;
    if (sFormato == QLatin1String("righe")) {
        nFormato = CStampario::kFormatoRighe;
    } else if (sFormato == QLatin1String("colonne")) {
        nFormato = CStampario::kFormatoColonne;
    } else {
        return Fallito(2, QStringLiteral("--layout vuole righe o colonne"));
    }
    // Exactly one session file is accepted; none, or two, ends with status 2.
    if (parser.positionalArguments().size() != 1) {
        return Fallito(2, QStringLiteral("indicare un solo file di sessione"));
    }
    const QString sSessione = parser.positionalArguments().front();

    // A local CStampario, separate from the wizard's ModGlobalStampario::oStampario.
    CStampario oStampario;
    try {
        oStampario.CaricaQuesitiDaSessione(sSessione, parser.isSet(mischia));
    } catch (const ErroreSessione& e) {
        return Fallito(3, e.Testo());
    }
    // An empty test only gives a warning; the document is still built.
    if (oStampario.Quesiti().Count() == 0) {
        Errori() << "StamparioATA: " << sSessione
                 << QStringLiteral(": nessun quesito da stampare, il documento avrà solo la "
                                   "griglia vuota.")
                 << Qt::endl;
    }
    // The grid prints "?" for these; the bank maker learns which.
    std::int32_t nPosizione = 0;
    // nPosizione counts from 1 in the order the questions are printed, so the warning names the
    // question as it appears in the grid.
    for (const QuesitoPtr& oQuesito : oStampario.Quesiti()) {
        ++nPosizione;
        if (oStampario.LetteraCorretta(*oQuesito) == QLatin1String("?")) {
            Errori() << "StamparioATA: "
                     << QStringLiteral("quesito %1 (n.%2): risposta corretta %3 fuori da 1 a %4, "
                                       "stampata come \"?\" nella griglia.")
                            .arg(nPosizione)
                            .arg(oQuesito->IDGazzetta)
                            .arg(oQuesito->RispostaCorretta)
                            .arg(oStampario.NumRisposte())
                     << Qt::endl;
        }
    }
    oStampario.Formato = nFormato;
    oStampario.MostraArgomenti = !parser.isSet(senzaArgomenti);
    oStampario.MostraCodici = !parser.isSet(senzaCodici);
    // Difficulty is never shown in batch mode, and no option turns it on.
    oStampario.MostraDifficolta = false;
    // A PDF is made from the document, built first in a private folder.
    std::optional<QTemporaryDir> cartella;
    if (bPdf) {
        QString sErrore;
        const QString sPrivata = CartellaDocumenti(&sErrore);
        if (sPrivata.isEmpty()) {
            return Fallito(4, QStringLiteral("Impossibile creare il documento: %1.").arg(sErrore));
        }
        // QTemporaryDir replaces the X's with a unique suffix and, by default, removes the folder
        // and its contents when cartella is destroyed on return, so the intermediate .docx is
        // removed as well.
        cartella.emplace(sPrivata + QStringLiteral("/batch-XXXXXX"));
        if (!cartella->isValid()) {
            return Fallito(4, QStringLiteral("impossibile creare una cartella temporanea: %1")
                                  .arg(cartella->errorString()));
        }
    }
    // For a .docx the document is written straight to the output name.
    const QString sDocx = cartella ? cartella->filePath(QStringLiteral("documento.docx")) : sUscita;
    oStampario.SetPercorsoUscita(sDocx);
    try {
        oStampario.Build();
    } catch (const Word::Errore& e) {
        return Fallito(4, QStringLiteral("Errore in fase di creazione del documento: %1 - %2")
                              .arg(e.Numero())
                              .arg(e.Descrizione()));
    }
    QString sErrore;
    // The conversion reads the .docx in the temporary folder and writes the PDF under the
    // requested name.
    if (bPdf && !ConvertiInPdf(sDocx, sUscita, sErrore)) {
        return Fallito(4, QStringLiteral("Impossibile creare il PDF: %1.").arg(sErrore));
    }
    return 0;
}
