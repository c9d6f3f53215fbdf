#include "Accessibilita.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace {

const char* const kNomeDaDidascalia = "quivaroNomeDaDidascalia";
const char* const kRuolo = "quivaroRuoloAccessibile";
const char* const kIntestazione = "quivaroIntestazione";
const char* const kTendinaSeguita = "quivaroTendinaSeguita";

// A painted control as a screen reader sees it: role, name and description
// from the widget, the press action queued so that a dialog it opens does
// not hold the reader's call, the checked state of a choice and the value of
// a bar.
class InterfacciaControllo final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    InterfacciaControllo(QWidget* w, IControlloAccessibile* c)
        : QAccessibleWidget(w, c->RuoloAccessibile()), m_controllo(c) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface && m_controllo->ValoreAttuale()) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // A button says everything in its name: the labels painted on it are no
    // objects of their own to a screen reader.
    int childCount() const override {
        return m_controllo->Premibile() ? 0 : QAccessibleWidget::childCount();
    }
    QAccessibleInterface* child(int nIndice) const override {
        return m_controllo->Premibile() ? nullptr : QAccessibleWidget::child(nIndice);
    }
    int indexOfChild(const QAccessibleInterface* pFiglio) const override {
        return m_controllo->Premibile() ? -1 : QAccessibleWidget::indexOfChild(pFiglio);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (const std::optional<bool> b = m_controllo->Scelto()) {
            s.checkable = true;
            s.checked = *b;
        }
        return s;
    }

    QStringList actionNames() const override {
        QStringList azioni = QAccessibleWidget::actionNames();
        if (m_controllo->Premibile()) {
            azioni.prepend(pressAction());
        }
        return azioni;
    }

    void doAction(const QString& sAzione) override {
        if (sAzione != pressAction() || !m_controllo->Premibile()) {
            QAccessibleWidget::doAction(sAzione);
            return;
        }
        QPointer<QWidget> w = widget();
        IControlloAccessibile* c = m_controllo;
        QMetaObject::invokeMethod(
            w,
            [w, c] {
                if (w && w->isEnabled()) {
                    c->PremiDaLettore();
                }
            },
            Qt::QueuedConnection);
    }

    QVariant currentValue() const override {
        return m_controllo->ValoreAttuale().value_or(IControlloAccessibile::Valore{}).nAttuale;
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override {
        return m_controllo->ValoreAttuale().value_or(IControlloAccessibile::Valore{}).nMassimo;
    }
    QVariant minimumValue() const override {
        return m_controllo->ValoreAttuale().value_or(IControlloAccessibile::Valore{}).nMinimo;
    }
    QVariant minimumStepSize() const override { return 1; }

private:
    IControlloAccessibile* m_controllo;
};

// A drop-down as a screen reader on Linux reads it: named by its caption,
// with the chosen item as its text, which the reader says after the role
// (Qt's own drop-down names itself by the item and has no text, so a reader
// that finds its caption says no item at all). The open list is a window of
// its own, read as it is browsed.
class InterfacciaTendina final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit InterfacciaTendina(QComboBox* c) : QAccessibleWidget(c, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? Scelta() : QAccessibleWidget::text(t);
    }

    QString text(int nInizio, int nFine) const override {
        return Scelta().mid(nInizio, nFine - nInizio);
    }
    int characterCount() const override { return static_cast<int>(Scelta().size()); }
    void selection(int, int* pInizio, int* pFine) const override { *pInizio = *pFine = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int nOffset, int* pInizio, int* pFine) const override {
        *pInizio = *pFine = nOffset;
        return {};
    }

private:
    QString Scelta() const { return static_cast<QComboBox*>(widget())->currentText(); }
};

// The item chosen by the arrows in a closed drop-down: a reader says nothing
// of a drop-down whose item changes, so the drop-down meets it as a new object
// and is read whole, its new item last. With the list open the reader reads
// the list, and the drop-down again when the list closes.
void SegueTendina(QComboBox* c) {
    if (c->property(kTendinaSeguita).toBool()) {
        return;
    }
    c->setProperty(kTendinaSeguita, true);
    QObject::connect(c, &QComboBox::currentIndexChanged, c, [c] {
        if (c->hasFocus() && !c->view()->isVisible()) {
            SospendiFocus(c);
            AnnunciaFocus(c);
        }
    });
}

QAccessibleInterface* Fabbrica(const QString& sClasse, QObject* o) {
    if (!o || !o->isWidgetType()) {
        return nullptr;
    }
    auto* w = static_cast<QWidget*>(o);
    if (auto* c = dynamic_cast<IControlloAccessibile*>(w)) {
        return new InterfacciaControllo(w, c);
    }
    if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable()) {
        SegueTendina(c);
        return new InterfacciaTendina(c);
    }
    if (const QVariant r = w->property(kRuolo); r.isValid()) {
        return new QAccessibleWidget(w, static_cast<QAccessible::Role>(r.toInt()));
    }
    // A plain widget made a window is a frame, not a filler.
    if (sClasse == QLatin1String("QWidget") && w->isWindow()) {
        return new QAccessibleWidget(w, QAccessible::Window);
    }
    return nullptr;
}

