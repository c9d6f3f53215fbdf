#pragma once
// The print wizard's window: a header band, the page area and the three
// walk buttons, through seven pages from loading to the finished document.
#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class QPushButton;
class IStep;
class ucsPagina;

class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* pGenitore = nullptr);
    ~frmMain() override;

    // Creates the window from the command line and runs it; the result is
    // the program's exit code.
    static int Esegui(const QString& sRigaComando);

    // The load handler. False when the program must end: a blank command
    // line, or a failure already reported to the user.
    bool Form_Load(const QString& sRigaComando);

    IStep* CurrentInterface() const;
    int CurrentStep() const noexcept { return m_nCorrente; }
    int NumeroPagine() const noexcept { return static_cast<int>(m_passi.size()); }
    ucsPagina* Pagina(int nPasso) const { return m_passi.at(static_cast<std::size_t>(nPasso - 1)); }

    void ShowStep(int n);
    void UpdateButtons();
    void GoForward();
    void GoBack();
    void CloseWizard();
    void EnableWalkButtons(bool bIndietro, bool bAvanti, bool bEsci);
    bool Chiusura() const noexcept { return m_bChiusura; }

    QPushButton* cmdWalk[2] = {};
    QPushButton* cmdEsci = nullptr;
    QLabel* lbHeader = nullptr;
    QLabel* lbDesc = nullptr;

protected:
    void closeEvent(QCloseEvent* pEvento) override;

private:
    QWidget* picContainer = nullptr;
    std::vector<ucsPagina*> m_passi;
    int m_nCorrente = 0;
    std::array<bool, 100> m_inizializzate{};
    bool m_bChiusura = false;

    void CostruisciFinestra();
    void ReadCommandLine(const QString& sRigaComando);
    void BuildStepList();
    void Esci();
    void AnnunciaPagina(ucsPagina* pPagina, const QWidget* pPrima);
    void FuocoSullaPagina(ucsPagina* pPagina);
};
