/*
 * Checks one row of the fixed-box table: DifettoRiquadro compares the control's text with the one
 * MettiTesto put in, then tests whether it fits, is cut by its containers, touches its neighbour
 * or has shrunk. Visibile intersects the control's rectangle with each ancestor's, all in window
 * coordinates. For a label, DifettoEtichetta narrows both rectangles to where the text is drawn,
 * so only the text, not empty label space, must stay visible. Each problem adds a phrase to the
 * result, which is empty when there are none.
 */
#include "TestiNeiRiquadri.h"

#include "AdattaTesti.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>

#include <cmath>

// The font list is queried on every call, and all three families must be present.
bool SostitutiInstallati() {
    const QStringList famiglie = QFontDatabase::families();
    return famiglie.contains(QStringLiteral("Liberation Sans")) &&
           famiglie.contains(QStringLiteral("Liberation Sans Narrow")) &&
           famiglie.contains(QStringLiteral("DejaVu Sans Condensed"));
}

void MettiTesto(const RigaRiquadro& r) {
    // Controls that are neither labels nor buttons keep their text unchanged.
    if (r.sTesto.isEmpty()) {
        return;
    }
    if (auto* lb = qobject_cast<QLabel*>(r.pControllo)) {
        lb->setText(r.sTesto);
    } else if (auto* b = qobject_cast<QAbstractButton*>(r.pControllo)) {
        b->setText(r.sTesto);
    }
}

namespace {

// The rectangle of w in its window's coordinates, cut to what its containers
// leave visible.
QRect Visibile(const QWidget* w, QRect& intero) {
    const QWidget* f = w->window();
    intero = QRect(w->mapTo(f, QPoint(0, 0)), w->size());
    QRect vis = intero;
    // The loop stops at the window itself: a dialog's parentWidget can be another window, which
    // must not clip it.
    for (const QWidget* a = w->parentWidget(); a; a = a->parentWidget()) {
        vis = vis.intersected(QRect(a->mapTo(f, QPoint(0, 0)), a->size()));
        if (a == f) {
            break;
        }
    }
    return vis;
}

// A label's text as QLabel lays it out, measured on its own; r receives the
// place of the text in the label.
QString DifettoEtichetta(const QLabel* lb, QRectF& r) {
    const QFontMetricsF fm(lb->font());
    const QRectF area = lb->contentsRect();
    const QString s = lb->text();
    // This layout rectangle stays the answer for wrapped or multiline text; a single line is
    // narrowed to its ink below.
    r = fm.boundingRect(area, int(lb->alignment()) | (lb->wordWrap() ? Qt::TextWordWrap : 0), s);
    if (s.isEmpty()) {
        return QString();
    }
    if (!lb->wordWrap() && !s.contains(QLatin1Char('\n'))) {
        // The ink of one line: a large title may leave its line's empty
        // leading outside its band.
        r = fm.tightBoundingRect(s).translated(r.left(), r.top() + fm.ascent());
        // Antialiasing leaves a fraction of a pixel's ink outside unseen.
        r.adjust(0.75, 0.75, -0.75, -0.75);
    }
    // Wrapped text is judged by its box against the contents area, with 0.01 allowed for
    // floating-point error.
    if (lb->wordWrap()) {
        if (r.width() > area.width() + 0.01 || r.height() > area.height() + 0.01) {
            return QStringLiteral("testo di %1x%2 in %3x%4")
                .arg(r.width())
                .arg(r.height())
                .arg(area.width())
                .arg(area.height());
        }
        return QString();
    }
    // The advance is rounded up to whole pixels: 80.3 needs 81 and fails in an 80-wide area, while
    // 80.005 gives 80 and passes. The height may exceed the area by half a pixel.
    const double dLargo = fm.horizontalAdvance(s);
    // QLabel sizes itself in whole pixels.
    if (std::ceil(dLargo - 0.01) > area.width() || fm.height() > area.height() + 0.5) {
        return QStringLiteral("testo di %1x%2 in %3x%4")
            .arg(dLargo)
            .arg(fm.height())
            .arg(area.width())
            .arg(area.height());
    }
    return QString();
}

} // namespace

QString DifettoRiquadro(const RigaRiquadro& r) {
    QWidget* w = r.pControllo;
    QStringList difetti;
    if (!r.sTesto.isEmpty()) {
        const auto* lb = qobject_cast<const QLabel*>(w);
        const auto* b = qobject_cast<const QAbstractButton*>(w);
        const QString sVisto = lb ? lb->text() : b ? b->text() : QString();
        if (sVisto != r.sTesto) {
            difetti << QStringLiteral("testo \"%1\"").arg(sVisto);
        }
    }
    // What must be visible: a label's text, a button or check box whole.
    QRect intero;
    QRect vis = Visibile(w, intero);
    if (const auto* lb = qobject_cast<const QLabel*>(w)) {
        QRectF testo;
        const QString d = DifettoEtichetta(lb, testo);
        if (!d.isEmpty()) {
            difetti << d;
        }
        // The text rectangle is label-relative, so it is moved into window coordinates before both
        // rectangles are cut to it.
        const QRect rTesto = testo.toAlignedRect().translated(intero.topLeft());
        vis = vis.intersected(rTesto);
        intero = intero.intersected(rTesto);
    } else if (!TestoEntra(w)) {
        difetti << QStringLiteral("il testo esce dal controllo");
    }
    if (vis != intero) {
        difetti << QStringLiteral("tagliato dal contenitore: visibile %1,%2 %3x%4 di %5,%6 %7x%8")
                       .arg(vis.x())
                       .arg(vis.y())
                       .arg(vis.width())
                       .arg(vis.height())
                       .arg(intero.x())
                       .arg(intero.y())
                       .arg(intero.width())
                       .arg(intero.height());
    }
    // A hidden neighbour is skipped. The neighbour's whole rectangle is compared, against only the
    // text area when the control is a label.
    if (r.pVicino && !r.pVicino->isHidden()) {
        QRect viciniIntero;
        Visibile(r.pVicino, viciniIntero);
        if (intero.intersects(viciniIntero)) {
            difetti << QStringLiteral("tocca %1").arg(r.pVicino->objectName());
        }
    }
    const double dPunti = w->font().pointSizeF();
    // Six points is a floor whatever size the row expects.
    if (dPunti < 6.0) {
        difetti << QStringLiteral("carattere di %1 punti").arg(dPunti);
    }
    // This applies only with the substitute families present and a size given: 9.5 points against
    // 10 is reported, and any difference above 0.01 points is too.
    if (SostitutiInstallati() && r.dPunti > 0 && std::abs(dPunti - r.dPunti) > 0.01) {
        difetti << QStringLiteral("ridotto a %1 punti con i caratteri installati").arg(dPunti);
    }
    return difetti.join(QStringLiteral("; "));
}
