#include "AdattaTesti.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <limits>

namespace {

const char* const kAuto = "quivaroAutoDimensione";
const char* const kEscluso = "quivaroFuoriAdattamento";
const char* const kACapo = "quivaroTestoACapo";
const char* const kProgetto = "quivaroCarattereProgetto";
const char* const kApplicato = "quivaroCarattereApplicato";
const char* const kChiave = "quivaroChiaveAdattamento";

constexpr double kPuntiMinimi = 6.0;
constexpr double kPasso = 0.5;
constexpr int kSenzaLimite = std::numeric_limits<int>::max() / 4;

bool Gestito(const QWidget* w) {
    if (!w || w->property(kEscluso).toBool() || w->isWindow()) {
        return false;
    }
    if (!qobject_cast<const QLabel*>(w) && !qobject_cast<const QAbstractButton*>(w)) {
        return false;
    }
    // A layout gives its controls the room their texts ask for.
    const QWidget* pGenitore = w->parentWidget();
    return !(pGenitore && pGenitore->layout());
}

// The text as drawn: a button's "&" marks the mnemonic, "&&" is one "&".
QString TestoDi(const QWidget* w) {
    if (const auto* lb = qobject_cast<const QLabel*>(w)) {
        if (lb->textFormat() == Qt::RichText ||
            (lb->textFormat() == Qt::AutoText && Qt::mightBeRichText(lb->text()))) {
            return QString(); // rich text lays itself out
        }
        return lb->text();
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        QString s = b->text();
        s.replace(QLatin1String("&&"), QStringLiteral("\x01"));
        s.remove(QLatin1Char('&'));
        s.replace(QLatin1Char('\x01'), QLatin1Char('&'));
        return s;
    }
    return QString();
}

bool ACapo(const QWidget* w) {
    if (const auto* lb = qobject_cast<const QLabel*>(w)) {
        return lb->wordWrap();
    }
    return w->property(kACapo).toBool();
}

// The part of w's container that its own containers leave visible, in the
// container's coordinates.
QRect VisibileNelGenitore(const QWidget* w) {
    const QWidget* pGenitore = w->parentWidget();
    if (!pGenitore) {
        return QRect(0, 0, kSenzaLimite, kSenzaLimite);
    }
    QRect visibile = pGenitore->rect();
    QPoint scarto(0, 0);
    for (const QWidget* a = pGenitore; !a->isWindow() && a->parentWidget(); a = a->parentWidget()) {
        scarto += a->pos();
        visibile = visibile.intersected(a->parentWidget()->rect().translated(-scarto));
    }
    return visibile;
}

// The right edge, in the coordinates of the label's container, up to which
// an auto-size label may grow: the first control on its right that stands
// at its height, or the edge of the part of the container that is visible.
int LimiteDestro(const QWidget* w) {
    const QWidget* pGenitore = w->parentWidget();
    if (!pGenitore) {
        return kSenzaLimite;
    }
    const QRect visibile = VisibileNelGenitore(w);
    int nDestra = visibile.x() + visibile.width();
    const QRect g = w->geometry();
    for (const QObject* o : pGenitore->children()) {
        const auto* s = qobject_cast<const QWidget*>(o);
        if (!s || s == w || s->isWindow() || s->isHidden() || s->property(kEscluso).toBool()) {
            continue;
        }
        const QRect gs = s->geometry();
        const int nComune = std::min(g.bottom(), gs.bottom()) - std::max(g.top(), gs.top()) + 1;
        // A third of the label's height: lines of text set one under the
        // other may touch by a pixel without being neighbours.
        if (gs.left() > g.left() && nComune > 0 && nComune * 3 >= g.height()) {
            nDestra = std::min(nDestra, gs.left());
        }
    }
    // A text that ends against an edge or a control looks cut even when whole.
    constexpr int kRespiro = 2;
    return nDestra - kRespiro;
}

// Where the text is drawn, in the control's own coordinates.
QRectF AreaTesto(const QWidget* w, const QString& sTesto) {
    if (const auto* lb = qobject_cast<const QLabel*>(w)) {
        const int m = lb->margin();
        QRect r = lb->contentsRect().adjusted(m, m, -m, -m);
        if (w->property(kAuto).toBool()) {
            const int nCornice = lb->width() - r.width();
            r.setWidth(std::max(0, LimiteDestro(w) - w->x() - nCornice));
            if (!lb->wordWrap()) {
                r.setHeight(kSenzaLimite);
            }
        }
        return r;
    }
    QStyleOptionButton opzione;
    opzione.initFrom(w);
    opzione.text = sTesto;
    if (qobject_cast<const QCheckBox*>(w)) {
        return w->style()->subElementRect(QStyle::SE_CheckBoxContents, &opzione, w);
    }
    if (qobject_cast<const QRadioButton*>(w)) {
        return w->style()->subElementRect(QStyle::SE_RadioButtonContents, &opzione, w);
    }
    if (ACapo(w)) {
        return w->rect().adjusted(4, 3, -4, -3);
    }
    return w->style()
        ->subElementRect(QStyle::SE_PushButtonContents, &opzione, w)
        .adjusted(2, 0, -2, 0);
}

bool Entra(const QWidget* w, const QString& sTesto) {
    if (sTesto.isEmpty()) {
        return true;
    }
    const QFontMetricsF fm(w->font());
    const QRectF area = AreaTesto(w, sTesto);
    constexpr double kTolleranza = 0.01;
    if (ACapo(w)) {
        const QRectF r =
            fm.boundingRect(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, sTesto);
        return r.width() <= area.width() + kTolleranza && r.height() <= area.height() + kTolleranza;
    }
    if (w->property(kAuto).toBool() && !sTesto.contains(QLatin1Char('\n'))) {
        // An auto-size label may stand taller than its container (a large
        // title in a band) as long as the ink of its text is inside it.
        const QRect visibile = VisibileNelGenitore(w);
        const QRectF inchiostro = fm.tightBoundingRect(sTesto).translated(
            w->x() + area.left(), w->y() + area.top() + fm.ascent());
        // Antialiasing leaves a fraction of a pixel's ink outside unseen.
        constexpr double kFrazione = 0.75;
        if (inchiostro.top() < visibile.top() - kFrazione ||
            inchiostro.bottom() > visibile.bottom() + 1 + kFrazione) {
            return false;
        }
        return fm.horizontalAdvance(sTesto) <= area.width() + kTolleranza;
    }
    const QStringList righe = sTesto.split(QLatin1Char('\n'));
    double dLarghezza = 0;
    for (const QString& r : righe) {
        dLarghezza = std::max(dLarghezza, fm.horizontalAdvance(r));
    }
    const double dAltezza = fm.lineSpacing() * (righe.size() - 1) + fm.height();
    return dLarghezza <= area.width() + kTolleranza && dAltezza <= area.height() + kTolleranza;
}

QString Chiave(const QWidget* w, const QString& sTesto, const QFont& progetto) {
    const QRect g = w->geometry();
    // An auto-size label also depends on the room its neighbours leave.
    const int nLimite = w->property(kAuto).toBool() ? LimiteDestro(w) : 0;
    return sTesto + QLatin1Char('\x1f') + progetto.toString() +
           QStringLiteral("\x1f%1,%2,%3,%4;%5")
               .arg(g.x())
               .arg(g.y())
               .arg(g.width())
               .arg(g.height())
               .arg(nLimite);
}

class FiltroAdattamento final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if ((t == QEvent::Show || t == QEvent::UpdateRequest) && o->isWidgetType()) {
            auto* w = static_cast<QWidget*>(o);
            if (w->isWindow() && !m_bAttivo) {
                m_bAttivo = true;
                AdattaTestiFinestra(w);
                m_bAttivo = false;
            }
        }
        return false;
    }

