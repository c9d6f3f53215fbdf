/*
 * Declares the loading page. Its public timer defers the session load from Enter, and the private
 * LoadSession is reached through the timeout connected in the constructor.
 */
#pragma once
// Page 1: reads the session, then moves on by itself.
#include "ucsPagina.h"

#include <QTimer>

class ucsStartup : public ucsPagina {
    Q_OBJECT
public:
    explicit ucsStartup(QWidget* pGenitore = nullptr);
    QString AHeader() const override { return QStringLiteral("Attendere!"); }
    QString ADescription() const override {
        return QStringLiteral("E' in corso l'avvio di Stampario.ATA...");
    }
    bool ForwardOnly() const override { return false; }
    void Initialize() override;
    void Enter() override;

    QTimer timStarter;

private:
    void LoadSession();
};
