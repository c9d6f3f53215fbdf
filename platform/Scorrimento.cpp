#include "Scorrimento.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

// The window manager's frame is known only once the window is shown: room
// kept for a caption and borders.
constexpr int kCornice = 16;
constexpr int kIntestazione = 40;

} // namespace

void ContenutoScorrevole(QWidget* pFinestra) {
    const QSize contenuto = pFinestra->size();
    auto* pContenuto = new QWidget;
    pContenuto->setFixedSize(contenuto);
    pContenuto->setAutoFillBackground(true);
    const QObjectList figli = pFinestra->children();
    for (QObject* o : figli) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w == nullptr || w->isWindow()) {
            continue;
        }
        const QPoint pos = w->pos();
        const bool bNascosto = w->isHidden();
        w->setParent(pContenuto);
        w->move(pos);
        if (!bNascosto) {
            w->show();
        }
    }

    auto* pArea = new QScrollArea(pFinestra);
    pArea->setFrameShape(QFrame::NoFrame);
    pArea->setFocusPolicy(Qt::NoFocus);
    pArea->setWidget(pContenuto);
    // The controls take the focus themselves: the area, unlike a list, is
    // not one control that its inside hands the focus to.
    pArea->viewport()->setFocusProxy(nullptr);

    QSize dimensione = contenuto;
    if (const QScreen* pSchermo = pFinestra->screen()) {
        const QSize spazio = pSchermo->availableGeometry().size() - QSize(kCornice, kIntestazione);
        dimensione = contenuto.boundedTo(spazio);
        // A bar along one side takes room from the other.
        const int nBarra = pArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, pArea);
        if (dimensione.width() < contenuto.width()) {
            dimensione.setHeight(std::min(contenuto.height() + nBarra, spazio.height()));
        }
        if (dimensione.height() < contenuto.height()) {
            dimensione.setWidth(std::min(contenuto.width() + nBarra, spazio.width()));
        }
    }
    pFinestra->setFixedSize(dimensione);
    pArea->setGeometry(0, 0, dimensione.width(), dimensione.height());
    // The area scrolls to the Tab key's control by itself; this also brings
    // in the control a click or the program gives the focus to.
    QObject::connect(qApp, &QApplication::focusChanged, pArea,
                     [pArea](QWidget* /*pVecchio*/, QWidget* pNuovo) {
                         if (pNuovo != nullptr && pArea->widget()->isAncestorOf(pNuovo)) {
                             pArea->ensureWidgetVisible(pNuovo, 0, 0);
                         }
                     });
}
