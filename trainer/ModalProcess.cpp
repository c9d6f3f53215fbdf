/*
 * Runs work behind frmModal parented to the active window. The function overload wraps its
 * callable in cLavoroModale, which has no caption and cannot be aborted.
 */
#include "ModalProcess.h"

#include "frmModal.h"

#include <QApplication>

void EseguiProcessoModale(IModalProcess& oProcess) {
    frmModal oFinestra(oProcess, QApplication::activeWindow());
    // exec blocks until the window closes.
    oFinestra.exec();
}

namespace {

// The adapter lives on the caller's stack for the whole exec, so the callable and its text stay
// valid while the window runs.
class cLavoroModale final : public IModalProcess {
public:
    cLavoroModale(QString sTesto, std::function<void()> fnLavoro)
        : m_sTesto(std::move(sTesto)), m_fnLavoro(std::move(fnLavoro)) {}
    bool AbortAllowed() const override { return false; }
    QString WindowCaption() const override { return {}; }
    QString WindowText() const override { return m_sTesto; }
    void Execute() override { m_fnLavoro(); }
    void Abort() override {}

private:
    QString m_sTesto;
    std::function<void()> m_fnLavoro;
};

} // namespace

void EseguiProcessoModale(const QString& sTesto, std::function<void()> fnLavoro) {
    cLavoroModale oLavoro(sTesto, std::move(fnLavoro));
    EseguiProcessoModale(oLavoro);
}
