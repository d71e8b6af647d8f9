// Stands in for the connector program KestroCon.exe, from the boundary the wizard expects:
//
//   KestroCon.exe 2
//
// reads GMP.XML in its own folder, takes the address and port of the interface marked default, pairs
// with the register there (the register simulator), and writes its answer to KestroOk in code page
// 1254 (first line "Eşleşme başarılı", or one containing "Eşleşme başarısız"). It then keeps running:
// when KestroCmd appears it decodes the command, carries out "departman" by asking the register for
// its departments and writing them into IncenicoKSM of the pharmacy database (reached with the stored
// connection settings and the RAVENDO_DB backend, like the wizard), answers in KestroOk (first line
// containing "alınamadı" on failure) and only then deletes KestroCmd. It ends by itself once it has
// been idle for a while.
//
// Like the vendor library, it waits for the register's answer as long as the interface's CommTimeOut
// in GMP.XML says (90 s in the wizard's template, longer than the wizard waits for the connector).
//
// It talks to loopback addresses only. Environment (for tests): KESTROCON_IDLE_MS (default 30000),
// KESTROCON_REGISTER_TIMEOUT_MS (in place of CommTimeOut, or 10000 where GMP.XML gives none),
// KESTROCON_NO_COMMAND_ANSWER (when set, a command is carried out and KestroCmd deleted without a new
// answer, as by a connector that failed in between), KESTROCON_ANSWER_PAUSE_MS (when set, each answer
// is written straight into KestroOk in two pieces this many milliseconds apart), KESTROCON_ANSWER_UTF8
// (when set, answers are written in UTF-8 instead of code page 1254), KESTROCON_LATE_COMMAND_ANSWER_MS
// (when set, KestroOk is made empty and KestroCmd deleted first, and the command's answer written
// into KestroOk only this many milliseconds later).
#include "ConnectorConfig.h"
#include "RegisterProtocol.h"
#include "app/StoredNames.h"
#include "base/Cp1254.h"
#include "db/DatabaseConnection.h"
#include "db/SqlQuery.h"
#include "platform/settings_store.h"
#include "register/CommandFile.h"
#include "register/ConnectorFiles.h"
#include "register/HzlContainer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QSaveFile>
#include <QTcpSocket>
#include <QThread>
#include <optional>

namespace {

int EnvironmentMs(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value >= 0 ? value : fallback;
}

// Writes the answer straight into the file in two pieces, `pauseMs` apart: its first four bytes, then
// the rest, as a connector that writes its answer as it goes.
void WriteAnswerInPieces(const QString& path, const QByteArray& text, int pauseMs)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return;
    file.write(text.left(4));
    QThread::msleep(static_cast<unsigned long>(pauseMs));
    file.write(text.mid(4));
}

// The answer's lines as the file holds them, each ended with CR LF.
QByteArray AnswerText(const QStringList& lines)
{
    const QString answer = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return qEnvironmentVariableIsSet("KESTROCON_ANSWER_UTF8") ? answer.toUtf8() : cp1254::Encode(answer);
}

// Writes the answer file whole: the wizard may read it the moment it exists.
void WriteAnswer(const QDir& folder, const QStringList& lines)
{
    const QString path = folder.filePath(QStringLiteral("KestroOk"));
    const QByteArray text = AnswerText(lines);
    if (const int pauseMs = EnvironmentMs("KESTROCON_ANSWER_PAUSE_MS", -1); pauseMs >= 0)
        return WriteAnswerInPieces(path, text, pauseMs);
    QSaveFile file(path);
    // Unbuffered: a short write must show, or commit() would put a partial answer in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    if (file.write(text) == text.size())
        file.commit();
}

