#pragma once
// The competition choice: the first window of a run.
#include <QDialog>
#include <QString>

class QGroupBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmSelConcorso final : public QDialog {
    Q_OBJECT
public:
    explicit frmSelConcorso(QWidget* pGenitore = nullptr);

    // Chooses the competition whose code, blanks aside, is sTesto: stores the
    // choice, closes the dialog and opens the set-up screen. A text that
    // matches no competition changes nothing.
    void SelezionaConcorso(const QString& sTesto);

    QTreeWidget* lvLista = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;

private:
    void CaricaLista();
    void SceltaDallaLista();

    QGroupBox* fraLista = nullptr;
    QString sCodiceRicordato;
};
