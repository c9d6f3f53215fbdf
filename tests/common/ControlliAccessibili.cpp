/*
 * Three window checks for tests, each returning fault lines that are empty when the window passes.
 * DifettiAccessibilita walks the visible child widgets, skips parts of compound controls and
 * non-controls, and compares each interface's role, name and press action with what RuoliAttesi
 * allows. DifettiContrasto measures label and check box text against the nearest filled
 * background. DifettiFocus focuses each tab-reachable control and compares screenshots just
 * outside it. Every fault line starts with the window/control label built by Chi.
 */
#include "ControlliAccessibili.h"

#include "Accessibilita.h"
#include "Contrasto.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>

namespace {

// The object name when set, otherwise the class name (e.g. QCheckBox), so unnamed widgets still
// appear in a fault line.
QString Nome(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

QString Chi(const QWidget* w) {
    return Nome(w->window()) + '/' + Nome(w);
}

// The roles a kind of control may have, or none for what is no control.
QSet<QAccessible::Role> RuoliAttesi(QWidget* w) {
    // A control that declares its own role is allowed only that role. Because this test comes
    // first, it overrides the Qt class tests below.
    if (auto* c = dynamic_cast<IControlloAccessibile*>(w)) {
        return {c->RuoloAccessibile()};
    }
    if (w->inherits("QChartView")) {
        return {QAccessible::Chart};
    }
    if (qobject_cast<QComboBox*>(w)) {
        return {QAccessible::ComboBox};
    }
    // Any of the three roles is allowed, since check boxes and radio buttons are QAbstractButtons
    // too.
    if (qobject_cast<QAbstractButton*>(w)) {
        return {QAccessible::Button, QAccessible::CheckBox, QAccessible::RadioButton};
    }
    if (qobject_cast<QLineEdit*>(w)) {
        return {QAccessible::EditableText};
    }
    if (qobject_cast<QAbstractSpinBox*>(w)) {
        return {QAccessible::SpinBox, QAccessible::ComboBox, QAccessible::EditableText};
    }
    // Header views are item views too, but they are not treated as controls.
    if (qobject_cast<QAbstractItemView*>(w) && !qobject_cast<QHeaderView*>(w)) {
        return {QAccessible::List, QAccessible::Table, QAccessible::Tree};
    }
    return {};
}

// Inside a compound control (a drop-down's list, a spin box's text): the
// compound one is checked.
bool Interno(const QWidget* w) {
    for (const QWidget* a = w->parentWidget(); a && !a->isWindow(); a = a->parentWidget()) {
        if (qobject_cast<const QComboBox*>(a) || qobject_cast<const QAbstractSpinBox*>(a)) {
            return true;
        }
    }
    // A drop-down's popup list sits in its own top-level container, so it is recognised by that
    // window's class name.
    return w->window()->inherits("QComboBoxPrivateContainer");
}

QString NomeDaEtichetta(QAccessibleInterface* i) {
    // The first label relation with a non-blank name gives the name. With none, the empty result
    // is reported as "no name".
    for (const auto& [pEtichetta, eRelazione] : i->relations(QAccessible::Label)) {
        if (!pEtichetta->text(QAccessible::Name).trimmed().isEmpty()) {
            return pEtichetta->text(QAccessible::Name);
        }
    }
    return {};
}

} // namespace

QString TestoAccessibile(QWidget* w, QAccessible::Text t) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(t) : QString();
}

QAccessible::Role RuoloDi(QWidget* w) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->role() : QAccessible::NoRole;
}

QStringList DifettiAccessibilita(QWidget* pFinestra) {
    QStringList difetti;
    const QAccessible::Role eFinestra = RuoloDi(pFinestra);
    if (eFinestra != QAccessible::Window && eFinestra != QAccessible::Dialog) {
        difetti << Chi(pFinestra) + QStringLiteral(": window role %1").arg(eFinestra);
    }
    if (TestoAccessibile(pFinestra).trimmed().isEmpty()) {
        difetti << Chi(pFinestra) + QStringLiteral(": window without a name");
    }
    for (QWidget* w : pFinestra->findChildren<QWidget*>()) {
        // Hidden widgets, widgets of other windows and parts of compound controls produce no fault
        // lines here.
        if (!w->isVisibleTo(pFinestra) || w->window() != pFinestra || Interno(w)) {
            continue;
        }
        const QSet<QAccessible::Role> ruoli = RuoliAttesi(w);
        if (ruoli.isEmpty()) {
            continue;
        }
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        if (!i) {
            difetti << Chi(w) + QStringLiteral(": no interface");
            continue;
        }
        if (!ruoli.contains(i->role())) {
            difetti << Chi(w) + QStringLiteral(": role %1").arg(i->role());
        }
        const QString sNome =
            qobject_cast<QComboBox*>(w) ? NomeDaEtichetta(i) : i->text(QAccessible::Name);
        if (sNome.trimmed().isEmpty()) {
            difetti << Chi(w) + QStringLiteral(": no name");
        }
        // Only controls whose Premibile returns true are checked for the press action.
        if (auto* c = dynamic_cast<IControlloAccessibile*>(w); c && c->Premibile()) {
            QAccessibleActionInterface* a = i->actionInterface();
            if (!a || !a->actionNames().contains(QAccessibleActionInterface::pressAction())) {
                difetti << Chi(w) + QStringLiteral(": no press action");
            }
        }
    }
    return difetti;
}

