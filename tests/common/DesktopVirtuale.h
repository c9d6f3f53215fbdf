#pragma once
// A private X display with a window manager, for the few window tests whose
// fault shows only on a real desktop (mapping, exposure, painting). Start it
// before the QApplication exists; it stops with the object.
#include <QProcess>
#include <QString>

#include <memory>

class DesktopVirtuale {
public:
    DesktopVirtuale() = default;
    ~DesktopVirtuale();
    DesktopVirtuale(const DesktopVirtuale&) = delete;
    DesktopVirtuale& operator=(const DesktopVirtuale&) = delete;

    // Starts Xvfb on a display it finds free and openbox on it, and
    // points DISPLAY and QT_QPA_PLATFORM at it. False, with the reason, when
    // either program is missing or does not start.
    bool Avvia(QString& sMotivo);
    // The exit code of a test whose desktop did not start, after saying why:
    // skipped where a program is missing; a failure under CI=true when the
    // programs are there, so that a loaded machine cannot pass unchecked.
    int EsitoSenzaDesktop(const QString& sMotivo) const;

private:
    bool AvviaGestore(const QString& sDisplay);

    bool m_bProgrammaMancante = false;
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_gestore;
};

// The exit code ctest reads as "skipped" (SKIP_RETURN_CODE of the test).
inline constexpr int kTestSaltato = 77;
