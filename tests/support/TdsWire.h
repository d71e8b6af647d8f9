#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <atomic>
#include <optional>

// The parts of SQL Server's wire protocol (TDS 7.x) that the tests' stand-in servers speak with an ODBC
// driver: messages made of packets, the pre-login and LOGIN7 requests, SQL batches and remote procedure
// calls, and the tokens of the answers. Everything is read with its bounds checked: a request that
// does not fit its own lengths throws std::runtime_error.
namespace tds {

enum MessageType : char {
    SqlBatch = 0x01,
    RemoteProcedureCall = 0x03,
    Response = 0x04, // the answer to every request, also to a pre-login
    Attention = 0x06,
    Login7 = 0x10,
    Prelogin = 0x12,
};

struct Message {
    char type = 0;
    QByteArray payload;
};

// The next whole message of a connection: the payloads of its packets up to the one marked as the
// last. Waits for it until `stop` rises; once it has begun it must be complete within ten seconds.
// Nothing when the peer closes, the stop flag rises or the message is cut short.
std::optional<Message> ReadMessage(int connection, const std::atomic<bool>& stop);

// Sends `payload` as one message, split into packets of the driver's default size (4096 bytes).
void SendMessage(int connection, char type, const QByteArray& payload);

// The answer to a pre-login: version 15.0.2000 and "encryption not supported", so that the login
// travels in the clear.
QByteArray PreloginAnswer();

// The texts of one LOGIN7 request, the password already un-scrambled, and the client's process id.
struct Login {
    QString user;
    QString password;
    QString database;
    QString server;
    QString application;
    quint32 clientProcess = 0;
};
std::optional<Login> DecodeLogin7(const QByteArray& payload);

// The text of a SQL batch.
QString DecodeSqlBatch(const QByteArray& payload);

// One parameter of a remote procedure call: its name (empty when sent by position), whether it is an
// output parameter, its type as T-SQL declares it (for example "nvarchar(12)" or "int") and its value
// (null for NULL).
struct Parameter {
    QString name;
    bool output = false;
    QString type;
    QVariant value;
};

// A remote procedure call: the procedure, by name or by the number of a system procedure (then its
// name, such as "sp_prepexec"), and its parameters in order.
struct ProcedureCall {
    QString procedure;
    QList<Parameter> parameters;
};
ProcedureCall DecodeProcedureCall(const QByteArray& payload);

// A column of a result: whole numbers (int or bigint) or text (nvarchar of `characters`).
struct Column {
    enum class Type { Int, BigInt, Text };
    QString name;
    Type type = Type::Text;
    int characters = 4000;
};

// The tokens of one answer, written one after another.
class Tokens {
public:
    enum class Done : unsigned char { Statement = 0xFD, Procedure = 0xFE, InProcedure = 0xFF };
    static constexpr quint16 More = 0x0001;
    static constexpr quint16 Error = 0x0002;
    static constexpr quint16 Count = 0x0010;
    static constexpr quint16 Attention = 0x0020;

    // A successful login as SQL Server 2019 speaking TDS 7.3, in `database` with the Turkish_CI_AS
    // collation.
    void LoginAccepted(const QString& database);
    // An ERROR token with SQL Server's message `number`, severity 16 unless given.
    void ErrorMessage(qint32 number, const QString& text, int severity = 16);
    void DoneToken(Done kind, quint16 status, quint64 rows = 0);
    void ColumnMetadata(const QList<Column>& columns);
    void Row(const QList<Column>& columns, const QVariantList& values);
    void ReturnStatus(qint32 status);
    // The value of the output parameter at `ordinal` (an int, such as a prepared statement's handle).
    void ReturnValue(quint16 ordinal, const QString& name, qint32 value);

    const QByteArray& Bytes() const { return m_bytes; }

private:
    void Environment(unsigned char type, const QByteArray& newValue, const QByteArray& oldValue);
    QByteArray m_bytes;
};

} // namespace tds
