/*
 * Two wizard pages that differ from the common page only in their header, description and
 * ForwardOnly answer; neither overrides Enter or Validate.
 */
#pragma once
// Page 2: the welcome, and page 5: the confirmation before the build.
#include "ucsPagina.h"

class ucsIntro : public ucsPagina {
    Q_OBJECT
public:
    explicit ucsIntro(QWidget* pGenitore = nullptr);
    QString AHeader() const override { return QStringLiteral("Introduzione"); }
    QString ADescription() const override { return QStringLiteral("Benvenuto in Stampario.ATA!"); }
    // The welcome page is the only one of these two that answers true here.
    bool ForwardOnly() const override { return true; }
};

class ucsConferma : public ucsPagina {
    Q_OBJECT
public:
    explicit ucsConferma(QWidget* pGenitore = nullptr);
    QString AHeader() const override { return QStringLiteral("Clicca su Avanti!"); }
    QString ADescription() const override {
        return QStringLiteral("Tutto è pronto per la generazione del documento");
    }
    bool ForwardOnly() const override { return false; }
};
