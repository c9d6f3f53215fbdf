#include "DesktopVirtuale.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>

namespace {

// On a loaded machine a server takes its time to come up.
constexpr qint64 kAttesa = 30000;

void Ferma(std::unique_ptr<QProcess>& p) {
    if (p && p->state() != QProcess::NotRunning) {
        p->terminate();
        if (!p->waitForFinished(3000)) {
            p->kill();
            p->waitForFinished(3000);
        }
    }
    p.reset();
}

// The window manager announces itself on the root window.
bool GestoreAttivo(const QString& sDisplay) {
    QProcess xprop;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), sDisplay);
    xprop.setProcessEnvironment(env);
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    if (!xprop.waitForFinished(3000)) {
        return false;
    }
    return xprop.readAllStandardOutput().contains("window id");
}

} // namespace

DesktopVirtuale::~DesktopVirtuale() {
    Ferma(m_gestore);
    Ferma(m_server);
}

bool DesktopVirtuale::Avvia(QString& sMotivo) {
    for (const char* p : {"Xvfb", "openbox", "xprop"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(p)).isEmpty()) {
            sMotivo = QStringLiteral("%1 non installato").arg(QString::fromLatin1(p));
            m_bProgrammaMancante = true;
            return false;
        }
    }
    QString sDisplay;
    for (int n = 91; n < 140 && sDisplay.isEmpty(); ++n) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
            QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
            continue;
        }
        m_server = std::make_unique<QProcess>();
        m_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server->start(QStringLiteral("Xvfb"),
                        {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("1024x768x24"),
                         QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < kAttesa && m_server->state() != QProcess::NotRunning &&
               !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
            m_server->waitForFinished(50);
        }
        if (m_server->state() != QProcess::NotRunning &&
            QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
            sDisplay = QStringLiteral(":%1").arg(n);
        } else {
            Ferma(m_server); // taken by another server meanwhile
        }
    }
    if (sDisplay.isEmpty()) {
        sMotivo = QStringLiteral("nessun display libero per Xvfb");
        return false;
    }
    m_gestore = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), sDisplay);
    m_gestore->setProcessEnvironment(env);
    m_gestore->start(QStringLiteral("openbox"), {});
    QElapsedTimer t;
    t.start();
    while (!GestoreAttivo(sDisplay)) {
        if (m_gestore->state() == QProcess::NotRunning || t.elapsed() > kAttesa) {
            sMotivo = QStringLiteral("openbox non si avvia");
            return false;
        }
        QThread::msleep(50);
    }
    qputenv("DISPLAY", sDisplay.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

int DesktopVirtuale::EsitoSenzaDesktop(const QString& sMotivo) const {
    const bool bFallito = !m_bProgrammaMancante && qgetenv("CI") == "true";
    std::printf("%s: %s\n", bFallito ? "FAIL" : "SKIP", qPrintable(sMotivo));
    std::fflush(stdout);
    return bFallito ? 1 : kTestSaltato;
}
