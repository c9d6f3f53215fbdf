// Every fixed text box of the wizard, its header band and each of its seven
// pages, shows its text whole: with the fonts the set-up installs (and then at
// the layout's own size), and on a machine that has only DejaVu Sans (ctest
// runs this program a second time with such a fontconfig).
#include "AiutiStampa.h"
#include "PiattaformaScriptata.h"
#include "TestiNeiRiquadri.h"
#include "frmMain.h"
#include "ucsPagina.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace {

// The fixed text boxes under w, each expected at the size its window gave.
QList<RigaRiquadro> Righe(QWidget* w, const QString& sDove) {
    QList<RigaRiquadro> righe;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if ((qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c)) && !c->isHidden()) {
            const QString sTesto = qobject_cast<QLabel*>(c)
                                       ? static_cast<QLabel*>(c)->text()
                                       : static_cast<QAbstractButton*>(c)->text();
            righe.append(
                {sDove + QStringLiteral(" \"") + sTesto + QLatin1Char('"'), c, QString(), 0});
        }
    }
    return righe;
}

QStringList Difetti(const QList<RigaRiquadro>& righe) {
    QStringList difetti;
    for (const RigaRiquadro& r : righe) {
        const QString d = DifettoRiquadro(r);
        if (!d.isEmpty()) {
            difetti << r.sNome + QStringLiteral(": ") + d;
        }
    }
    return difetti;
}

} // namespace

class TestTestiRiquadriStampa : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsSet("QUIVARO_SOLO_DEJAVU")) {
            QVERIFY2(!QFontDatabase::families().contains(QStringLiteral("Liberation Sans")),
                     "the fontconfig of the test still offers other families");
        }
    }

    void setteschermate() {
        PiattaformaScriptata piattaforma;
        const QString sSessione = PreparaSessione(QStringLiteral("programma"), QuesitiGenerati(3));
        frmMain w;
        QVERIFY(w.Form_Load(QLatin1Char('*') + sSessione));
        w.show();
        QVERIFY(QTest::qWaitFor([&] { return w.CurrentStep() == 2; }, 5000));

        // The header band and the buttons with their longest captions.
        QList<RigaRiquadro> fissi = {
            {"Stampario", w.findChild<QLabel*>(QStringLiteral("lbProdotto")), QString(), 44.25,
             w.lbHeader},
            {"cmdWalk(0)", w.cmdWalk[0], QString(), 0},
            {"cmdWalk(1) Fine", w.cmdWalk[1], QStringLiteral("&Fine"), 0},
            {"cmdEsci", w.cmdEsci, QString(), 0},
        };
        QStringList difetti;
        for (int n = 1; n <= 7; ++n) {
            ucsPagina* p = w.Pagina(n);
            for (int k = 1; k <= 7; ++k) {
                w.Pagina(k)->setVisible(k == n);
            }
            p->setGeometry(p->parentWidget()->rect());
            const QString sPagina = QStringLiteral("pagina %1").arg(n);
            QList<RigaRiquadro> righe = Righe(p, sPagina);
            righe.append({sPagina + QStringLiteral(" lbHeader"), w.lbHeader, p->AHeader(), 9});
            righe.append({sPagina + QStringLiteral(" lbDesc"), w.lbDesc, p->ADescription(), 9});
            if (n == 1) {
                righe += fissi;
            }
            // The size each control has before the net runs is the one the
            // page gave it.
            for (RigaRiquadro& r : righe) {
                if (r.dPunti == 0) {
                    r.dPunti = r.pControllo->font().pointSizeF();
                }
                MettiTesto(r);
            }
            QTest::qWait(20);
            difetti += Difetti(righe);
        }
        QVERIFY2(difetti.isEmpty(), qPrintable(difetti.join(QLatin1Char('\n'))));
    }
};

QUIVARO_TEST_MAIN(TestTestiRiquadriStampa)

#include "test_testi_riquadri.moc"
