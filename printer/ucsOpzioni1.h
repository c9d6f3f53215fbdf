/*
 * Declares the options page, whose three boxes are public and stay null until the constructor
 * makes them children of the page.
 */
#pragma once
// Page 4: what the document writes beside each question.
#include "ucsPagina.h"

class QCheckBox;

class ucsOpzioni1 : public ucsPagina {
    Q_OBJECT
public:
    explicit ucsOpzioni1(QWidget* pGenitore = nullptr);
    QString AHeader() const override { return QStringLiteral("Opzioni"); }
    QString ADescription() const override {
        return QStringLiteral("Indicare le impostazioni del documento");
    }
    bool ForwardOnly() const override { return false; }
    void Enter() override;
    bool Validate() override;

    // Enter and Validate use these without null checks, so they depend on the constructor having
    // run.
    QCheckBox* ckArgomenti = nullptr;
    QCheckBox* ckNumeri = nullptr;
    QCheckBox* ckDifficolta = nullptr;
};
