/*
 * Declares the build page, which holds the shared builder only while a build runs and is driven by
 * a timer that Enter starts.
 */
#pragma once
// Page 6: builds the document behind a progress bar, then moves on by itself.
#include "ucsPagina.h"

#include <QPointer>
#include <QTimer>

class CStampario;
class ProgressSlider;

class ucsElab : public ucsPagina {
    Q_OBJECT
public:
    explicit ucsElab(QWidget* pGenitore = nullptr);
    ~ucsElab() override;
    QString AHeader() const override { return QStringLiteral("Attendere!"); }
    QString ADescription() const override {
        return QStringLiteral("E' in corso l'elaborazione del documento");
    }
    bool ForwardOnly() const override { return true; }
    void Enter() override;

    ProgressSlider* slider = nullptr;
    QTimer timStarter;

private:
    // Turns null if the builder is destroyed, so Rilascia disconnects only a live object.
    QPointer<CStampario> m_oPrinter;
    void RunBuild();
    void Rilascia();
};
