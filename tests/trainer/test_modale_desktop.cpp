// The progress window on a real X display with a window manager: its text is
// on screen while the work runs, not only after it.
#include "AmbienteTest.h"
#include "DesktopVirtuale.h"
#include "ModalProcess.h"
#include "frmModal.h"

#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstdlib>
#include <functional>

namespace {

class Lavoro final : public IModalProcess {
public:
    std::function<void()> fnDurante;

    bool AbortAllowed() const override { return false; }
    QString WindowCaption() const override { return QString(); }
    QString WindowText() const override { return QStringLiteral("Estrazione quesiti in corso..."); }
    void Execute() override {
        fnDurante();
        QThread::msleep(200); // still working: nothing paints meanwhile
    }
    void Abort() override {}
};

frmModal* Finestra() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<frmModal*>(w); f && f->isVisible()) {
            return f;
        }
    }
    return nullptr;
}

struct Pixel {
    int nTesto = 0;
    int nSfondo = 0;
    int nTotale = 0;
};

// The label's area as the X server shows it: pixels of the text colour and of
// the window's background. A window not yet painted holds neither.
Pixel PixelDelTesto(frmModal* f) {
    Pixel px;
    const QRect area(f->lbText->mapTo(f, QPoint(0, 0)), f->lbText->size());
    const QImage img = f->screen()->grabWindow(f->winId()).toImage();
    if (img.isNull()) {
        return px;
    }
    const QColor testo = f->lbText->palette().color(QPalette::WindowText);
    const QColor sfondo = f->palette().color(QPalette::Window);
    const auto Vicino = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                   std::abs(a.blue() - b.blue()) <
               60;
    };
    const qreal dScala = img.devicePixelRatio();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = img.pixelColor(int(x * dScala), int(y * dScala));
            ++px.nTotale;
            px.nTesto += Vicino(c, testo) ? 1 : 0;
            px.nSfondo += Vicino(c, sfondo) ? 1 : 0;
        }
    }
    return px;
}

} // namespace

class TestModaleDesktop : public QObject {
    Q_OBJECT

private slots:
    void testoDisegnatoPrimaDelLavoro() {
        for (int nVolta = 0; nVolta < 3; ++nVolta) { // each window is mapped afresh
            Lavoro lavoro;
            Pixel px;
            lavoro.fnDurante = [&] {
                frmModal* f = Finestra();
                QVERIFY(f);
                px = PixelDelTesto(f);
            };
            EseguiProcessoModale(lavoro);
            QVERIFY2(
                px.nTesto >= 40 && px.nSfondo * 2 >= px.nTotale,
                qPrintable(QStringLiteral("volta %1: %2 pixel del testo, %3 dello sfondo su %4")
                               .arg(nVolta)
                               .arg(px.nTesto)
                               .arg(px.nSfondo)
                               .arg(px.nTotale)));
        }
    }
};

int main(int argc, char** argv) {
    PreparaAmbienteTest();
    DesktopVirtuale desktop;
    QString sMotivo;
    if (!desktop.Avvia(sMotivo)) {
        return desktop.EsitoSenzaDesktop(sMotivo);
    }
    QApplication app(argc, argv);
    PreparaDesktop();
    TestModaleDesktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_modale_desktop.moc"
