#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

// The stand-ins for the outside components as whole runs use them: the connector program and the
// pharmacy system's programs copied into the connector folder, the register simulator on loopback.

// Copies the built stand-in programs `names` (e.g. "KestroCon.exe") into `folder`, executable.
void InstallStandIns(const QString& folder, const QStringList& names);

// The lines of started.log that the pharmacy system's stand-ins append to in `folder`.
QStringList StartedPrograms(const QString& folder);

// The port of the default interface in the GMP.XML that the wizard writes.
inline constexpr quint16 RegisterPort = 7500;

// The register simulator, listening on `RegisterPort` of a loopback address until destroyed.
class RegisterSimulator {
public:
    // Starts it with the further `options` on `preferredAddress`. When that port is taken (another run
    // or the demo uses it), another address of 127.0.0.0/8 is used: Address() says which. Fails the
    // test when it cannot be started at all.
    explicit RegisterSimulator(const QStringList& options = {},
                               const QString& preferredAddress = QStringLiteral("127.0.0.1"));
    ~RegisterSimulator();
    RegisterSimulator(const RegisterSimulator&) = delete;
    RegisterSimulator& operator=(const RegisterSimulator&) = delete;

    bool Running() const;
    QString Address() const { return m_address; }

private:
    bool Start(const QString& address, const QStringList& options);

    std::unique_ptr<QProcess> m_process;
    QString m_address;
};

// Sets an environment variable of this process (and the programs it starts) until destroyed; `value`
// is UTF-8.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* m_name;
    bool m_wasSet;
    QByteArray m_previous;
};
