/*
 * Makes Italian the default locale and loads Qt's own Italian translations when they are found. It
 * also gives Qt file dialogs a proxy model that rewrites their size and date columns through the
 * Italian locale.
 */
#include "Traduzioni.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

const QLocale& Italiano() {
    // Made once and shared by the default locale and the proxy model.
    static const QLocale italiano(QLocale::Italian, QLocale::Italy);
    return italiano;
}

// The size and date columns of a file system model, written again in Italian.
class ModelloFileItaliano final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indice, int nRuolo) const override {
        const auto* pFile = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Only display text of valid indexes over a file system model is rewritten. Every other
        // role, and any other source model, passes through unchanged.
        if (nRuolo != Qt::DisplayRole || !pFile || !indice.isValid()) {
            return QIdentityProxyModel::data(indice, nRuolo);
        }
        const QModelIndex origine = mapToSource(indice);
        switch (indice.column()) {
        // In QFileSystemModel, column 1 holds sizes and column 3 modification dates. Folders keep
        // the source's own text instead of a byte count.
        case 1:
            if (pFile->isDir(origine)) {
                return QIdentityProxyModel::data(indice, nRuolo);
            }
            return Italiano().formattedDataSize(pFile->size(origine));
        case 3:
            return Italiano().toString(pFile->lastModified(origine), QLocale::ShortFormat);
        default:
            return QIdentityProxyModel::data(indice, nRuolo);
        }
    }
};

} // namespace

void InstallaTraduzioniItaliane() {
    QLocale::setDefault(Italiano());
    // Owned by the application object, so it remains as a child even when loading fails.
    auto* pTraduzioni = new QTranslator(QCoreApplication::instance());
    // Looks for qtbase_ plus the Italian locale's name in Qt's translations folder.
    if (pTraduzioni->load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(pTraduzioni);
    }
}

void ItalianizzaDialogoFile(QFileDialog& dlg) {
    // Owned by dlg, so it is deleted with the dialog.
    dlg.setProxyModel(new ModelloFileItaliano(&dlg));
}
