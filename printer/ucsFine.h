#pragma once
// Page 7: the end. Says where the document is saved, opens its folder, and
// offers a PDF copy of it when LibreOffice is installed.
#include "ucsPagina.h"

class QLabel;
class QPushButton;
class ProgressSlider;

class ucsFine : public ucsPagina {
    Q_OBJECT
public:
    explicit ucsFine(QWidget* pGenitore = nullptr);
    QString AHeader() const override { return QStringLiteral("Fine operazione"); }
    QString ADescription() const override {
        return QStringLiteral("Arrivederci al prossimo documento!");
    }
    bool ForwardOnly() const override { return true; }
    void Enter() override;

    QLabel* lbDocumento = nullptr;
    QPushButton* cmdCartella = nullptr;
    QPushButton* cmdPdf = nullptr;
    ProgressSlider* slider = nullptr;

private:
    void SalvaPdf();
    void ApriCartella();
    QString DocumentoCreato() const;
};
