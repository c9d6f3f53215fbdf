#pragma once
// What the wizard window knows of a page.
#include <QString>

class IStep {
public:
    virtual ~IStep() = default;
    // Short title, shown bold in the header band.
    virtual QString AHeader() const = 0;
    // One-line description under the title.
    virtual QString ADescription() const = 0;
    // True when the user may not go back from this page.
    virtual bool ForwardOnly() const = 0;
    // Every time the page is shown, after Initialize.
    virtual void Enter() {}
    // Once per run, the first time the page is shown.
    virtual void Initialize() {}
    // When the user presses forward here; false keeps the user on the page.
    virtual bool Validate() { return true; }
};