QStringList DifettiContrasto(QWidget* pFinestra, const QStringList& sEscluse) {
    QStringList difetti;
    QList<QWidget*> testi;
    for (QLabel* l : pFinestra->findChildren<QLabel*>()) {
        // Labels with a pixmap or only blank text are left out. Check boxes are measured whether
        // or not they have text.
        if (!l->text().trimmed().isEmpty() && l->pixmap().isNull()) {
            testi << l;
        }
    }
    for (QCheckBox* c : pFinestra->findChildren<QCheckBox*>()) {
        testi << c;
    }
    for (QWidget* w : testi) {
        // Exclusion goes by object name, so an excluded widget must have one set.
        if (sEscluse.contains(w->objectName()) || w->window() != pFinestra) {
            continue;
        }
        // The background is that of the nearest widget that paints one.
        const QWidget* pSfondo = w;
        // Climbs until a widget that fills its background, a window, or a widget with no parent.
        // For example, a check box on a ucsPagina stops at the page, whose fill is 0,96,160.
        while (pSfondo->parentWidget() && !pSfondo->autoFillBackground() && !pSfondo->isWindow()) {
            pSfondo = pSfondo->parentWidget();
        }
        const QColor testo = w->palette().color(QPalette::WindowText);
        const QColor sfondo = pSfondo->palette().color(QPalette::Window);
        const double dRapporto = RapportoContrasto(testo, sfondo);
        const double dRichiesto = ContrastoRichiesto(w->font());
        if (dRapporto < dRichiesto) {
            difetti << QStringLiteral("%1: %2 on %3, %4:1 < %5:1")
                           .arg(Chi(w), testo.name(), sfondo.name())
                           .arg(dRapporto, 0, 'f', 2)
                           .arg(dRichiesto);
        }
    }
    return difetti;
}

QStringList DifettiFocus(QWidget* pFinestra) {
    pFinestra->show();
    pFinestra->activateWindow();
    // Waits one second, then calls setActiveWindow, then waits the default time of
    // qWaitForWindowActive before giving up.
    if (!QTest::qWaitForWindowActive(pFinestra, 1000)) {
        // A window opened over another may wait for the desktop to give it
        // the keyboard.
        QApplication::setActiveWindow(pFinestra);
    }
    if (!QTest::qWaitForWindowActive(pFinestra)) {
        return {QStringLiteral("%1: the window does not become active").arg(Chi(pFinestra))};
    }
    QList<QWidget*> controlli;
    for (QWidget* w : pFinestra->findChildren<QWidget*>()) {
        // Widgets with a focus proxy are skipped, because focus goes to the proxy. Only widgets
        // that accept Tab focus count.
        if (w->window() == pFinestra && w->isVisible() && w->isEnabled() && !w->focusProxy() &&
            (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            controlli << w;
        }
    }
    QStringList difetti;
    const auto Immagine = [pFinestra] {
        // Events are processed before the grab so the repaint after a focus change is in the
        // image.
        QCoreApplication::processEvents();
        return pFinestra->grab().toImage();
    };
    for (QWidget* w : controlli) {
        if (QWidget* pAttuale = QApplication::focusWidget()) {
            pAttuale->clearFocus();
        }
        const QImage prima = Immagine();
        w->setFocus(Qt::TabFocusReason);
        if (!w->hasFocus()) {
            continue;
        }
        const QImage dopo = Immagine();
        // A line edit inside a spin box or a drop-down: the whole control.
        QWidget* pControllo = w;
        // Climbs from an inner editor to the spin box or drop-down whose focus proxy it is, so the
        // mark is sought around the whole control.
        while (pControllo->parentWidget() && !pControllo->parentWidget()->isWindow() &&
               pControllo->parentWidget()->focusProxy() == pControllo &&
               (qobject_cast<QAbstractSpinBox*>(pControllo->parentWidget()) ||
                qobject_cast<QComboBox*>(pControllo->parentWidget()))) {
            pControllo = pControllo->parentWidget();
        }
        const QRect r(pControllo->mapTo(pFinestra, QPoint(0, 0)), pControllo->size());
        const qreal dRapportoPixel = dopo.devicePixelRatio();
        int nLati = 0;
        double dPeggiore = 21.0;
        // Samples points 1 and 2 pixels outside the middle of each side, up to 8 points. Points
        // outside the window are not counted.
        for (int d = 1; d <= 2; ++d) {
            const QPoint punti[] = {{r.center().x(), r.top() - d},
                                    {r.center().x(), r.bottom() + d},
                                    {r.left() - d, r.center().y()},
                                    {r.right() + d, r.center().y()}};
            for (const QPoint& p : punti) {
                if (!pFinestra->rect().contains(p)) {
                    continue;
                }
                // Widget coordinates are scaled to image pixels: at a ratio of 2, point (10,5) is
                // read at (20,10).
                const QPoint px = (QPointF(p) * dRapportoPixel).toPoint();
                ++nLati;
                dPeggiore = std::min(dPeggiore,
                                     RapportoContrasto(prima.pixelColor(px), dopo.pixelColor(px)));
            }
        }
        // A control with no sampled point fails. Otherwise the weakest point must reach 3:1; for
        // example, an unchanged pixel gives 1.00 and fails.
        if (nLati == 0 || dPeggiore < 3.0) {
            difetti << QStringLiteral("%1: focus mark %2:1 on %3 points")
                           .arg(Chi(pControllo))
                           .arg(dPeggiore, 0, 'f', 2)
                           .arg(nLati);
        }
    }
    return difetti;
}
