#pragma once
// Headless window tests: a private root folder per test program holding the
// runtime folder, the settings store, the temporary folder, the user's data
// folder and program folders made from fixtures.
#include "Desktop.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTest>

// Prepares the environment; call before the QApplication exists.
void PreparaAmbienteTest();
// The test program's private root folder.
QString CartellaRadiceTest();
// A fresh, empty folder under the root, made the program folder; the given
// files (absolute paths, or names of the bundled banks such as "ata3_aa.dat")
// are copied into it. Returns its path.
QString NuovaCartellaProgramma(const QString& sNome, const QStringList& fileDaCopiare = {});
// Path of a file under tests/fixtures.
QString Fixture(const QString& sNome);
// Removes every key of the settings store.
void AzzeraImpostazioniTest();
// Closes every visible window, again while closing one opens another (the
// set-up screen after the quiz, a result), and deletes what closing left.
void ChiudiTutto();

#define QUIVARO_TEST_MAIN(ClasseTest)                                                              \
    int main(int argc, char** argv) {                                                              \
        PreparaAmbienteTest();                                                                     \
        QApplication app(argc, argv);                                                              \
        PreparaDesktop();                                                                          \
        ClasseTest test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
