#pragma once
// The tab "Prove d'esame" of the window "Andamento": the score of every
// handed-in exam over time as points on a line, the pass mark as a line of
// its own, and the rows of "<bank>.prove" as a table.
#include "FileProve.h"

#include <QWidget>

#include <string>

class QChartView;
class QLabel;
class QTableWidget;

class cVistaProve final : public QWidget {
    Q_OBJECT
public:
    explicit cVistaProve(QWidget* pGenitore);

    void Imposta(ElencoProve prove);
    // The rows as the file holds them, for "Esporta CSV...".
    std::string Csv() const;

    QLabel* lbProve = nullptr;
    QChartView* grfProve = nullptr;
    QTableWidget* lvProve = nullptr;

private:
    ElencoProve m_prove;
};
