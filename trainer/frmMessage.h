#pragma once
// The small window that tells, right after an answer, whether it was right
// and, when it was not, which letter was.
#include <QDialog>

#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;

class frmMessage : public QDialog {
    Q_OBJECT
public:
    // pMainForm is the quiz window the message is placed over; the answers
    // are numbered 1 to 5 for A to E.
    frmMessage(QWidget* pMainForm, std::int32_t nRispostaCorretta, std::int32_t nRispostaData);

    QWidget* MainForm = nullptr;
    std::int32_t RispostaCorretta = 0;
    std::int32_t RispostaData = 0;

private:
    void PosizionaSulleRisposte();

    QFrame* picBand = nullptr;
    QLabel* lbRiga1 = nullptr;
    QLabel* lbRiga2 = nullptr;
    QPushButton* cmdOK = nullptr;
};
