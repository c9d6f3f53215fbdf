#pragma once
// The questions of a finished test with the answer given and the right one,
// and "Ripeti gli errori", which starts a training test on the questions
// answered wrong or left unanswered. Shown under the result of a training
// test (its mistakes) and of an exam (every question, mistakes first).
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

class QPushButton;
class QTableWidget;

struct RigaRisposta {
    std::int32_t nPosizione = 0; // in the test, from 1
    std::int32_t nCodice = 0;
    std::int32_t nIDGazzetta = 0;
    QString sQuesito;
    std::int32_t nData = 0; // 0 = no answer
    std::int32_t nCorretta = 0;
    QString sData;     // the answer given, "B: <text>"
    QString sCorretta; // the right one
    bool Sbagliata() const { return nData != nCorretta; }
};

class cElencoRisposte final : public QWidget {
    Q_OBJECT
public:
    cElencoRisposte(std::vector<RigaRisposta> righe, const QString& sNome, QWidget* pGenitore);

    QTableWidget* lvRisposte = nullptr;
    QPushButton* cmdRipetiErrori = nullptr;

signals:
    // The codes of the questions answered wrong or left unanswered, in the
    // list's order.
    void RipetiErrori(const std::vector<std::int32_t>& codici);

private:
    std::vector<RigaRisposta> m_righe;
};
