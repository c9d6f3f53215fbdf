#include "DesktopVirtuale.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>
#include <optional>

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

QProcessEnvironment AmbienteSu(const QString& sDisplay) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), sDisplay);
    return env;
}

// The root window's window-manager property: what xprop prints, or nothing
// when the display does not answer.
std::optional<QByteArray> ProprietaGestore(const QString& sDisplay) {
    QProcess xprop;
    xprop.setProcessEnvironment(AmbienteSu(sDisplay));
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    if (!xprop.waitForFinished(3000) || xprop.exitStatus() != QProcess::NormalExit ||
        xprop.exitCode() != 0) {
        return std::nullopt;
    }
    return xprop.readAllStandardOutput();
}

bool DisplayRisponde(const QString& sDisplay) {
    return ProprietaGestore(sDisplay).has_value();
}

// The window manager announces itself on the root window.
bool GestoreAttivo(const QString& sDisplay) {
    const std::optional<QByteArray> proprieta = ProprietaGestore(sDisplay);
    return proprieta && proprieta->contains("window id");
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
    // Xvfb picks a free display itself and names it once it accepts clients:
    // a number chosen beforehand may be taken meanwhile, or be held through
    // the abstract socket by a server this /tmp cannot see.
    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server->start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1024x768x24"),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < kAttesa && m_server->state() != QProcess::NotRunning &&
           !m_server->canReadLine()) {
        m_server->waitForReadyRead(50);
    }
    bool bNumero = false;
    const int nDisplay = m_server->readLine().trimmed().toInt(&bNumero);
    if (!bNumero) {
        sMotivo = QStringLiteral("Xvfb non si avvia");
        return false;
    }
    const QString sDisplay = QStringLiteral(":%1").arg(nDisplay);
    while (!DisplayRisponde(sDisplay)) {
        if (m_server->state() == QProcess::NotRunning || t.elapsed() > kAttesa) {
            sMotivo = QStringLiteral("il display di Xvfb non risponde");
            return false;
        }
        QThread::msleep(50);
    }
    // openbox gets a second and third try: on a loaded machine its first
    // connection has been seen to fail where the next one works.
    for (int nProva = 0; nProva < 3 && !AvviaGestore(sDisplay); ++nProva) {
        Ferma(m_gestore);
    }
    if (!m_gestore) {
        sMotivo = QStringLiteral("openbox non si avvia");
        return false;
    }
    qputenv("DISPLAY", sDisplay.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    return true;
}

bool DesktopVirtuale::AvviaGestore(const QString& sDisplay) {
    m_gestore = std::make_unique<QProcess>();
    m_gestore->setProcessEnvironment(AmbienteSu(sDisplay));
    m_gestore->setProcessChannelMode(QProcess::ForwardedChannels); // its complaints, if any
    m_gestore->start(QStringLiteral("openbox"), {});
    QElapsedTimer t;
    t.start();
    while (!GestoreAttivo(sDisplay)) {
        if (m_gestore->state() == QProcess::NotRunning || t.elapsed() > kAttesa) {
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

int DesktopVirtuale::EsitoSenzaDesktop(const QString& sMotivo) const {
    const bool bFallito = !m_bProgrammaMancante && qgetenv("CI") == "true";
    std::printf("%s: %s\n", bFallito ? "FAIL" : "SKIP", qPrintable(sMotivo));
    std::fflush(stdout);
    return bFallito ? 1 : kTestSaltato;
}
