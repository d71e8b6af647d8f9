#include "e2e/StandIns.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <stdlib.h>
#endif

namespace {

QString StandInFolder()
{
    return QStringLiteral(RAVENDO_BUILD_DIR "/tools/standins");
}

} // namespace

void InstallStandIns(const QString& folder, const QStringList& names)
{
    QDir().mkpath(folder);
    for (const QString& name : names) {
        const QString target = QDir(folder).filePath(name);
        QFile::remove(target);
        // ASSERT_TRUE returns from this function at the first failed copy, so later names stay
        // uninstalled.
        ASSERT_TRUE(QFile::copy(QDir(StandInFolder()).filePath(name), target)) << "stand-in " << name.toStdString();
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
    }
}

QStringList StartedPrograms(const QString& folder)
{
    QFile log(QDir(folder).filePath(QStringLiteral("started.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops the empty piece after the final newline, so "a\nb\n" gives two lines; a
    // missing log gives none.
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

RegisterSimulator::RegisterSimulator(const QStringList& options, const QString& preferredAddress)
{
    if (Start(preferredAddress, options))
        return;
    // Any address of 127.0.0.0/8 is loopback: one nobody else listens on keeps runs apart.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // A value from 0 to 65535 whose high and low bytes become the second and third octets:
        // 0x1234 gives 127.18.52.9.
        const quint32 host = QRandomGenerator::global()->bounded(1u << 16);
        if (Start(QStringLiteral("127.%1.%2.9").arg(host >> 8).arg(host & 0xff), options))
            return;
    }
    // Reached after six failed starts; m_process is null then, so Running() reports false.
    ADD_FAILURE() << "the register simulator could not be started on loopback";
}

bool RegisterSimulator::Start(const QString& address, const QStringList& options)
{
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(
        QStringLiteral(RAVENDO_BUILD_DIR "/tools/register_simulator"),
        QStringList{"--address", address, "--port", QString::number(RegisterPort), "--exit-when-input-ends"} + options);
    // It prints one line once it accepts connections, or ends when it cannot listen.
    const QDeadlineTimer deadline(10000);
    // If the start fails, the state is not Running, the loop is skipped and the attempt counts as
    // failed.
    m_process->waitForStarted(5000);
    while (m_process->state() == QProcess::Running && !deadline.hasExpired()) {
        if (m_process->canReadLine()) {
            if (QString::fromUtf8(m_process->readLine()).startsWith(QLatin1String("listening on "))) {
                m_address = address;
                return true;
            }
            // Another line may already be buffered, so it is read before waiting again.
            continue;
        }
        // Waits no longer than the 10 s deadline allows, and at least 1 ms, so an expired deadline
        // never becomes an endless wait of -1.
        m_process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    m_process->kill();
    m_process->waitForFinished(5000);
    // Clears the failed process so Running() is false and the destructor leaves it alone.
    m_process.reset();
    return false;
}

RegisterSimulator::~RegisterSimulator()
{
    if (m_process) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
}

bool RegisterSimulator::Running() const
{
    return m_process && m_process->state() == QProcess::Running;
}

ScopedEnvironment::ScopedEnvironment(const char* name, const QByteArray& value)
    : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_previous(qgetenv(name))
{
#ifdef _WIN32
    // As text, as a dealer's command prompt sets it: qputenv would take the bytes in the ANSI code
    // page, which has no room for every Turkish letter.
    _wputenv_s(QString::fromLatin1(name).toStdWString().c_str(), QString::fromUtf8(value).toStdWString().c_str());
#else
    qputenv(name, value);
#endif
}

ScopedEnvironment::~ScopedEnvironment()
{
    // m_name is kept as a pointer, so the name passed to the constructor must outlive this object.
    if (m_wasSet)
        qputenv(m_name, m_previous);
    else
        qunsetenv(m_name);
}
