#pragma once
// The small modal window behind which long work runs: it shows a caption and
// a line of text, starts the work at its first activation and closes when the
// work returns.
#include "ModalProcess.h"

#include <QDialog>

#include <memory>

class cMousePointer;
class QLabel;
class QPushButton;

class frmModal final : public QDialog {
    Q_OBJECT
public:
    explicit frmModal(IModalProcess& oProcess, QWidget* pGenitore = nullptr);
    ~frmModal() override;

    QLabel* lbText = nullptr;
    QPushButton* cmdAnnulla = nullptr;

protected:
    bool event(QEvent* pEvento) override;
    void showEvent(QShowEvent* pEvento) override;
    void closeEvent(QCloseEvent* pEvento) override;
    bool eventFilter(QObject* pOggetto, QEvent* pEvento) override;
    void reject() override;

private:
    void MostraTesti();
    void PrimaAttivazione();
    // Returns once the window is on screen with its text painted.
    void AttendiDisegno();

    IModalProcess& Process;
    bool bPrimaAttivazione = true;
    bool bFinito = false;
    bool bTestoDisegnato = false;
    std::unique_ptr<cMousePointer> oPuntatore;
};
