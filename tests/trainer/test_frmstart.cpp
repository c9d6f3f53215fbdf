// The set-up screen: its controls, the remembered settings, the checks of the
// start path, the reload after an empty result and the print hand-off.
#include "AmbienteTest.h"
#include "BancaDiProva.h"
#include "CartellaPrivata.h"
#include "Finestre.h"
#include "Impostazioni.h"
#include "LimiteFile.h"
#include "ModGlobal.h"
#include "PiattaformaScriptata.h"
#include "frmStart.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace ModGlobal;

namespace {

// File name of the question bank that init writes into the program folder. It is also set as the
// competition file, so the exam-date key is "DataEsame" followed by this name.
const QString kBanca = QStringLiteral("prova.dat");
// Compared against whole message texts, so it must match the screen's question exactly, including
// both CRLF pairs. The start and print paths ask it when the order is the original one or the
// answers are kept in order.
const QString kDomandaCasualita =
    QStringLiteral("Per via delle impostazioni selezionate, il livello di casualità del test sarà "
                   "ridotto.\r\n\r\nSi vuole iniziare il test con queste impostazioni?");
// Warning shown when the filters leave no question. After it, the screen is rebuilt with the same
// choices.
const QString kNessunQuesito = QStringLiteral("Nessun quesito trovato per i filtri impostati!");

// Returns the first visible top-level frmStart, or nullptr. Hidden screens are skipped, so a
// screen that is closing does not count. Tests poll this with QTRY to wait for a replacement
// screen to appear.
frmStart* Schermata() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* s = qobject_cast<frmStart*>(w); s && s->isVisible()) {
            return s;
        }
    }
    return nullptr;
}

// Counts every visible top-level widget. It is true only when exactly one is visible and that one
// is a frmStart, so a quiz window or a leftover dialog makes it false.
bool SoloSchermataAperta() {
    int nAperte = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        nAperte += w->isVisible();
    }
    return nAperte == 1 && Schermata();
}

// Reads prova.log from the program folder as Latin-1 and splits it on CRLF, dropping empty pieces.
// It keeps the lines that start with "DOM:". Each such line marks a test that was built, so an
// empty result means nothing was built.
QStringList RigheDom() {
    const QString sLog =
        QString::fromLatin1(LeggiFileDiProva(NelProgrammaDiProva(QStringLiteral("prova.log"))));
    QStringList righe = sLog.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return righe.filter(QRegularExpression(QStringLiteral("^DOM:")));
}

// Near the left edge, where a check box has its box.
void Clicca(QAbstractButton* b) {
    // A real mouse click rather than setChecked or click(), so the control's own handlers run as
    // they would for a user. On push buttons any point inside works.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

void Scrivi(QLineEdit* t, const QString& s) {
    // Clearing first makes the typed text replace the old text instead of joining it. An empty s
    // leaves the box empty.
    t->clear();
    // Typed key by key, so the box's validators and edit signals see the input as they would see a
    // user's typing.
    QTest::keyClicks(t, s);
}

// What a control shows, as the stored key would hold it.
QString Stato(frmStart* s, const QString& sChiave) {
    // Booleans come back as "True"/"False", rows and indices as decimal numbers, and text as
    // shown. A key not handled here gives an empty string, so a mistyped key in a data row would
    // compare against "".
    if (sChiave == "Argomento") {
        return QString::number(s->lstArgomenti->currentRow());
    }
    if (sChiave == "Numero") {
        return s->cbNumero->currentText();
    }
    if (sChiave == "Ordine") {
        return QString::number(s->cbOrdine->currentIndex());
    }
    if (sChiave == "IDIniziale") {
        return s->txtNumeroIniziale->text();
    }
    if (sChiave == "DontMixAnswers") {
        return s->ckDontMixAnswers->isChecked() ? "True" : "False";
    }
    if (sChiave == "RecordErrors") {
        return s->ckRecordBad->isChecked() ? "True" : "False";
    }
    return {};
}

} // namespace

// Each slot drives the real screen through its entry point. Settings, files and globals are reset
// by init. The scripted platform records message boxes, file dialogs and started programs, and
// answers them from its queues.
class TestFrmStart : public QObject {
    Q_OBJECT

    std::unique_ptr<PiattaformaScriptata> piattaforma;

    frmStart* Apri() {
        // Builds and shows the screen as the program does. The visible result is then looked up
        // among the top-level widgets.
        MostraFrmStart();
        frmStart* s = Schermata();
        // May be nullptr if no screen appeared. Only primaApertura checks for that; the other
        // tests use the pointer directly.
        return s;
    }

    // Puts the stored choices in place, then opens the screen.
    frmStart* ApriCon(const QList<QPair<QString, QString>>& impostazioni) {
        for (const auto& [k, v] : impostazioni) {
            // Pairs are saved in list order, so a later pair with the same key overwrites an
            // earlier one.
            SaveSetting(k, v);
        }
        return Apri();
    }

private slots:
    // Runs before every test function and before every data row, so no row sees another's files,
    // settings or globals.
    void init() {
        NuovaCartellaProgramma(QStringLiteral("schermata"));
        // A fresh bank with the standard test topics and questions, in the folder just made.
        ScriviFileDiProva(NelProgrammaDiProva(kBanca),
                          TestoBanca(kArgomentiDiProva, kDomandeDiProva));
        // Statistics file stored beside the bank, under the bank's name with ".rec" added.
        ScriviFileDiProva(NelProgrammaDiProva(kBanca + ".rec"),
                          FileStatistiche(15, {{2, {2, 0, 0, 3, 2}}}));
        // Stored settings are cleared, so every test starts from the defaults that primaApertura
        // checks.
        AzzeraImpostazioniTest();
        sFileConcorso = kBanca;
        // Cleared so primaApertura can see that opening the screen fills it in from sFileConcorso.
        sFileBanca.clear();
        sTitoloConcorso = QStringLiteral("Seconda posizione economica ATA - Prova");
        bStampaInAttesa = false;
        // Reset to zero; tempoSpentoOVuoto sets them to 7 to prove that starting resets them.
        nOre = nMinuti = 0;
        // A new platform for each test, so its queues and recordings start empty.
        piattaforma = std::make_unique<PiattaformaScriptata>();
        sFileStampa.clear();
    }

    void cleanup() {
        // Windows are closed while the scripted platform still exists. The platform is released
        // only afterwards.
        ChiudiTutto();
        piattaforma.reset();
    }