// Makes the answer file empty and deletes the command file before the answer is written, `lateMs`
// later: a connector that takes a command up before it has answered it.
void AnswerAfterDeleting(const QDir& folder, const QString& commandFile, const QStringList& lines, int lateMs)
{
    QFile file(folder.filePath(QStringLiteral("KestroOk")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return;
    QFile::remove(commandFile);
    QThread::msleep(static_cast<unsigned long>(lateMs));
    file.write(AnswerText(lines));
}

// One request to the register: the answer's lines, or an error text.
struct RegisterAnswer {
    QStringList lines;
    QString error;
};

RegisterAnswer AskRegister(const RegisterAddress& address, const QString& request)
{
    const QHostAddress host(address.ip);
    if (host.isNull() || !host.isLoopback())
        return {{}, QStringLiteral("yazarkasa adresi %1 bu ortamda kullanılamaz").arg(address.ip)};
    const int timeout =
        EnvironmentMs("KESTROCON_REGISTER_TIMEOUT_MS", address.commTimeOutMs > 0 ? address.commTimeOutMs : 10000);
    QTcpSocket socket;
    socket.connectToHost(host, address.port);
    if (!socket.waitForConnected(timeout))
        return {{}, QStringLiteral("yazarkasaya bağlanılamadı (%1)").arg(socket.errorString())};
    socket.write((request + QLatin1Char('\n')).toUtf8());
    QByteArray received;
    QElapsedTimer clock;
    clock.start();
    while (socket.state() == QAbstractSocket::ConnectedState && clock.elapsed() < timeout) {
        socket.waitForReadyRead(static_cast<int>(timeout - clock.elapsed()));
        received += socket.readAll();
    }
    received += socket.readAll();
    if (received.isEmpty())
        return {{}, QStringLiteral("yazarkasa cevap vermedi")};
    return {QString::fromUtf8(received).split(QLatin1Char('\n'), Qt::SkipEmptyParts), {}};
}

QStringList PairWithRegister(const std::optional<RegisterAddress>& address)
{
    using namespace register_protocol;
    if (!address)
        return {QStringLiteral("Eşleşme başarısız: GMP.XML okunamadı")};
    const RegisterAnswer answer = AskRegister(*address, Pair);
    if (!answer.error.isEmpty())
        return {QStringLiteral("Eşleşme başarısız: ") + answer.error};
    const QString first = answer.lines.value(0);
    if (first.startsWith(Paired))
        return {QStringLiteral("Eşleşme başarılı"), first.mid(Paired.size()).trimmed()};
    return {QStringLiteral("Eşleşme başarısız: ") + first.section(QLatin1Char(' '), 1)};
}

struct RegisterDepartment {
    int id;
    QString name;
    QString tax;
};

// The stored connection values with their defaults, as the wizard loads them.
ConnectionValues StoredConnection()
{
    const platform::SettingsStore store(SettingsKeyPath);
    const auto read = [&store](const char* name, const char* fallback) {
        const QString value = QString::fromStdString(store.Read(SettingsSubkey, name));
        return value.isEmpty() ? QString::fromLatin1(fallback) : value;
    };
    return {read("AnaMak", ""), read("Data_Name", "Lorvane"), read("User_Name", "lorvane"), read("Pass_Name", "4913")};
}

void StoreDepartments(const QList<RegisterDepartment>& departments)
{
    const QString name = QStringLiteral("KestroCon");
    const ConnectResult connected = OpenNamedConnection(name, StoredConnection());
    if (!connected)
        throw std::runtime_error(connected.error.toStdString());
    {
        const QSqlDatabase database = QSqlDatabase::database(name);
        RunStatement(database, QStringLiteral("delete from IncenicoKSM"));
        for (const RegisterDepartment& department : departments)
            RunStatement(database, QStringLiteral("insert into IncenicoKSM (id, adi, KDV) values (:id, :adi, :kdv)"),
                         {{QStringLiteral(":id"), department.id},
                          {QStringLiteral(":adi"), department.name.left(24)},
                          {QStringLiteral(":kdv"), department.tax.left(2)}});
    }
    CloseNamedConnection(name);
}

QStringList DownloadDepartments(const std::optional<RegisterAddress>& address)
{
    using namespace register_protocol;
    const QString failed = QStringLiteral("Departman bilgileri alınamadı: ");
    if (!address)
        return {failed + QStringLiteral("GMP.XML okunamadı")};
    const RegisterAnswer answer = AskRegister(*address, Departments);
    if (!answer.error.isEmpty())
        return {failed + answer.error};
    QList<RegisterDepartment> departments;
    for (const QString& line : answer.lines) {
        if (line == End)
            break;
        if (!line.startsWith(Department + QLatin1Char(' ')))
            return {failed + line.section(QLatin1Char(' '), 1)};
        const QStringList fields = line.mid(Department.size() + 1).split(QLatin1Char('\t'));
        departments.append({fields.value(0).toInt(), fields.value(1), fields.value(2)});
    }
    try {
        StoreDepartments(departments);
    } catch (const std::exception& error) {
        return {failed + QString::fromUtf8(error.what())};
    }
    return {QStringLiteral("Departmanlar alındı"), QStringLiteral("%1 departman").arg(departments.size())};
}

// Carries out the command in `container` and returns the answer's lines.
QStringList CarryOut(const QByteArray& container, const std::optional<RegisterAddress>& address)
{
    QString command;
    try {
        const auto bytes = reinterpret_cast<const std::uint8_t*>(container.constData());
        const std::vector<std::uint8_t> text = hzl::Unpack({bytes, static_cast<std::size_t>(container.size())});
        command = cp1254::Decode(QByteArray(reinterpret_cast<const char*>(text.data()), qsizetype(text.size())));
    } catch (const std::exception&) {
        return {QStringLiteral("Komut dosyası okunamadı, işlem alınamadı")};
    }
    if (command.contains(QStringLiteral("<cmd>departman</cmd>")))
        return DownloadDepartments(address);
    return {QStringLiteral("Bilinmeyen komut, işlem alınamadı")};
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (QCoreApplication::arguments().value(1) != QLatin1String("2"))
        return 2;
    const QDir folder(QCoreApplication::applicationDirPath());
    const std::optional<RegisterAddress> address = ReadDefaultInterface(folder.filePath(QStringLiteral("GMP.XML")));

    WriteAnswer(folder, PairWithRegister(address));

    const int idleMs = EnvironmentMs("KESTROCON_IDLE_MS", 30000);
    const QString commandFile = folder.filePath(QString::fromLatin1(connector_files::Command));
    const bool answerCommands = !qEnvironmentVariableIsSet("KESTROCON_NO_COMMAND_ANSWER");
    const int lateAnswerMs = EnvironmentMs("KESTROCON_LATE_COMMAND_ANSWER_MS", -1);
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < idleMs) {
        QThread::msleep(50);
        QFile file(commandFile);
        if (!file.exists() || !file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray container = file.readAll();
        file.close();
        const QStringList answer = CarryOut(container, address);
        if (lateAnswerMs >= 0) {
            AnswerAfterDeleting(folder, commandFile, answer, lateAnswerMs);
        } else {
            if (answerCommands)
                WriteAnswer(folder, answer);
            QFile::remove(commandFile); // only after the answer is complete
        }
        idle.restart();
    }
    return 0;
}
