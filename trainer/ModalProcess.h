#pragma once
// Work that must finish before the user goes on runs behind a small modal
// window with the wait pointer, on the UI thread.
#include <QString>

#include <functional>

class IModalProcess {
public:
    virtual ~IModalProcess() = default;
    virtual bool AbortAllowed() const = 0;
    virtual QString WindowCaption() const = 0;
    virtual QString WindowText() const = 0;
    virtual void Execute() = 0;
    virtual void Abort() = 0;
};

// Shows frmModal for the process and returns when Execute has returned and
// the window has closed.
void EseguiProcessoModale(IModalProcess& oProcess);

// Shows sTesto in the runner window open now, painted before it returns; the
// text it showed comes back (empty when no runner is open, and nothing
// changes). For work that turns into another kind of work on the way.
QString TestoProcessoModale(const QString& sTesto);

// Runs fnLavoro behind the runner window with the text sTesto; the work cannot
// be cancelled.
void EseguiProcessoModale(const QString& sTesto, std::function<void()> fnLavoro);
