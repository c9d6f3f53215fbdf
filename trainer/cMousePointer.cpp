/*
 * Keeps at most one override cursor of its own on Qt's application-wide stack. The arrow pops it,
 * and any other shape replaces it or pushes it. Each cMousePointer records the shape on top before
 * changing it, so its destructor can show that shape again; a recorded arrow pops ours.
 */
#include "cMousePointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

// Whether the override cursor on top of Qt's stack is ours.
bool g_bForzato = false;

void MostraForma(Qt::CursorShape nForma) {
    if (nForma == Qt::ArrowCursor) {
        if (g_bForzato) {
            QGuiApplication::restoreOverrideCursor();
            g_bForzato = false;
        }
    } else if (g_bForzato) {
        QGuiApplication::changeOverrideCursor(QCursor(nForma));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(nForma));
        g_bForzato = true;
    }
}

} // namespace

cMousePointer::~cMousePointer() {
    if (nPuntatorePrecedente >= 0) {
        MostraForma(static_cast<Qt::CursorShape>(nPuntatorePrecedente));
    }
}

Qt::CursorShape cMousePointer::Pointer() {
    const QCursor* pCursore = QGuiApplication::overrideCursor();
    return pCursore ? pCursore->shape() : Qt::ArrowCursor;
}

void cMousePointer::SetPointer(Qt::CursorShape nForma) {
    nPuntatorePrecedente = Pointer();
    MostraForma(nForma);
}