// Names from their captions the controls that have no name of their own,
// and again those it named before, so that a caption's new text follows.
void NominaDaDidascalie(QWidget* pFinestra) {
    for (QLabel* lb : pFinestra->findChildren<QLabel*>()) {
        QWidget* b = lb->buddy();
        if (!b || lb->property(kIntestazione).toBool()) {
            continue;
        }
        if (b->accessibleName().isEmpty() || b->property(kNomeDaDidascalia).toBool()) {
            const QString sNome = NomeDaDidascalia(lb->text());
            if (b->accessibleName() != sNome) {
                b->setAccessibleName(sNome);
            }
            b->setProperty(kNomeDaDidascalia, true);
        }
    }
}

class FiltroAccessibilita final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType() &&
            static_cast<QWidget*>(o)->isWindow()) {
            NominaDaDidascalie(static_cast<QWidget*>(o));
        }
        return false;
    }
};

} // namespace

QString NomeDaDidascalia(const QString& sDidascalia) {
    QString s = sDidascalia;
    s.remove(QLatin1Char('&'));
    s = s.trimmed();
    while (s.endsWith(QLatin1Char(':'))) {
        s.chop(1);
        s = s.trimmed();
    }
    return s;
}

void EtichettaDi(QLabel* pDidascalia, QWidget* pControllo) {
    pDidascalia->setBuddy(pControllo);
    pControllo->setAccessibleName(NomeDaDidascalia(pDidascalia->text()));
    pControllo->setProperty(kNomeDaDidascalia, true);
}

void NomeAccessibile(QWidget* pControllo, const QString& sNome, const QString& sDescrizione) {
    if (pControllo->accessibleName() != sNome) {
        pControllo->setAccessibleName(sNome);
    }
    DescrizioneAccessibile(pControllo, sDescrizione);
}

void DescrizioneAccessibile(QWidget* pControllo, const QString& sDescrizione) {
    if (pControllo->accessibleDescription() != sDescrizione) {
        pControllo->setAccessibleDescription(sDescrizione);
    }
}

void RuoloAccessibile(QWidget* pControllo, QAccessible::Role eRuolo) {
    pControllo->setProperty(kRuolo, static_cast<int>(eRuolo));
}

void IntestazioneAccessibile(QWidget* pControllo, const QString& sTesto) {
    QWidget* pGenitore = pControllo->parentWidget();
    QLabel* pIntestazione = nullptr;
    for (QLabel* lb : pGenitore->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (lb->buddy() == pControllo && lb->property(kIntestazione).toBool()) {
            pIntestazione = lb;
        }
    }
    if (!pIntestazione) {
        // Text left empty: with a buddy, an "&" of it would become a shortcut.
        pIntestazione = new QLabel(pGenitore);
        pIntestazione->setProperty(kIntestazione, true);
        pIntestazione->hide();
        pIntestazione->setBuddy(pControllo);
    }
    if (pIntestazione->accessibleName() != sTesto) {
        pIntestazione->setAccessibleName(sTesto);
    }
}

void SospendiFocus(QWidget* pFinestra) {
    QWidget* w = pFinestra->window()->focusWidget();
    if (!w) {
        return;
    }
    // A reader reads the control it holds as focused only by its changes; a
    // new identity makes the next focus event a move to another object.
    if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
    }
}

void AnnunciaFocus(QWidget* pControllo) {
    if (!QAccessible::isActive() || !pControllo->hasFocus()) {
        return;
    }
    QAccessibleEvent ev(pControllo, QAccessible::Focus);
    QAccessible::updateAccessibility(&ev);
}

void AnnunciaScelta(QWidget* pControllo) {
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessible::State cambiato;
    cambiato.checked = true;
    QAccessibleStateChangeEvent ev(pControllo, cambiato);
    QAccessible::updateAccessibility(&ev);
}

void AnnunciaValore(QWidget* pControllo, int nValore) {
    if (!QAccessible::isActive()) {
        return;
    }
    QAccessibleValueChangeEvent ev(pControllo, nValore);
    QAccessible::updateAccessibility(&ev);
}

void InstallaAccessibilita() {
    QAccessible::installFactory(&Fabbrica);
    qApp->installEventFilter(new FiltroAccessibilita(qApp));
}

void RigaCorrenteIniziale(QAbstractItemView* pVista, bool bUltima) {
    QAbstractItemModel* pModello = pVista->model();
    if (!pModello) {
        return;
    }
    const QPointer<QAbstractItemView> pGuardia(pVista);
    const auto Imposta = [pGuardia, bUltima] {
        if (!pGuardia || pGuardia->currentIndex().isValid()) {
            return;
        }
        const int nRighe = pGuardia->model()->rowCount();
        if (nRighe > 0) {
            pGuardia->setCurrentIndex(pGuardia->model()->index(bUltima ? nRighe - 1 : 0, 0));
        }
    };
    QObject::connect(pModello, &QAbstractItemModel::modelReset, pVista, Imposta);
    QObject::connect(pModello, &QAbstractItemModel::rowsInserted, pVista, Imposta);
    Imposta();
}
