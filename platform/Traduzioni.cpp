#include "Traduzioni.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void InstallaTraduzioniItaliane() {
    auto* pTraduzioni = new QTranslator(QCoreApplication::instance());
    if (pTraduzioni->load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(pTraduzioni);
    }
}
