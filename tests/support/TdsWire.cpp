/*
 * Frames and parses TDS messages for the test servers. ReadMessage joins packets into one message
 * and SendMessage splits a payload into packets of at most 4096 bytes. Reader walks a payload
 * field by field in little-endian order and throws rather than read past its end; DecodeLogin7,
 * DecodeSqlBatch and DecodeProcedureCall build on it. Tokens appends response tokens to m_bytes,
 * one method per token kind, in the order the caller calls them. Only the value types that the
 * drivers send for whole numbers and texts are read; any other type throws std::runtime_error.
 */
#include "support/TdsWire.h"

#include "base/Cp1254.h"

#include <chrono>
#include <iterator>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>

namespace tds {

namespace {

constexpr char StatusEndOfMessage = 0x01;
constexpr int HeaderBytes = 8;
// The same size that LoginAccepted announces as the packet size.
constexpr int PacketBytes = 4096;
// Written into each packet header's process-id field.
constexpr quint16 ServerProcessId = 51; // a user session's number, as SQL Server gives it

using Clock = std::chrono::steady_clock;

// Whether data can be read within `milliseconds`.
bool Readable(int connection, int milliseconds)
{
    pollfd ready = {connection, POLLIN, 0};
    return poll(&ready, 1, milliseconds) > 0;
}

// Reads exactly `size` bytes unless the peer closes, the stop flag rises or the deadline passes.
bool ReadExactly(int connection, char* into, int size, const std::atomic<bool>& stop, Clock::time_point deadline)
{
    int done = 0;
    while (done < size) {
        // Checked before each 20 ms wait, so a stalled peer holds the reader no longer than about
        // 20 ms past the stop flag or the deadline.
        if (stop || Clock::now() > deadline)
            return false;
        if (!Readable(connection, 20))
            continue;
        const ssize_t received = recv(connection, into + done, size_t(size - done), 0);
        // Zero means the peer closed and a negative value an error; either way the read gives up.
        if (received <= 0)
            return false;
        done += int(received);
    }
    return true;
}

void AppendLittleEndian(QByteArray& bytes, quint64 value, int size)
{
    // The lowest byte is written first, and bytes beyond `size` are dropped: 0x1234 with size 2
    // gives 34 12.
    for (int i = 0; i < size; ++i)
        bytes += char((value >> (8 * i)) & 0xFF);
}

QByteArray Utf16(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

QString FromUtf16(const QByteArray& bytes)
{
    // An odd trailing byte is ignored.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

// A text with a one-byte length in characters (B_VARCHAR).
QByteArray ShortText(const QString& text)
{
    // The length byte holds texts of up to 255 characters.
    return char(text.size()) + Utf16(text);
}

// Turkish_CI_AS: locale 0x041F, ignoring case, kana and width; no sort order of its own.
const QByteArray TurkishCollation("\x1F\x04\xD0\x00\x00", 5);

// Reads a request's fields one after another, each within the request's bytes.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}

    bool AtEnd() const { return m_at >= m_bytes.size(); }
    quint64 Number(int size)
    {
        const QByteArray bytes = Take(size);
        quint64 value = 0;
        // Walking from the last byte down makes the first byte the lowest: bytes 34 12 give
        // 0x1234.
        for (int i = size - 1; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes[i]);
        return value;
    }
    quint8 Byte() { return quint8(Number(1)); }
    quint16 Short() { return quint16(Number(2)); }
    quint32 Long() { return quint32(Number(4)); }
    QString Text(int characters) { return FromUtf16(Take(2 * characters)); }
    QByteArray Take(qint64 size)
    {
        // Lengths read from the request are checked against the bytes left, so a malformed request
        // becomes a runtime_error rather than a read out of range.
        if (size < 0 || size > m_bytes.size() - m_at)
            throw std::runtime_error("a TDS request is shorter than its own lengths say");
        const QByteArray bytes = m_bytes.mid(m_at, size);
        m_at += size;
        return bytes;
    }
    // The headers that precede a batch or a call from TDS 7.2 on: their total length comes first.
    void SkipAllHeaders()
    {
        if (m_bytes.size() < 4)
            return;
        // The total is read from the start of the payload through a fresh Reader, so this must be
        // called before anything else is read. A total outside 4 to the payload's size is taken to
        // mean there are no headers, and nothing is skipped.
        const quint32 total = Reader(m_bytes).Long();
        if (total >= 4 && total <= quint32(m_bytes.size()))
            Take(total);
    }

private:
    // Only a reference is held, so a Reader must not outlive the array it was given.
    const QByteArray& m_bytes;
    qint64 m_at = 0;
};

// The name of a system procedure that a call names by its number.
QString SystemProcedure(quint16 number)
{
    static const char* const names[] = {nullptr,
                                        "sp_cursor",
                                        "sp_cursoropen",
                                        "sp_cursorprepare",
                                        "sp_cursorexecute",
                                        "sp_cursorprepexec",
                                        "sp_cursorunprepare",
                                        "sp_cursorfetch",
                                        "sp_cursoroption",
                                        "sp_cursorclose",
                                        "sp_executesql",
                                        "sp_prepare",
                                        "sp_execute",
                                        "sp_prepexec",
                                        "sp_prepexecrpc",
                                        "sp_unprepare"};
    // Number 0 and numbers past the table give "procedure N", which AnswerCall answers as an
    // unknown procedure.
    if (number == 0 || number >= std::size(names))
        return QStringLiteral("procedure %1").arg(number);
    return QString::fromLatin1(names[number]);
}

qint64 SignedValue(quint64 value, int size)
{
    if (size >= 8)
        return qint64(value);
    const quint64 sign = quint64(1) << (8 * size - 1);
    // Sign extension for `size` bytes: with size 2 and 0xFFFE, the sign bit is 0x8000; the XOR
    // gives 0x7FFE, and subtracting 0x8000 gives -2.
    return qint64((value ^ sign) - sign);
}

QVariant WholeNumber(Reader& reader, int size)
{
    const quint64 value = reader.Number(size);
    if (size == 1) // tinyint has no sign
        return QVariant(qint64(value));
    // Four-byte values become qint32, so Bind sees QMetaType::Int; 2- and 8-byte values become
    // qint64.
    if (size == 4)
        return QVariant(qint32(SignedValue(value, 4)));
    return QVariant(SignedValue(value, size));
}

QString IntegerTypeName(int size)
{
    switch (size) {
    case 1:
        return QStringLiteral("tinyint");
    case 2:
        return QStringLiteral("smallint");
    case 8:
        return QStringLiteral("bigint");
    default:
        return QStringLiteral("int");
    }
}

QVariant TextValue(const std::optional<QByteArray>& bytes, bool wide)
{
    if (!bytes)
        return QVariant(QMetaType::fromType<QString>());
    // Narrow texts are decoded as code page 1254.
    return wide ? FromUtf16(*bytes) : cp1254::Decode(*bytes);
}

// The type information and the value of one parameter: the types in which the drivers send whole
// numbers and texts.
void ReadTypedValue(Reader& reader, Parameter& parameter)
{
    const quint8 type = reader.Byte();
    switch (type) {
    case 0x26: { // a whole number of the size given, nullable
        // The first byte is the type's size, which names the type; the second is this value's
        // length, where 0 means NULL.
        const int size = reader.Byte();
        parameter.type = IntegerTypeName(size);
        const int length = reader.Byte();
        if (length != 0 && length != 1 && length != 2 && length != 4 && length != 8)
            break;
        parameter.value = length ? WholeNumber(reader, length) : QVariant(QMetaType::fromType<qint64>());
        return;
    }
    case 0xE7:   // nvarchar
    case 0xEF:   // nchar
    case 0xA7:   // varchar
    case 0xAF: { // char
        const bool wide = type == 0xE7 || type == 0xEF;
        const bool varying = type == 0xE7 || type == 0xA7;
        // The maximum length is in bytes, which wide types halve into characters: nvarchar with 24
        // gives "nvarchar(12)".
        const quint16 size = reader.Short();
        reader.Take(5); // collation
        if (size == 0xFFFF)
            break; // (max), sent in chunks
        const QString name = QString::fromLatin1(wide ? "n" : "") + QString::fromLatin1(varying ? "varchar" : "char");
        parameter.type = QStringLiteral("%1(%2)").arg(name).arg(wide ? size / 2 : size);
        const quint16 length = reader.Short();
        // A length of 0xFFFF marks NULL.
        parameter.value = TextValue(length == 0xFFFF ? std::nullopt : std::optional(reader.Take(length)), wide);
        return;
    }
    case 0x63:   // ntext
    case 0x23: { // text
        const bool wide = type == 0x63;
        // The 4-byte maximum length is skipped.
        reader.Long();
        reader.Take(5); // collation
        parameter.type = wide ? QStringLiteral("ntext") : QStringLiteral("text");
        const quint32 length = reader.Long();
        // A length of 0xFFFFFFFF marks NULL.
        parameter.value = TextValue(length == 0xFFFFFFFF ? std::nullopt : std::optional(reader.Take(length)), wide);
        return;
    }
    default:
        break;
    }
    throw std::runtime_error(
        QStringLiteral("parameter %1 has a TDS type (0x%2) or length that the stand-in does not read")
            .arg(parameter.name)
            .arg(type, 2, 16, QLatin1Char('0'))
            .toStdString());
}

// The UTF-16 text whose offset and length in characters stand at `at` in the LOGIN7 request.
QString LoginField(const QByteArray& login, int at)
{
    Reader reader(login);
    reader.Take(at);
    // The offset counts from the start of the LOGIN7 payload and the length is in characters. A
    // field pointing past the end gives an empty text.
    const int offset = reader.Short();
    const int characters = reader.Short();
    if (offset + 2 * characters > login.size())
        return {};
    return FromUtf16(login.mid(offset, 2 * characters));
}

// The password travels with each byte's halves swapped and then XORed with 0xA5.
QString Unscrambled(const QString& scrambled)
{
    QByteArray bytes = Utf16(scrambled);
    for (char& byte : bytes) {
        // This undoes the client's nibble swap followed by the XOR, in reverse order: 0xB3 XOR
        // 0xA5 gives 0x16, and swapping gives 0x61.
        const unsigned char value = static_cast<unsigned char>(byte) ^ 0xA5;
        byte = char(((value & 0x0F) << 4) | (value >> 4));
    }
    return FromUtf16(bytes);
}

} // namespace

std::optional<Message> ReadMessage(int connection, const std::atomic<bool>& stop)
{
    // The wait for a message to begin has no deadline, only the stop flag, so an idle connection
    // stays open. The 10 s deadline starts once bytes arrive.
    while (!Readable(connection, 20)) {
        if (stop)
            return std::nullopt;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    Message message;
    for (;;) {
        char header[HeaderBytes];
        if (!ReadExactly(connection, header, HeaderBytes, stop, deadline))
            return std::nullopt;
        // Header bytes 2 and 3 hold the packet length, high byte first, with the header included;
        // anything shorter than the header is malformed.
        const int length = (static_cast<unsigned char>(header[2]) << 8) | static_cast<unsigned char>(header[3]);
        if (length < HeaderBytes)
            return std::nullopt;
        QByteArray payload(length - HeaderBytes, '\0');
        if (!ReadExactly(connection, payload.data(), int(payload.size()), stop, deadline))
            return std::nullopt;
        message.type = header[0];
        message.payload += payload;
        // Packets are appended until one carries the end-of-message status bit; each packet's type
        // overwrites the last.
        if (header[1] & StatusEndOfMessage)
            return message;
    }
}

void SendMessage(int connection, char type, const QByteArray& payload)
{
    QByteArray packets;
    int packetNumber = 1;
    qsizetype at = 0;
    do {
        // Each packet carries at most 4088 payload bytes: 5000 bytes go as packets of 4096 and 920
        // bytes, numbered 1 and 2, with only the second marked as the end. Because this is a
        // do-while, an empty payload still sends one 8-byte packet marked as the end.
        const QByteArray part = payload.mid(at, PacketBytes - HeaderBytes);
        at += part.size();
        const int length = HeaderBytes + int(part.size());
        packets += type;
        packets += at >= payload.size() ? StatusEndOfMessage : char(0);
        packets += char(length >> 8);
        packets += char(length & 0xFF);
        packets += char(ServerProcessId >> 8);
        packets += char(ServerProcessId & 0xFF);
        // Packet numbers wrap after 255 to 0.
        packets += char(packetNumber++ & 0xFF);
        packets += char(0); // window
        packets += part;
    } while (at < payload.size());
    qsizetype sent = 0;
    while (sent < packets.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE; on any
        // error the rest is dropped.
        const ssize_t done = send(connection, packets.constData() + sent, size_t(packets.size() - sent), MSG_NOSIGNAL);
        if (done <= 0)
            return;
        sent += done;
    }
}

QByteArray PreloginAnswer()
{
    return QByteArray("\x00\x00\x0B\x00\x06"
                      "\x01\x00\x11\x00\x01"
                      "\xFF"
                      "\x0F\x00\x07\xD0\x00\x00"
                      "\x02",
                      18);
}

std::optional<Login> DecodeLogin7(const QByteArray& payload)
{
    // Every offset read below lies within the first 94 bytes, so shorter payloads are refused
    // before any field is read.
    if (payload.size() < 94)
        return std::nullopt;
    Login login;
    Reader reader(payload);
    reader.Take(16);
    // The client's process id follows the first 16 bytes.
    login.clientProcess = reader.Long();
    login.user = LoginField(payload, 40);
    login.password = Unscrambled(LoginField(payload, 44));
    login.application = LoginField(payload, 48);
    login.server = LoginField(payload, 52);
    login.database = LoginField(payload, 68);
    return login;
}

QString DecodeSqlBatch(const QByteArray& payload)
{
    Reader reader(payload);
    reader.SkipAllHeaders();
    QString text;
    // Two bytes are read per character; an odd trailing byte makes Take throw.
    while (!reader.AtEnd())
        text += reader.Text(1);
    return text;
}

ProcedureCall DecodeProcedureCall(const QByteArray& payload)
{
    Reader reader(payload);
    reader.SkipAllHeaders();
    ProcedureCall call;
    const quint16 nameLength = reader.Short();
    // A name length of 0xFFFF means the procedure is named by a number.
    call.procedure = nameLength == 0xFFFF ? SystemProcedure(reader.Short()) : reader.Text(nameLength);
    reader.Short(); // option flags
    while (!reader.AtEnd()) {
        Parameter parameter;
        const quint8 nameLength = reader.Byte();
        // 0x80 and 0xFF separate further calls of the same request, which the drivers do not send.
        if (nameLength == 0x80 || nameLength == 0xFF)
            throw std::runtime_error("a TDS request holds several procedure calls, which the stand-in does not read");
        parameter.name = reader.Text(nameLength);
        // Bit 0 of the status byte marks an output parameter.
        parameter.output = reader.Byte() & 0x01;
        ReadTypedValue(reader, parameter);
        call.parameters.append(parameter);
    }
    return call;
}

void Tokens::Environment(unsigned char type, const QByteArray& newValue, const QByteArray& oldValue)
{
    // An ENVCHANGE token: a 2-byte body length, then the change's type, new value and old value.
    const QByteArray body = char(type) + newValue + oldValue;
    m_bytes += char(0xE3);
    AppendLittleEndian(m_bytes, quint64(body.size()), 2);
    m_bytes += body;
}

void Tokens::LoginAccepted(const QString& database)
{
    // Environment changes for the database, the collation and the packet size, then the login
    // acknowledgement and a closing DONE token.
    Environment(1, ShortText(database), ShortText(QStringLiteral("master")));
    // The collation value has a one-byte length, and its old value is empty (a single zero
    // length).
    Environment(7, char(TurkishCollation.size()) + TurkishCollation, QByteArray(1, '\0'));
    Environment(4, ShortText(QStringLiteral("4096")), ShortText(QStringLiteral("4096")));

    QByteArray acknowledgement;
    acknowledgement += char(1);                           // the T-SQL interface
    acknowledgement += QByteArray("\x73\x0B\x00\x03", 4); // TDS 7.3
    acknowledgement += ShortText(QStringLiteral("Microsoft SQL Server"));
    acknowledgement += QByteArray("\x0F\x00\x07\xD0", 4); // 15.0.2000
    m_bytes += char(0xAD);
    AppendLittleEndian(m_bytes, quint64(acknowledgement.size()), 2);
    m_bytes += acknowledgement;
    DoneToken(Done::Statement, 0);
}

void Tokens::ErrorMessage(qint32 number, const QString& text, int severity)
{
    const QString server = QStringLiteral("TDSRESPONDER");
    QByteArray error;
    AppendLittleEndian(error, quint32(number), 4);
    error += char(1); // state
    error += char(severity);
    // The message length counts characters, not bytes.
    AppendLittleEndian(error, quint64(text.size()), 2);
    error += Utf16(text);
    error += ShortText(server);
    error += char(0); // no procedure
    // The line number.
    AppendLittleEndian(error, 1, 4);
    m_bytes += char(0xAA);
    AppendLittleEndian(m_bytes, quint64(error.size()), 2);
    m_bytes += error;
}

void Tokens::DoneToken(Done kind, quint16 status, quint64 rows)
{
    // The Done kind's value is the token byte itself; after it come the status flags, the current
    // command and an 8-byte row count.
    m_bytes += char(kind);
    AppendLittleEndian(m_bytes, status, 2);
    AppendLittleEndian(m_bytes, 0, 2); // the current command
    AppendLittleEndian(m_bytes, rows, 8);
}

void Tokens::ColumnMetadata(const QList<Column>& columns)
{
    m_bytes += char(0x81);
    AppendLittleEndian(m_bytes, quint64(columns.size()), 2);
    for (const Column& column : columns) {
        AppendLittleEndian(m_bytes, 0, 4);      // user type
        AppendLittleEndian(m_bytes, 0x0001, 2); // nullable
        switch (column.type) {
        case Column::Type::Int:
        case Column::Type::BigInt:
            m_bytes += char(0x26);
            // A nullable whole number whose size is 4 for int and 8 for bigint.
            m_bytes += char(column.type == Column::Type::Int ? 4 : 8);
            break;
        case Column::Type::Text:
            m_bytes += char(0xE7);
            // The maximum length is in bytes, two per character.
            AppendLittleEndian(m_bytes, quint64(2 * column.characters), 2);
            m_bytes += TurkishCollation;
            break;
        }
        m_bytes += ShortText(column.name);
    }
}

void Tokens::Row(const QList<Column>& columns, const QVariantList& values)
{
    m_bytes += char(0xD1);
    for (int i = 0; i < columns.size(); ++i) {
        const QVariant& value = values.value(i);
        switch (columns[i].type) {
        case Column::Type::Int:
        case Column::Type::BigInt: {
            const int size = columns[i].type == Column::Type::Int ? 4 : 8;
            if (value.isNull()) {
                // Length 0 marks NULL for a nullable whole number.
                m_bytes += char(0);
            } else {
                m_bytes += char(size);
                // Only `size` bytes are written, so a bigint value in an int column is cut to its
                // low 4 bytes.
                AppendLittleEndian(m_bytes, quint64(value.toLongLong()), size);
            }
            break;
        }
        case Column::Type::Text:
            if (value.isNull()) {
                // Length 0xFFFF marks NULL for nvarchar.
                AppendLittleEndian(m_bytes, 0xFFFF, 2);
            } else {
                const QByteArray text = Utf16(value.toString());
                AppendLittleEndian(m_bytes, quint64(text.size()), 2);
                m_bytes += text;
            }
            break;
        }
    }
}

void Tokens::ReturnStatus(qint32 status)
{
    m_bytes += char(0x79);
    AppendLittleEndian(m_bytes, quint32(status), 4);
}

void Tokens::ReturnValue(quint16 ordinal, const QString& name, qint32 value)
{
    m_bytes += char(0xAC);
    AppendLittleEndian(m_bytes, ordinal, 2);
    m_bytes += ShortText(name);
    m_bytes += char(0x01);                  // an output parameter
    AppendLittleEndian(m_bytes, 0, 4);      // user type
    AppendLittleEndian(m_bytes, 0x0001, 2); // nullable
    // The value is a nullable 4-byte int: type, maximum size, this value's length, then the value.
    m_bytes += char(0x26);
    m_bytes += char(4);
    m_bytes += char(4);
    AppendLittleEndian(m_bytes, quint32(value), 4);
}

} // namespace tds
