#pragma once
// "Riepilogo" of an exam: every question by number, answered ones and
// unanswered ones told apart by a mark and a word as well as by colour; each
// a button that goes to its question. Escape goes back to the question shown.
#include <QDialog>

#include <cstdint>
#include <vector>

class QPushButton;

class frmRiepilogo final : public QDialog {
    Q_OBJECT
public:
    // nRisposte: the answer given to each question (0 = none), in test order;
    // nCorrente: the question on screen, from 1.
    frmRiepilogo(QWidget* pGenitore, const std::vector<std::int32_t>& risposte,
                 std::int32_t nCorrente);

    // The question chosen, from 1, once the window is accepted.
    std::int32_t Scelto() const noexcept { return m_nScelto; }
    std::vector<QPushButton*> cmdQuesiti;

private:
    std::int32_t m_nScelto = 0;
};