private:
    bool m_bAttivo = false;
};

} // namespace

void AutoDimensiona(QWidget* pEtichetta) {
    pEtichetta->setProperty(kAuto, true);
    pEtichetta->adjustSize();
}

void EscludiDaAdattamento(QWidget* pControllo) {
    pControllo->setProperty(kEscluso, true);
}

void SegnaTestoACapo(QWidget* pBottone) {
    pBottone->setProperty(kACapo, true);
}

bool TestoEntra(const QWidget* pControllo) {
    return !Gestito(pControllo) || Entra(pControllo, TestoDi(pControllo));
}

void AdattaTesto(QWidget* w) {
    if (!Gestito(w)) {
        return;
    }
    const QString sTesto = TestoDi(w);
    // The font the window gave, unless the window has set another since.
    QFont progetto = w->font();
    const QVariant applicato = w->property(kApplicato);
    if (applicato.isValid() && applicato.value<QFont>() == w->font()) {
        progetto = w->property(kProgetto).value<QFont>();
    }
    if (w->property(kChiave).toString() == Chiave(w, sTesto, progetto)) {
        return;
    }
    const bool bAuto = w->property(kAuto).toBool();
    w->setFont(progetto);
    if (bAuto) {
        w->adjustSize();
    }
    QFont f = progetto;
    while (f.pointSizeF() > kPuntiMinimi && !Entra(w, sTesto)) {
        f.setPointSizeF(std::max(kPuntiMinimi, f.pointSizeF() - kPasso));
        w->setFont(f);
        if (bAuto) {
            w->adjustSize();
        }
    }
    if (bAuto) {
        const int nLimite = LimiteDestro(w) - w->x();
        if (w->width() > nLimite) {
            w->resize(std::max(0, nLimite), w->height());
        }
    }
    w->setProperty(kProgetto, progetto);
    w->setProperty(kApplicato, w->font());
    w->setProperty(kChiave, Chiave(w, sTesto, progetto));
}

void AdattaTestiFinestra(QWidget* pFinestra) {
    if (!pFinestra) {
        return;
    }
    const QList<QWidget*> figli = pFinestra->findChildren<QWidget*>();
    for (QWidget* w : figli) {
        if (w->window() == pFinestra) {
            AdattaTesto(w);
        }
    }
}

void InstallaAdattamentoTesti() {
    qApp->installEventFilter(new FiltroAdattamento(qApp));
}
