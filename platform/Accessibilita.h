#pragma once
// What a screen reader learns about the windows of both programs: the name,
// role, state and actions of every control. Standard controls take their
// name from the caption beside them (EtichettaDi, or a caption whose buddy
// is set); controls the programs paint themselves describe themselves
// through IControlloAccessibile; top-level windows are frames or dialogs.
#include <QAccessible>
#include <QString>

#include <optional>

class QAbstractItemView;
class QLabel;
class QWidget;

// A control painted by the programs (an answer box, a layout picture, a
// progress bar) tells the screen reader what it is through this interface;
// its name and description are the widget's accessibleName and
// accessibleDescription.
class IControlloAccessibile {
public:
    struct Valore {
        int nMinimo = 0;
        int nMassimo = 100;
        int nAttuale = 0;
    };

    virtual ~IControlloAccessibile() = default;
    virtual QAccessible::Role RuoloAccessibile() const = 0;
    // The press action of a button or a choice; nothing to press by default.
    virtual bool Premibile() const { return false; }
    virtual void PremiDaLettore() {}
    // The state of a choice; nothing when the control is no choice.
    virtual std::optional<bool> Scelto() const { return std::nullopt; }
    // The value of a bar; nothing when the control has none.
    virtual std::optional<Valore> ValoreAttuale() const { return std::nullopt; }
};

// The caption on screen names the control: it becomes the control's buddy
// (the "label for" a screen reader follows) and, without its closing colon
// and blanks, the control's accessible name.
void EtichettaDi(QLabel* pDidascalia, QWidget* pControllo);
// The name of a caption as a control's name: "Ore:" gives "Ore".
QString NomeDaDidascalia(const QString& sDidascalia);
// Name and description of a control that has no caption on screen.
void NomeAccessibile(QWidget* pControllo, const QString& sNome,
                     const QString& sDescrizione = QString());
// What a screen reader says after a control's name and state each time the
// control takes focus: a line on screen that no key reaches (the plan under
// the exam date, the notice of an interrupted test).
void DescrizioneAccessibile(QWidget* pControllo, const QString& sDescrizione);
// A standard control that plays another role (a chart drawn in a view).
// Call before the control is first shown.
void RuoloAccessibile(QWidget* pControllo, QAccessible::Role eRuolo);
// A text a screen reader says before the control's own name each time the
// control takes focus (the question before answer A): a hidden caption
// labels the control, so its name stays its own.
void IntestazioneAccessibile(QWidget* pControllo, const QString& sTesto);
// Before the focused control of a window changes what it stands for (a new
// question): the screen reader meets that control as a new object, so that
// it does not read each new name as it comes (the answer before the
// question), and reads it whole, its header first, when AnnunciaFocus or the
// focus moving to another control follows.
void SospendiFocus(QWidget* pFinestra);
// Tells a screen reader to read the focused control again, as when the
// control stays focused while what it stands for changes (a new question).
void AnnunciaFocus(QWidget* pControllo);
// Tells a screen reader that a painted control's choice or value changed.
void AnnunciaScelta(QWidget* pControllo);
void AnnunciaValore(QWidget* pControllo, int nValore);

// A list or table whose rows come with none of them current: its first row
// (its last with bUltima) is made current whenever rows arrive and none is,
// so that a screen reader reads it with the list and the first arrow key
// moves on from it; a view left without a current row takes that first key
// to make one current, and nothing is announced. Call after setModel.
void RigaCorrenteIniziale(QAbstractItemView* pVista, bool bUltima = false);

// Registers the interfaces above with Qt and names, each time a window is
// shown, every control from the caption whose buddy it is. Call once, after
// the application object exists.
void InstallaAccessibilita();