    // With no stored settings, every control must show its default. Ticking the time box must then
    // show its panel.
    void primaApertura() {
        frmStart* s = Apri();
        QVERIFY(s);
        // The title joins a fixed prefix with sTitoloConcorso as set in init.
        QCOMPARE(s->windowTitle(),
                 QStringLiteral("Quivaronet - Seconda posizione economica ATA - Prova"));
        QStringList voci;
        for (int i = 0; i < s->lstArgomenti->count(); ++i) {
            voci << s->lstArgomenti->item(i)->text();
        }
        // Row 0 is the all-topics entry, followed by the bank's topics in bank order.
        QCOMPARE(voci,
                 (QStringList{"TUTTI GLI ARGOMENTI", "Diritto", "Informatica", "Contabilità"}));
        QCOMPARE(s->lstArgomenti->currentRow(), 0);
        QCOMPARE(s->cbOrdine->currentText(), QStringLiteral("Casuale"));
        // Seven orders; index 5 and index 6 are the two that change other controls in later tests.
        QCOMPARE(s->cbOrdine->count(), 7);
        QCOMPARE(s->cbOrdine->itemText(5), QStringLiteral("SIMULAZIONE ESAME"));
        QCOMPARE(s->cbOrdine->itemText(6), QStringLiteral("Ripasso (memoria)"));
        QCOMPARE(s->txtDataEsame->text(), QStringLiteral("non indicata"));
        QVERIFY(!s->cmdNessunaData->isEnabled());
        // No date chosen means an empty optional, not a day count of zero.
        QVERIFY(!nGiornoEsame);
        QCOMPARE(s->cbNumero->currentText(), QStringLiteral("Tutti"));
        QVERIFY(!s->ckDontMixAnswers->isChecked());
        QVERIFY(s->ckRecordBad->isChecked());
        QVERIFY(!s->ckAbilitaTempo->isChecked());
        QVERIFY(!s->picBack->isVisible());
        QCOMPARE(s->txtMin->text(), QStringLiteral("50"));
        QVERIFY(s->cmdStampa->isVisible());
        QVERIFY(!s->txtNumeroIniziale->isVisible());
        QVERIFY(!s->ckLowerCase->isVisible());
        // Opening the screen copied sFileConcorso into sFileBanca, which init had cleared.
        QCOMPARE(sFileBanca, kBanca);

        Clicca(s->ckAbilitaTempo);
        // picBack shows or hides with the time check box.
        QVERIFY(s->picBack->isVisible());
    }

    // Each row stores one raw value under one key and gives what the control must then show. A
    // topic past the end of the list or not a number falls back to row 0. A number is trimmed, and
    // a word gives "Tutti". An order outside the list leaves no selection (-1). For booleans, "0"
    // and "false" read as False, while "1", "TRUE" and even "yes" read as True.
    void impostazioniRipristinate_data() {
        QTest::addColumn<QString>("sChiave");
        QTest::addColumn<QString>("sValore");
        QTest::addColumn<QString>("sAtteso");
        QTest::newRow("argomento") << "Argomento"
                                   << "2"
                                   << "2";
        QTest::newRow("argomento oltre la lista") << "Argomento"
                                                  << "9"
                                                  << "0";
        QTest::newRow("argomento non numerico") << "Argomento"
                                                << "abc"
                                                << "0";
        QTest::newRow("numero con spazi") << "Numero"
                                          << " 60 "
                                          << "60";
        QTest::newRow("numero scritto") << "Numero"
                                        << "45"
                                        << "45";
        QTest::newRow("numero assente") << "Numero"
                                        << "abc"
                                        << "Tutti";
        QTest::newRow("ordine") << "Ordine"
                                << "4"
                                << "4";
        QTest::newRow("ordine fuori lista") << "Ordine"
                                            << "9"
                                            << "-1";
        QTest::newRow("numero iniziale") << "IDIniziale"
                                         << "250"
                                         << "250";
        QTest::newRow("booleano non valido") << "DontMixAnswers"
                                             << "yes"
                                             << "True";
        QTest::newRow("False") << "DontMixAnswers"
                               << "False"
                               << "False";
        QTest::newRow("zero") << "DontMixAnswers"
                              << "0"
                              << "False";
        QTest::newRow("uno") << "DontMixAnswers"
                             << "1"
                             << "True";
        QTest::newRow("maiuscole") << "DontMixAnswers"
                                   << "TRUE"
                                   << "True";
        QTest::newRow("errate spente") << "RecordErrors"
                                       << "false"
                                       << "False";
    }
    void impostazioniRipristinate() {
        // Only this one key is stored; every other key keeps its default because init cleared the
        // settings.
        QFETCH(QString, sChiave);
        QFETCH(QString, sValore);
        QFETCH(QString, sAtteso);
        frmStart* s = ApriCon({{sChiave, sValore}});
        QCOMPARE(Stato(s, sChiave), sAtteso);
    }

    // The exit button stores the current choices, including keys the test never touched.
    void impostazioniRegistrateAllaChiusura() {
        frmStart* s = Apri();
        s->lstArgomenti->setCurrentRow(3);
        s->cbOrdine->setCurrentIndex(3);
        // The item at index 4 is stored by its text, which the expected "200" below shows.
        s->cbNumero->setCurrentIndex(4);
        // The surrounding spaces are typed on purpose; the stored value below is trimmed to "12".
        Scrivi(s->txtNumeroIniziale, QStringLiteral(" 12 "));
        Clicca(s->ckDontMixAnswers);
        Clicca(s->ckRecordBad);
        Clicca(s->cmdEsci);
        // Waits until the screen has closed, because the settings are written by the closing path
        // and checked only after it.
        QTRY_VERIFY(!Schermata());
        // "Area" and "LowerCase" are stored even though this screen hides or never changes them.
        const QList<QPair<QString, QString>> attese = {
            {"Area", "0"},
            {"Argomento", "3"},
            {"Numero", "200"},
            {"Ordine", "3"},
            {"IDIniziale", "12"},
            {"DontMixAnswers", "True"},
            {"RecordErrors", "False"},
            {"LowerCase", "False"},
        };
        for (const auto& [k, v] : attese) {
            QCOMPARE(GetSetting(k), v);
        }
        // the time limit is not remembered
        s = Apri();
        QVERIFY(!s->ckAbilitaTempo->isChecked());
        QCOMPARE(s->txtMin->text(), QStringLiteral("50"));
        QCOMPARE(s->lstArgomenti->currentRow(), 3);
    }

    // One date per competition, "AAAA-MM-GG"; a date already past, or today, is
    // none.
    void dataEsameRicordataPerConcorso() {
        const QDate oggi = QDate::currentDate();
        frmStart* s = Apri();
        s->txtDataEsame->setDate(oggi.addDays(40));
        // The global counts days from 1 January 1970. A box date 40 days after today gives that
        // count for today plus 40.
        QCOMPARE(nGiornoEsame, std::optional<std::int32_t>(QDate(1970, 1, 1).daysTo(oggi) + 40));
        // The clear button is enabled only while a date is set.
        QVERIFY(s->cmdNessunaData->isEnabled());
        Clicca(s->cmdEsci);
        QTRY_VERIFY(!Schermata());
        // The key is per competition file: "DataEsame" followed by kBanca. The stored value below
        // is in ISO form, year first.
        const QString sChiave = QStringLiteral("DataEsame") + kBanca; // no competition by that name
        QCOMPARE(GetSetting(sChiave), oggi.addDays(40).toString(Qt::ISODate));

        s = Apri();
        QCOMPARE(s->txtDataEsame->date(), oggi.addDays(40));
        // The window must be active before keyboard events reach the focused button.
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s));
        s->cmdNessunaData->setFocus();
        QTest::keyClick(s->cmdNessunaData, Qt::Key_Space);
        QCOMPARE(s->txtDataEsame->text(), QStringLiteral("non indicata"));
        // After clearing, focus moves back into the date box, not on to the next control in the
        // tab order.
        QCOMPARE(s->focusWidget(), s->txtDataEsame); // not the next button
        QVERIFY(!nGiornoEsame);
        Clicca(s->cmdEsci);
        QTRY_VERIFY(!Schermata());
        // Clearing the date stores an empty value under the same key.
        QCOMPARE(GetSetting(sChiave), QString());

        // The calendar offers no day before tomorrow, and opening and closing it
        // leaves the box empty.
        s = Apri();
        // Near the right edge is where a date edit with a calendar popup draws its drop-down
        // arrow.
        QTest::mouseClick(s->txtDataEsame, Qt::LeftButton, {},
                          QPoint(s->txtDataEsame->width() - 4, s->txtDataEsame->height() / 2));
        QCalendarWidget* pCalendario = s->txtDataEsame->calendarWidget();
        QTRY_VERIFY(pCalendario->isVisible());
        QCOMPARE(pCalendario->minimumDate(), oggi.addDays(1));
        // Year times 12 plus month turns a month into one number, so the shown month must equal
        // the current month even though its first days come before the minimum.
        QCOMPARE(pCalendario->yearShown() * 12 + pCalendario->monthShown(),
                 oggi.year() * 12 + oggi.month());
        // Escape closes the calendar without choosing, so the box must still read "non indicata".
        QTest::keyClick(pCalendario, Qt::Key_Escape);
        QTRY_VERIFY(!pCalendario->isVisible());
        QCOMPARE(s->txtDataEsame->text(), QStringLiteral("non indicata"));
        QVERIFY(!nGiornoEsame);
        // Everything is closed between parts, so each Apri builds a fresh screen from the stored
        // settings.
        ChiudiTutto();

        // F4 opens the calendar as its arrow does; the arrows of the empty box
        // start from tomorrow, never from a day the plan would ignore.
        s = Apri();
        s->txtDataEsame->setFocus();
        QTest::keyClick(s->txtDataEsame, Qt::Key_F4);
        pCalendario = s->txtDataEsame->calendarWidget();
        QTRY_VERIFY(pCalendario->isVisible());
        QTest::keyClick(pCalendario, Qt::Key_Escape);
        QTRY_VERIFY(!pCalendario->isVisible());
        QCOMPARE(s->txtDataEsame->text(), QStringLiteral("non indicata"));
        // The first Down arrow in the empty box lands on tomorrow, the minimum date.
        QTest::keyClick(s->txtDataEsame, Qt::Key_Down);
        QCOMPARE(s->txtDataEsame->date(), oggi.addDays(1));
        // Clears the date the arrow set before the screen is closed.
        Clicca(s->cmdNessunaData);
        ChiudiTutto();

        // Typed into the empty box, day first.
        s = Apri();
        s->txtDataEsame->setFocus();
        // Eight digits typed with the day first, with no separators.
        QTest::keyClicks(s->txtDataEsame, oggi.addDays(40).toString(QStringLiteral("ddMMyyyy")));
        QCOMPARE(s->txtDataEsame->date(), oggi.addDays(40));
        ChiudiTutto();

        // A past day, today, and a value not in ISO form are each stored and each loaded as "no
        // date".
        for (const QString& sValore : {oggi.addDays(-1).toString(Qt::ISODate),
                                       oggi.toString(Qt::ISODate), QStringLiteral("31/12/2099")}) {
            SaveSetting(sChiave, sValore);
            s = Apri();
            QCOMPARE(s->txtDataEsame->text(), QStringLiteral("non indicata"));
            QVERIFY(!nGiornoEsame);
            ChiudiTutto();
        }
    }

    // The date typed as Italians write it; a date that cannot be, or is not
    // after today, is refused at once, saying why, and the box keeps its date.
    void dataEsameScritta_data() {
        // Only dates after today are accepted, so every past or present value must be refused with
        // a message.
        const QDate oggi = QDate::currentDate();
        const QDate futura = oggi.addDays(40);
        const QString sPassato =
            QStringLiteral("La data dell'esame deve essere successiva a oggi.");
        QTest::addColumn<QString>("sTesto");
        QTest::addColumn<QDate>("attesa");
        QTest::addColumn<QString>("sMessaggio");
        QTest::newRow("barre") << futura.toString(QStringLiteral("dd/MM/yyyy")) << futura
                               << QString();
        QTest::newRow("punti") << futura.toString(QStringLiteral("dd.MM.yyyy")) << futura
                               << QString();
        QTest::newRow("trattini") << futura.toString(QStringLiteral("d-M-yyyy")) << futura
                                  << QString();
        QTest::newRow("cifre") << futura.toString(QStringLiteral("ddMMyyyy")) << futura
                               << QString();
        // 31 February never exists, and using next year keeps the row from also failing as a past
        // date.
        const QString sImpossibile = QStringLiteral("31/02/%1").arg(oggi.year() + 1);
        QTest::newRow("31 febbraio") << sImpossibile << QDate()
                                     << QStringLiteral("La data %1 non esiste.").arg(sImpossibile);
        QTest::newRow("ieri") << oggi.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")) << QDate()
                              << sPassato;
        QTest::newRow("oggi") << oggi.toString(QStringLiteral("dd.MM.yyyy")) << QDate() << sPassato;
        // Day and month with no year is not a date at all, so it gets its own message with the
        // expected form.
        QTest::newRow("a metà") << QStringLiteral("13/02") << QDate()
                                << QStringLiteral("\"13/02\" non è una data: scriverla come "
                                                  "gg/mm/aaaa, ad esempio 13/02/2027.");
    }
    // Starts from a valid date ten days ahead, types the row's text, then leaves the box.
    void dataEsameScritta() {
        QFETCH(QString, sTesto);
        QFETCH(QDate, attesa);
        QFETCH(QString, sMessaggio);
        // Any refused text must leave this date in place.
        const QDate prima = QDate::currentDate().addDays(10);
        frmStart* s = Apri();
        s->txtDataEsame->setDate(prima);
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s));
        s->txtDataEsame->setFocus();
        QTest::keyClicks(s->txtDataEsame, sTesto);
        // The date changes only when typed whole.
        QCOMPARE(s->txtDataEsame->date() == prima, sTesto.size() < 8 || !attesa.isValid());
        // Leaving the box commits what was typed. Only then is any message shown.
        s->cmdInizia->setFocus(); // leaving the box takes what was typed
        // Accepted rows show no message; refused rows show exactly one.
        QCOMPARE(piattaforma->Testi(),
                 sMessaggio.isEmpty() ? QStringList() : QStringList{sMessaggio});
        QCOMPARE(s->txtDataEsame->date(), attesa.isValid() ? attesa : prima);
        QCOMPARE(s->txtDataEsame->text(),
                 (attesa.isValid() ? attesa : prima).toString(QStringLiteral("dd/MM/yyyy")));
        // The global follows whatever date the box ends with.
        QCOMPARE(nGiornoEsame, std::optional<std::int32_t>(
                                   QDate(1970, 1, 1).daysTo(attesa.isValid() ? attesa : prima)));
    }

    // The plan's day first among the numbers, and any whole number typed.
    void numeroDelPianoEDigitato() {
        // Order 6 over all topics. Without an exam date there is no plan, so the first number is
        // "Tutti".
        frmStart* s = ApriCon({{"Argomento", "0"}, {"Ordine", "6"}});
        QCOMPARE(s->cbNumero->itemText(0), QStringLiteral("Tutti"));
        s->txtDataEsame->setDate(QDate::currentDate().addDays(5));
        // 13 never answered over 5 days: 3 a day.
        QCOMPARE(s->cbNumero->itemText(0), QStringLiteral("0 + 3 (piano di oggi)"));
        QCOMPARE(s->cbNumero->itemText(1), QStringLiteral("Tutti"));
        s->cbNumero->setCurrentIndex(0);
        // Any other order removes the plan entry again.
        s->cbOrdine->setCurrentIndex(0); // another order: no plan to follow
        QCOMPARE(s->cbNumero->itemText(0), QStringLiteral("Tutti"));
        s->cbOrdine->setCurrentIndex(6);
        s->cbNumero->setCurrentIndex(0);
        Clicca(s->cmdInizia);
        // Starting on the plan entry takes the plan's count as the number of questions.
        QCOMPARE(nNumeroQuesiti, 3);
        QTRY_VERIFY(!Schermata());
        ChiudiTutto();
        // Chosen again the next time, with the plan of that day.
        s = Apri();
        // The next screen computes that day's plan and selects its entry again.
        QCOMPARE(s->cbNumero->currentText(), QStringLiteral("0 + 3 (piano di oggi)"));

        // One Tab stop, as any drop-down.
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s));
        s->cbOrdine->setFocus();
        // Tabbing from the order box must land on the number box, or on its line edit because the
        // box is editable.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() == s->cbNumero ||
                QApplication::focusWidget() == s->cbNumero->lineEdit());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // A second Tab must leave the box altogether, so the combo and its line edit form a single
        // stop.
        QVERIFY(QApplication::focusWidget() != s->cbNumero &&
                QApplication::focusWidget() != s->cbNumero->lineEdit());

        // "5" is five, not 500; more than the questions there are cannot be typed.
        s->cbNumero->setFocus();
        // Selecting everything makes the typed digits replace the current text.
        s->cbNumero->lineEdit()->selectAll();
        QTest::keyClicks(s->cbNumero->lineEdit(), QStringLiteral("5"));
        QCOMPARE(s->cbNumero->currentText(), QStringLiteral("5"));
        s->cbNumero->lineEdit()->selectAll();
        QTest::keyClicks(s->cbNumero->lineEdit(), QStringLiteral("999"));
        // "9" is accepted, but each further "9" would go over the bank's count and is refused, so
        // the text stays "9".
        QCOMPARE(s->cbNumero->currentText(), QStringLiteral("9"));
        Clicca(s->cmdInizia);
        QCOMPARE(nNumeroQuesiti, 9);
        // The built test holds exactly the typed number of questions.
        QCOMPARE(oQuesitiTest->Count(), 9);
        QTRY_VERIFY(!Schermata());
        // A typed number is stored as text, like the listed numbers.
        QCOMPARE(GetSetting("Numero"), QStringLiteral("9"));
        s = Apri();
        QCOMPARE(s->cbNumero->currentText(), QStringLiteral("9"));
    }

    // The plan of the chosen topic, worked out again when topic or date change;
    // question 1 ("Diritto") was answered 30 days ago and is due.
    void pianoDiOggi() {
        // A log line in the "DOM:" form, with a timestamp 30 days old, marks question 1 as
        // answered.
        const QByteArray sAllora =
            QDateTime::currentDateTime().addDays(-30).toString("dd/MM/yyyy HH:mm:ss").toLatin1();
        ScriviFileDiProva(NelProgrammaDiProva(QStringLiteral("prova.log")),
                          "DOM:" + sAllora + "|1|1\r\n");
        frmStart* s = ApriCon({{"Argomento", "1"}});
        // Topic 1 has that one due question plus 4 never seen.
        QCOMPARE(s->lbPiano->text(), QStringLiteral("Oggi: 1 da ripassare, 4 mai visti"));
        s->lstArgomenti->setCurrentRow(0); // 13 usable questions
        // Over all topics, 12 of the 13 usable questions were never seen; the 13th is the due one.
        QCOMPARE(s->lbPiano->text(), QStringLiteral("Oggi: 1 da ripassare, 12 mai visti"));
        // With the exam 5 days ahead, 12 unseen questions over 5 days round up to 3 new ones a
        // day. The label adds a forecast percentage, matched here as one to three digits.
        s->txtDataEsame->setDate(QDate::currentDate().addDays(5));
        QVERIFY2(
            QRegularExpression(QStringLiteral("^Oggi: 1 da ripassare, 3 nuovi \u00b7 all'esame: "
                                              "\\d{1,3}% dei quesiti ricordati$"))
                .match(s->lbPiano->text())
                .hasMatch(),
            qPrintable(s->lbPiano->text()));
        // Topic 3 has 3 never-answered questions over 5 days, which gives 1 a day, written with
        // the singular "nuovo".
        s->lstArgomenti->setCurrentRow(3); // 3 never answered over 5 days
        QVERIFY2(s->lbPiano->text().startsWith(QStringLiteral("Oggi: 0 da ripassare, 1 nuovo ")),
                 qPrintable(s->lbPiano->text()));
        // A screen reader says the plan with the date and the topic list.
        QCOMPARE(s->txtDataEsame->accessibleDescription(), s->lbPiano->text());
        QCOMPARE(s->lstArgomenti->accessibleDescription(), s->lbPiano->text());
    }

    // The order is stored and logged as 6, keeps topic and number, and puts
    // the due question first, then the ones never answered in bank order.
    void ordineRipasso() {
        // Marks question 4, in topic 1, as answered 30 days ago.
        const QByteArray sAllora =
            QDateTime::currentDateTime().addDays(-30).toString("dd/MM/yyyy HH:mm:ss").toLatin1();
        ScriviFileDiProva(NelProgrammaDiProva(QStringLiteral("prova.log")),
                          "DOM:" + sAllora + "|4|1\r\n");
        // Topic, number and order are all stored, so the screen opens on the review order.
        frmStart* s = ApriCon({{"Argomento", "1"}, {"Numero", "30"}, {"Ordine", "6"}});
        QCOMPARE(s->cbOrdine->currentIndex(), 6);
        // Unlike the exam simulation, the review order leaves number and topic free.
        QVERIFY(s->cbNumero->isEnabled());
        QVERIFY(s->lstArgomenti->isEnabled());
        QVERIFY(!s->txtNumeroIniziale->isVisible());
        Clicca(s->cmdInizia);
        // Starting raises no question about randomness for this order.
        QVERIFY(piattaforma->messaggi.isEmpty());
        QList<int> codici;
        for (const QuesitoPtr& q : *oQuesitiTest) {
            codici << q->Codice;
        }
        // The due question 4 comes first, then the never-answered questions 1, 2, 5 and 6 in bank
        // order.
        QCOMPARE(codici, (QList<int>{4, 1, 2, 5, 6}));
        // The seeded line plus the one written for this test.
        const QStringList dom = RigheDom();
        QCOMPARE(dom.size(), 2);
        // The "DOM:" prefix is dropped and the fields after the first are checked: topic 1, the
        // bank, order 6 and number 30.
        QCOMPARE(dom.back().mid(4).split('|').mid(1, 4), (QStringList{"1", kBanca, "6", "30"}));
        QTRY_VERIFY(!Schermata());
        QCOMPARE(GetSetting("Ordine"), QStringLiteral("6"));
    }

    void simulazioneEsameBloccaNumeroEArgomento() {
        frmStart* s = ApriCon({{"Argomento", "2"}, {"Numero", "30"}});
        // The exam simulation fixes the number at 60 and the topic at all topics, and locks both
        // controls.
        s->cbOrdine->setCurrentIndex(5);
        QVERIFY(!s->cbNumero->isEnabled());
        QCOMPARE(s->cbNumero->currentText(), QStringLiteral("60"));
        QVERIFY(!s->lstArgomenti->isEnabled());
        QCOMPARE(s->lstArgomenti->currentRow(), 0);
        // The time box stays usable in simulation mode.
        QVERIFY(s->ckAbilitaTempo->isEnabled()); // no exam time in this edition

        // Leaving simulation unlocks both controls but keeps the values it set.
        s->cbOrdine->setCurrentIndex(3);
        QVERIFY(s->cbNumero->isEnabled());
        QVERIFY(s->lstArgomenti->isEnabled());
        QCOMPARE(s->cbNumero->currentText(), QStringLiteral("60"));
        QCOMPARE(s->lstArgomenti->currentRow(), 0);
        // Order 3 shows the starting-number field and its header; order 1 hides them again.
        QVERIFY(s->txtNumeroIniziale->isVisible());
        QVERIFY(s->lbHdrNumeroIniziale->isVisible());
        s->cbOrdine->setCurrentIndex(1);
        QVERIFY(!s->txtNumeroIniziale->isVisible());
    }

    void bancaConUnSoloArgomento() {
        ScriviFileDiProva(NelProgrammaDiProva(kBanca),
                          TestoBanca({"Unico"}, {{1, 1, 1}, {2, 1, 1}, {3, 1, 9}}));
        frmStart* s = ApriCon({{"Argomento", "1"}});
        // With a single topic the list and its label are hidden.
        QVERIFY(!s->lstArgomenti->isVisible());
        QVERIFY(!s->lbArgomenti->isVisible());
        // The stored topic 1 is ignored and row 0 is used.
        QCOMPARE(s->lstArgomenti->currentRow(), 0);
        Clicca(s->cmdInizia);
        // Starting uses topic 0, the all-topics row.
        QCOMPARE(nArgomento, 0);
        QCOMPARE(oQuesitiTest->Count(), 2);
    }

    // Each row sets an order, whether answers stay in order, and the two time boxes. It gives the
    // queued answers and every message text expected, in order.
    void controlliPrimaDellAvvio_data() {
        QTest::addColumn<bool>("bNonMischiare");
        QTest::addColumn<int>("nOrdineScelto");
        QTest::addColumn<QString>("sOre");
        QTest::addColumn<QString>("sMinuti");
        // A row with no queued answer expects the start to stop right after the question.
        QTest::addColumn<QList<int>>("risposte"); // 1 = Yes
        QTest::addColumn<QStringList>("messaggi");
        const QString ore = QStringLiteral("Ore non indicate correttamente!");
        const QString minuti = QStringLiteral("Minuti non indicati correttamente!");
        QTest::newRow("ordine originale, No")
            << false << 3 << ""
            << "" << QList<int>{} << QStringList{kDomandaCasualita};
        QTest::newRow("risposte in ordine, No")
            << true << 0 << ""
            << "" << QList<int>{} << QStringList{kDomandaCasualita};
        QTest::newRow("ore abc") << false << 0 << "abc"
                                 << "" << QList<int>{} << QStringList{ore};
        QTest::newRow("minuti 1x") << false << 0 << "1"
                                   << "1x" << QList<int>{} << QStringList{minuti};
        // A value too large for 32 bits counts as wrongly written, not as a large time.
        QTest::newRow("ore oltre 32 bit") << false << 0 << "99999999999"
                                          << "" << QList<int>{} << QStringList{ore};
        QTest::newRow("minuti oltre 32 bit") << false << 0 << ""
                                             << "3000000000" << QList<int>{} << QStringList{minuti};
        QTest::newRow("prima la domanda, poi le ore")
            << true << 0 << "abc"
            << "" << QList<int>{1} << QStringList{kDomandaCasualita, ore};
    }
    void controlliPrimaDellAvvio() {
        QFETCH(bool, bNonMischiare);
        QFETCH(int, nOrdineScelto);
        QFETCH(QString, sOre);
        QFETCH(QString, sMinuti);
        QFETCH(QList<int>, risposte);
        QFETCH(QStringList, messaggi);
        frmStart* s = Apri();
        s->cbOrdine->setCurrentIndex(nOrdineScelto);
        s->ckDontMixAnswers->setChecked(bNonMischiare);
        // The time box is ticked, so the hours and minutes are checked.
        Clicca(s->ckAbilitaTempo);
        Scrivi(s->txtOre, sOre);
        Scrivi(s->txtMin, sMinuti);
        for (int r : risposte) {
            piattaforma->risposte.enqueue(r ? eRisposta::Si : eRisposta::No);
        }
        Clicca(s->cmdInizia);
        QCOMPARE(piattaforma->Testi(), messaggi);
        // Every row shows at least one message; the first decides which icon and buttons are
        // checked.
        const MessaggioVisto& primo = piattaforma->messaggi.front();
        QCOMPARE(primo.sTitolo, QStringLiteral("Attenzione!"));
        if (primo.sTesto == kDomandaCasualita) {
            QCOMPARE(primo.eBot, eBottoni::SiNo);
            QCOMPARE(primo.eIco, eIcona::Avviso);
            // The question defaults to No, so pressing Enter does not start a less random test.
            QCOMPARE(primo.ePredefinito, eRisposta::No);
        } else {
            QCOMPARE(primo.eIco, eIcona::Errore);
        }
        // No "DOM:" line means no test was built, and the same screen is still open.
        QVERIFY(RigheDom().isEmpty()); // nothing built
        QCOMPARE(Schermata(), s);
    }

    void elencoArgomentiVuoto() {
        frmStart* s = Apri();
        // An emptied list leaves no row selected, which the start path rejects with a warning.
        s->lstArgomenti->clear();
        Clicca(s->cmdInizia);
        QCOMPARE(piattaforma->Testi(), QStringList{"Selezionare l'argomento."});
        QCOMPARE(piattaforma->messaggi.front().eIco, eIcona::Avviso);
        QVERIFY(RigheDom().isEmpty());
    }

    void avvioConTempoEUnaRigaDom() {
        // Topic 2 with 30 questions asked; the topic holds only 5, so 5 are built.
        frmStart* s = ApriCon({{"Argomento", "2"}, {"Numero", "30"}});
        QPointer<frmStart> pVecchia = s;
        Clicca(s->ckAbilitaTempo);
        Scrivi(s->txtOre, QStringLiteral("1"));
        // 1 hour plus 135 minutes is 195 minutes, which is stored as 3 hours 15 minutes.
        Scrivi(s->txtMin, QStringLiteral("135"));
        Clicca(s->cmdInizia);
        QVERIFY(piattaforma->messaggi.isEmpty());
        QCOMPARE(nOre, 3);
        QCOMPARE(nMinuti, 15);
        QCOMPARE(nArgomento, 2);
        QCOMPARE(sArgomento, QStringLiteral("Informatica"));
        QCOMPARE(nNumeroQuesiti, 30);
        // -1 marks a new test rather than a resumed one.
        QCOMPARE(nRipresa, -1);
        QCOMPARE(oQuesitiTest->Count(), 5);
        const QStringList dom = RigheDom();
        QCOMPARE(dom.size(), 1);
        // Dropping "DOM:" leaves ten fields. After the first come the topic, the bank, order 0,
        // number 30, the two check boxes, the normalised hours and minutes, and a final "1".
        const QStringList campi = dom.front().mid(4).split('|');
        QCOMPARE(campi.size(), 10);
        QCOMPARE(campi.mid(1),
                 (QStringList{"2", kBanca, "0", "30", "False", "True", "3", "15", "1"}));
        // the set-up screen gave way to the quiz window and stored its choices
        QTRY_VERIFY(pVecchia.isNull());
        QCOMPARE(GetSetting("Numero"), QStringLiteral("30"));
    }

    void tempoSpentoOVuoto() {
        // Non-zero values, so the test can see that starting resets them.
        nOre = nMinuti = 7;
        frmStart* s = Apri();
        // The box is off, so its bad text raises no error and the time becomes zero.
        Scrivi(s->txtOre, QStringLiteral("abc")); // ignored while the box is off
        Clicca(s->cmdInizia);
        QVERIFY(piattaforma->messaggi.isEmpty());
        QCOMPARE(nOre, 0);
        QCOMPARE(nMinuti, 0);
        ChiudiTutto();

        s = Apri();
        Clicca(s->ckAbilitaTempo);
        Scrivi(s->txtOre, QString());
        // Empty or blank boxes count as zero even with the time box on, and raise no error.
        Scrivi(s->txtMin, QStringLiteral("  "));
        Clicca(s->cmdInizia);
        QVERIFY(piattaforma->messaggi.isEmpty());
        QCOMPARE(nOre, 0);
        QCOMPARE(nMinuti, 0);
    }

    void risultatoVuotoRicaricaLaSchermata() {
        frmStart* s = Apri();
        // Order 4 on a topic with no wrong answers leaves nothing to ask.
        s->lstArgomenti->setCurrentRow(3); // no wrong answer in that topic
        s->cbOrdine->setCurrentIndex(4);
        QPointer<frmStart> pVecchia = s;
        Clicca(s->cmdInizia);
        QCOMPARE(piattaforma->Testi(), QStringList{kNessunQuesito});
        QCOMPARE(piattaforma->messaggi.front().eIco, eIcona::Avviso);
        // A "DOM:" line is written even though the result is empty.
        QCOMPARE(RigheDom().size(), 1);
        // The old screen is deleted and a new one opened in its place.
        QTRY_VERIFY(pVecchia.isNull() && Schermata());
        QVERIFY(SoloSchermataAperta());
        s = Schermata();
        // The new screen keeps the order and topic that gave the empty result.
        QCOMPARE(s->cbOrdine->currentIndex(), 4);
        QCOMPARE(s->lstArgomenti->currentRow(), 3);
    }

    void stampaAvviaIlProgrammaDiStampa_data() {
        QTest::addColumn<bool>("bNonMischiare");
        QTest::addColumn<QString>("sPrefisso");
        // With mixed answers the print program's argument gets a "*" prefix; with answers in order
        // it gets none.
        QTest::newRow("risposte da mescolare") << false << "*";
        QTest::newRow("risposte in ordine") << true << "";
    }
    void stampaAvviaIlProgrammaDiStampa() {
        QFETCH(bool, bNonMischiare);
        QFETCH(QString, sPrefisso);
        // A print program is placed in the program folder so the print path can start it.
        ScriviFileDiProva(NelProgrammaDiProva(QStringLiteral("StamparioATA")), "#!/bin/sh\n");
        frmStart* s = Apri();
        s->ckDontMixAnswers->setChecked(bNonMischiare);
        // The queued Yes is used only by the in-order row, which is asked the randomness question.
        piattaforma->risposte.enqueue(eRisposta::Si);
        Clicca(s->ckAbilitaTempo);
        // Bad hours do not stop printing, because printing ignores the time box.
        Scrivi(s->txtOre, QStringLiteral("abc")); // printing has no time limit
        QPointer<frmStart> pVecchia = s;
        Clicca(s->cmdStampa);
        QCOMPARE(RigheDom().size(), 1);
        QCOMPARE(piattaforma->Testi(),
                 bNonMischiare ? QStringList{kDomandaCasualita} : QStringList{});
        // Stays true from the click until the print program has been started.
        QVERIFY(bStampaInAttesa);
        const QString sConsegna = sFileStampa;
        // The hand-off is named qvprint- with six letters or digits and ".tmp".
        QVERIFY(QRegularExpression(QStringLiteral("/qvprint-[A-Za-z0-9]{6}\\.tmp$"))
                    .match(sConsegna)
                    .hasMatch());
        const QStringList righe =
            QString::fromLatin1(LeggiFileDiProva(sConsegna)).split(QStringLiteral("\r\n"));
        QVERIFY(righe.size() >= 6);
        QCOMPARE(righe[2], QStringLiteral("0"));
        // The hand-off lies in a folder that only its user can enter.
        const QFileDevice::Permissions altri = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                               QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                               QFileDevice::WriteOther | QFileDevice::ExeOther;
        // No group or other permission bits on the hand-off's folder.
        QCOMPARE(QFile::permissions(QFileInfo(sConsegna).absolutePath()) & altri,
                 QFileDevice::Permissions());
        QTRY_VERIFY(pVecchia.isNull() && Schermata());
        // The program is started some time after the click, so the test polls.
        QTRY_COMPARE(piattaforma->programmiAvviati.size(), 1);
        // The arguments are the program's path and the hand-off path, with the row's prefix.
        QCOMPARE(piattaforma->programmiAvviati.front(),
                 (QStringList{NelProgrammaDiProva(QStringLiteral("StamparioATA")),
                              sPrefisso + sConsegna}));
        // Cleared once the program has been started.
        QVERIFY(!bStampaInAttesa);
        QVERIFY(SoloSchermataAperta());
    }

    // Two prints before either wizard has read its test: each wizard gets a
    // hand-off of its own, which the second print leaves as it was.
    void dueStampeDueConsegne() {
        ScriviFileDiProva(NelProgrammaDiProva(QStringLiteral("StamparioATA")), "#!/bin/sh\n");
        QPointer<frmStart> pVecchia = Apri();
        Clicca(pVecchia->cmdStampa);
        QTRY_VERIFY(pVecchia.isNull() && Schermata());
        QTRY_COMPARE(piattaforma->programmiAvviati.size(), 1);
        // mid(1) drops the "*" that mixed answers, the default, put before the path.
        const QString sPrima = piattaforma->programmiAvviati.front().value(1).mid(1);
        const QByteArray prima = LeggiFileDiProva(sPrima);
        // Every hand-off begins with this header line.
        QVERIFY(prima.startsWith("quivaronet ATA3 SaveFile\r\n"));

        frmStart* s = Schermata();
        // A different number of questions makes the second hand-off's content distinguishable.
        s->cbNumero->setCurrentIndex(1); // another test: 30 questions
        Clicca(s->cmdStampa);
        QTRY_COMPARE(piattaforma->programmiAvviati.size(), 2);
        const QString sSeconda = piattaforma->programmiAvviati.back().value(1).mid(1);
        QVERIFY(sSeconda != sPrima);
        // Both hand-offs lie in the same private folder, under different names.
        QCOMPARE(QFileInfo(sSeconda).path(), QFileInfo(sPrima).path());
        // Printing again leaves the first hand-off byte for byte as it was.
        QCOMPARE(LeggiFileDiProva(sPrima), prima);
        QVERIFY(LeggiFileDiProva(sSeconda).contains("|30|"));
    }

    // A hand-off no wizard read (one that never started) goes after a day;
    // a recent one, which a wizard may still be about to read, and any other
    // file stay.
    void consegneScaduteRimosse() {
        ScriviFileDiProva(NelProgrammaDiProva(QStringLiteral("StamparioATA")), "#!/bin/sh\n");
        // The same private folder the print path uses.
        const QString sCartella = CartellaTemporaneaPrivata(QStringLiteral("Quivaro"));
        QVERIFY(!sCartella.isEmpty());
        // 25 hours back, past the one-day limit.
        const QDateTime ieri = QDateTime::currentDateTime().addSecs(-25 * 3600);
        const QStringList nomi{QStringLiteral("qvprint-vecchi.tmp"),
                               QStringLiteral("qvprint-recent.tmp"),
                               QStringLiteral("qvprint-1.tmp"), QStringLiteral("altro.tmp")};
        for (const QString& sNome : nomi) {
            ScriviFileDiProva(sCartella + QLatin1Char('/') + sNome, "x");
            if (sNome != QLatin1String("qvprint-recent.tmp")) {
                QFile f(sCartella + QLatin1Char('/') + sNome);
                // setFileTime works on an open file.
                QVERIFY(f.open(QIODevice::ReadWrite));
                QVERIFY(f.setFileTime(ieri, QFileDevice::FileModificationTime));
            }
        }
        Clicca(Apri()->cmdStampa);
        QTRY_COMPARE(piattaforma->programmiAvviati.size(), 1);
        for (const QString& sNome : nomi) {
            QCOMPARE(QFileInfo::exists(sCartella + QLatin1Char('/') + sNome),
                     sNome != QLatin1String("qvprint-vecchi.tmp"));
        }
        // The new hand-off is not swept away with the old ones.
        QVERIFY(QFileInfo::exists(sFileStampa));
    }

    // Whatever the temporary folder holds, the wizard is started on the very
    // file written, in a folder only its user can enter, and no stray folder
    // is left behind.
    void percorsoDiStampa_data() {
        // Each case puts something different at the expected folder name, or leaves TMPDIR
        // missing. bNelSuoNome tells whether that name is used anyway.
        QTest::addColumn<QString>("sCaso");
        QTest::addColumn<bool>("bNelSuoNome"); // in <TMPDIR>/Quivaro-<uid>
        QTest::newRow("cartella nuova") << "nuova" << true;
        QTest::newRow("cartella 0700") << "0700" << true;
        QTest::newRow("cartella 0755") << "0755" << true;
        QTest::newRow("cartella di un altro utente") << "altrui" << false;
        QTest::newRow("un file con quel nome") << "file" << false;
        QTest::newRow("un collegamento simbolico") << "link" << false;
        QTest::newRow("TMPDIR inesistente") << "mancante" << false;
    }
    void percorsoDiStampa() {
        QFETCH(QString, sCaso);
        QFETCH(bool, bNelSuoNome);
        ScriviFileDiProva(NelProgrammaDiProva(QStringLiteral("StamparioATA")), "#!/bin/sh\n");
        // sTmp serves as TMPDIR; sAltrove is the target of the symbolic-link case.
        const QString sTmp = CartellaRadiceTest() + QStringLiteral("/tmpdir-") + sCaso;
        const QString sAltrove = CartellaRadiceTest() + QStringLiteral("/altrove-") + sCaso;
        // Removes what earlier runs left, so every case starts from a known tree.
        QDir(sTmp).removeRecursively();
        QDir(sAltrove).removeRecursively();
        QVERIFY(QDir().mkpath(sAltrove));
        const QString sNome = sTmp + QStringLiteral("/Quivaro-") + QString::number(::getuid());
        if (sCaso != QLatin1String("mancante")) {
            QVERIFY(QDir().mkpath(sTmp));
        }
        // The user's own folder exists beforehand, either private or readable by others. Both
        // cases expect it to be used, and the checks below require 0700 in the end.
        if (sCaso == QLatin1String("0700") || sCaso == QLatin1String("0755")) {
            QVERIFY(QDir().mkdir(sNome));
            QVERIFY(::chmod(QFile::encodeName(sNome).constData(),
                            sCaso == QLatin1String("0700") ? 0700 : 0755) == 0);
        } else if (sCaso == QLatin1String("altrui")) {
            QVERIFY(QDir().mkdir(sNome));
            QVERIFY(::chmod(QFile::encodeName(sNome).constData(), 0700) == 0);
            // Handing the folder to user and group 65534 fails unless the test runs as root, so
            // the case is skipped otherwise.
            if (::chown(QFile::encodeName(sNome).constData(), 65534, 65534) != 0) {
                QSKIP("only root can give a folder to another user");
            }
        } else if (sCaso == QLatin1String("file")) {
            ScriviFileDiProva(sNome, "non una cartella");
        } else if (sCaso == QLatin1String("link")) {
            // The name is a symbolic link to sAltrove, which must stay empty.
            QVERIFY(QFile::link(sAltrove, sNome));
        }
        const QByteArray tmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(sTmp));
        // TMPDIR is restored when the function returns, even after a failed check.
        const auto ripristina = qScopeGuard([&] { qputenv("TMPDIR", tmpdir); });

        frmStart* s = Apri();
        Clicca(s->cmdStampa);
        QTRY_COMPARE(piattaforma->programmiAvviati.size(), 1);
        QVERIFY(piattaforma->Testi().isEmpty());
        // mid(1) drops the "*" prefix from the argument.
        const QString sAvviato = piattaforma->programmiAvviati.front().value(1).mid(1);
        QVERIFY(LeggiFileDiProva(sAvviato).startsWith("quivaronet ATA3 SaveFile\r\n"));
        const QString sCartella = QFileInfo(sAvviato).path();
        struct stat st {};
        // lstat rather than stat, so a symbolic link cannot pass as the folder itself.
        QCOMPARE(::lstat(QFile::encodeName(sCartella).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(st.st_uid, ::getuid());
        // Whatever the case, the folder used is a directory owned by the user with mode 0700.
        QCOMPARE(st.st_mode & 0777, 0700u);
        if (bNelSuoNome) {
            QCOMPARE(sCartella, sNome);
        } else if (sCaso == QLatin1String("mancante")) {
            // the standard temporary folder, never one made up from TMPDIR
            QCOMPARE(QFileInfo(sCartella).path(), QStringLiteral("/tmp"));
            QVERIFY(!QFileInfo::exists(sTmp));
            // The file and folder are removed here, since they lie outside the test tree.
            QFile::remove(sAvviato);
            QDir().rmdir(sCartella);
        } else {
            // The folder used is a different one, sTmp still holds only the original entry, and
            // nothing is written through the link.
            QVERIFY(!sCartella.startsWith(sNome));
            QCOMPARE(QDir(sTmp).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                     QStringList{QFileInfo(sNome).fileName()});
            QVERIFY(QDir(sAltrove).isEmpty());
        }
    }

    // A hand-off that cannot be written whole starts no wizard and leaves
    // nothing behind.
    void stampaNonRegistrata() {
        ScriviFileDiProva(NelProgrammaDiProva(QStringLiteral("StamparioATA")), "#!/bin/sh\n");
        frmStart* s = Apri();
        QString sErrore;
        // The private folder is created now, so its contents can be listed before printing.
        const QString sCartella = CartellaTemporaneaPrivata(QStringLiteral("Quivaro"), &sErrore);
        QVERIFY2(!sCartella.isEmpty(), qPrintable(sErrore));
        const QStringList prima =
            QDir(sCartella).entryList({QStringLiteral("qvprint*")}, QDir::Files);
        {
            // Limits file size while the click runs; the limit ends with the block.
            LimiteFile limite(16); // as on a full disk
            Clicca(s->cmdStampa);
        }
        // The write failure is reported once, with the system's reason.
        QCOMPARE(piattaforma->Testi(),
                 QStringList{QStringLiteral("Errore inaspettato nella registrazione della "
                                            "sessione: File too large.")});
        QVERIFY(!bStampaInAttesa);
        // Any partly written hand-off is removed, so the folder holds only what it held before.
        QCOMPARE(QDir(sCartella).entryList({QStringLiteral("qvprint*")}, QDir::Files), prima);
        // Leaves time for a delayed start to happen, if one had been scheduled.
        QTest::qWait(300);
        QVERIFY(piattaforma->programmiAvviati.isEmpty());
        QVERIFY(SoloSchermataAperta());
    }

    void stampaSenzaProgrammaDiStampa() {
        // No print program was written, so starting it fails.
        frmStart* s = Apri();
        Clicca(s->cmdStampa);
        QTRY_VERIFY(!bStampaInAttesa);
        QTRY_COMPARE(piattaforma->messaggi.size(), 1);
        QVERIFY(piattaforma->messaggi.front().sTesto.startsWith(
            QStringLiteral("Impossibile avviare il programma di stampa")));
        // The hand-off is removed once no program can read it.
        QVERIFY(!QFileInfo::exists(sFileStampa)); // no wizard will read it
        QVERIFY(piattaforma->programmiAvviati.isEmpty());
        QVERIFY(SoloSchermataAperta());
    }

    // 500 questions can be printed; 501 are refused.
    void limiteDiStampa_data() {
        QTest::addColumn<int>("nQuesiti");
        QTest::addColumn<bool>("bStampato");
        QTest::newRow("500") << 500 << true;
        QTest::newRow("501") << 501 << false;
    }
    void limiteDiStampa() {
        QFETCH(int, nQuesiti);
        QFETCH(bool, bStampato);
        std::vector<DomandaDiProva> domande;
        for (int i = 1; i <= nQuesiti; ++i) {
            domande.push_back({i, 1 + i % 3, 1});
        }
        ScriviFileDiProva(NelProgrammaDiProva(kBanca), TestoBanca(kArgomentiDiProva, domande));
        ScriviFileDiProva(NelProgrammaDiProva(QStringLiteral("StamparioATA")), "#!/bin/sh\n");
        frmStart* s = Apri();
        Clicca(s->cmdStampa);
        // A hand-off exists only for the printed row.
        QCOMPARE(!sFileStampa.isEmpty() && QFile::exists(sFileStampa), bStampato);
        QCOMPARE(bStampaInAttesa, bStampato);
        if (!bStampato) {
            QCOMPARE(piattaforma->Testi(),
                     QStringList{"E' possibile stampare solo fino a 500 quesiti per volta."});
        }
        if (bStampato) { // the start timer fires late on a busy machine
            QTRY_COMPARE_WITH_TIMEOUT(piattaforma->programmiAvviati.size(), 1, 5000);
        } else {
            // Leaves time for a delayed start, which the refused row must not have.
            QTest::qWait(300);
            QCOMPARE(piattaforma->programmiAvviati.size(), 0);
        }
        QVERIFY(SoloSchermataAperta());
    }

    void caricaTestSenzaRegistrareLeScelte() {
        // a session saved from a test of topic 2
        ScriviFileDiProva(NelProgrammaDiProva(QStringLiteral("StamparioATA")), "#!/bin/sh\n");
        frmStart* s = ApriCon({{"Argomento", "2"}, {"Numero", "30"}});
        QPointer<frmStart> pPrima = s;
        Clicca(s->cmdStampa);
        QTRY_VERIFY(pPrima.isNull() && Schermata());
        const QString sSessione = CartellaRadiceTest() + QStringLiteral("/ripresa.test");
        QFile::remove(sSessione);
        QVERIFY(QFile::copy(sFileStampa, sSessione));

        s = Schermata();
        QPointer<frmStart> pVecchia = s;
        // Choices changed after printing, to show that loading neither uses nor stores them.
        s->cbNumero->setCurrentIndex(5);
        s->lstArgomenti->setCurrentRow(1);
        // The queued path answers the next file dialog.
        piattaforma->file.enqueue(sSessione);
        Clicca(s->cmdCarica);
        QTRY_VERIFY(pVecchia.isNull());
        // The screen closes for the quiz window and no new screen opens.
        QVERIFY(!Schermata()); // the quiz window runs the resumed test
        // The topic comes from the session, not from the list's row 1.
        QCOMPARE(nArgomento, 2);
        QCOMPARE(sArgomento, QStringLiteral("Informatica"));
        // The stored settings are still those from before the changes.
        QCOMPARE(GetSetting("Numero"), QStringLiteral("30"));
        QCOMPARE(GetSetting("Argomento"), QStringLiteral("2"));
    }

    void caricaTestAnnullato() {
        frmStart* s = Apri();
        // The file queue is empty, so the dialog is cancelled.
        Clicca(s->cmdCarica);
        QCOMPARE(piattaforma->dialoghi.size(), 1);
        QCOMPARE(piattaforma->dialoghi.front().sTitolo,
                 QStringLiteral("Selezionare la sessione da caricare"));
        QCOMPARE(piattaforma->dialoghi.front().sFiltro, QStringLiteral("Test in sospeso (*.test)"));
        // Cancelling leaves the same screen open and shows no message.
        QCOMPARE(Schermata(), s);
        QVERIFY(piattaforma->messaggi.isEmpty());
    }
};

// Builds the test program's main function for this class.
QUIVARO_TEST_MAIN(TestFrmStart)
#include "test_frmstart.moc"
