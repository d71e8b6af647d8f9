#include "support/TdsResponder.h"

#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QFile>
#include <arpa/inet.h>
#include <chrono>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr char PacketResponse = 0x04; // a tabular result, also the answer to a pre-login
constexpr char PacketLogin7 = 0x10;
constexpr char PacketPrelogin = 0x12;
constexpr char StatusEndOfMessage = 0x01;
constexpr int HeaderBytes = 8;

using Clock = std::chrono::steady_clock;

// Reads exactly `size` bytes unless the peer closes, the stop flag rises or ten seconds pass.
bool ReadExactly(int connection, char* into, int size, const std::atomic<bool>& stop)
{
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    int done = 0;
    while (done < size) {
        if (stop || Clock::now() > deadline)
            return false;
        pollfd ready = {connection, POLLIN, 0};
        if (poll(&ready, 1, 20) <= 0)
            continue;
        const ssize_t received = recv(connection, into + done, size_t(size - done), 0);
        if (received <= 0)
            return false;
        done += int(received);
    }
    return true;
}

struct Message {
    char type = 0;
    QByteArray payload;
};

// One whole message: the payloads of its packets up to the one marked as the last.
std::optional<Message> ReadMessage(int connection, const std::atomic<bool>& stop)
{
    Message message;
    for (;;) {
        char header[HeaderBytes];
        if (!ReadExactly(connection, header, HeaderBytes, stop))
            return std::nullopt;
        const int length = (static_cast<unsigned char>(header[2]) << 8) | static_cast<unsigned char>(header[3]);
        if (length < HeaderBytes)
            return std::nullopt;
        QByteArray payload(length - HeaderBytes, '\0');
        if (!ReadExactly(connection, payload.data(), int(payload.size()), stop))
            return std::nullopt;
        message.type = header[0];
        message.payload += payload;
        if (header[1] & StatusEndOfMessage)
            return message;
    }
}

void SendMessage(int connection, char type, const QByteArray& payload)
{
    QByteArray packet;
    const int length = HeaderBytes + int(payload.size());
    packet += type;
    packet += StatusEndOfMessage;
    packet += char(length >> 8);
    packet += char(length & 0xFF);
    packet += QByteArray("\x00\x00\x01\x00", 4); // server process id 0, packet 1, window 0
    packet += payload;
    send(connection, packet.constData(), size_t(packet.size()), MSG_NOSIGNAL);
}

void AppendLittleEndian(QByteArray& bytes, quint64 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += char((value >> (8 * i)) & 0xFF);
}

QByteArray Utf16(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Version 15.0.2000 and "encryption not supported", so that the login travels in the clear.
QByteArray PreloginAnswer()
{
    return QByteArray("\x00\x00\x0B\x00\x06"
                      "\x01\x00\x11\x00\x01"
                      "\xFF"
                      "\x0F\x00\x07\xD0\x00\x00"
                      "\x02",
                      18);
}

// An ERROR token with SQL Server's "login failed" (18456), then DONE with its error flag.
QByteArray LoginRefusal(const QString& user)
{
    const QString text = QStringLiteral("Login failed for user '%1'.").arg(user);
    const QString server = QStringLiteral("TDSRESPONDER");
    QByteArray error;
    AppendLittleEndian(error, 18456, 4);
    error += char(1);  // state
    error += char(14); // class
    AppendLittleEndian(error, quint64(text.size()), 2);
    error += Utf16(text);
    error += char(server.size());
    error += Utf16(server);
    error += char(0); // no procedure
    AppendLittleEndian(error, 1, 4);

    QByteArray tokens;
    tokens += char(0xAA);
    AppendLittleEndian(tokens, quint64(error.size()), 2);
    tokens += error;
    tokens += char(0xFD);
    AppendLittleEndian(tokens, 0x0002, 2); // DONE_ERROR
    AppendLittleEndian(tokens, 0, 2);
    AppendLittleEndian(tokens, 0, 8);
    return tokens;
}

int LittleEndian16(const QByteArray& bytes, int at)
{
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// The UTF-16 text whose offset and length in characters stand at `at` in the LOGIN7 packet.
QByteArray FieldBytes(const QByteArray& login, int at)
{
    const int offset = LittleEndian16(login, at);
    const int characters = LittleEndian16(login, at + 2);
    if (offset + 2 * characters > login.size())
        return {};
    return login.mid(offset, 2 * characters);
}

QString FieldText(const QByteArray& bytes)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

// The password travels with each byte's halves swapped and then XORed with 0xA5.
QString Unscrambled(QByteArray bytes)
{
    for (char& byte : bytes) {
        const unsigned char value = static_cast<unsigned char>(byte) ^ 0xA5;
        byte = char(((value & 0x0F) << 4) | (value >> 4));
    }
    return FieldText(bytes);
}

std::optional<TdsResponder::Login> DecodeLogin7(const QByteArray& login)
{
    if (login.size() < 94)
        return std::nullopt;
    TdsResponder::Login decoded;
    decoded.user = FieldText(FieldBytes(login, 40));
    decoded.password = Unscrambled(FieldBytes(login, 44));
    decoded.application = FieldText(FieldBytes(login, 48));
    decoded.server = FieldText(FieldBytes(login, 52));
    decoded.database = FieldText(FieldBytes(login, 68));
    return decoded;
}

} // namespace

TdsResponder::TdsResponder(const char* loopbackAddress)
{
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    socklen_t size = sizeof address;
    if (m_socket < 0 || inet_pton(AF_INET, loopbackAddress, &address.sin_addr) != 1 ||
        bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_socket, 8) != 0 ||
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("cannot listen on loopback");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

TdsResponder::~TdsResponder()
{
    m_stop = true;
    m_thread.join();
    close(m_socket);
}

QList<TdsResponder::Login> TdsResponder::Logins() const
{
    const std::lock_guard lock(m_mutex);
    return m_logins;
}

int TdsResponder::Connections() const
{
    const std::lock_guard lock(m_mutex);
    return m_connections;
}

void TdsResponder::Serve()
{
    while (!m_stop) {
        pollfd ready = {m_socket, POLLIN, 0};
        if (poll(&ready, 1, 20) <= 0)
            continue;
        const int connection = accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        {
            const std::lock_guard lock(m_mutex);
            ++m_connections;
        }
        Converse(connection);
        close(connection);
    }
}

void TdsResponder::Converse(int connection)
{
    for (;;) {
        const std::optional<Message> message = ReadMessage(connection, m_stop);
        if (!message)
            return;
        if (message->type == PacketPrelogin) {
            SendMessage(connection, PacketResponse, PreloginAnswer());
            continue;
        }
        if (message->type != PacketLogin7)
            return;
        const std::optional<Login> login = DecodeLogin7(message->payload);
        if (!login)
            return;
        {
            const std::lock_guard lock(m_mutex);
            m_logins.append(*login);
        }
        SendMessage(connection, PacketResponse, LoginRefusal(login->user));
        return;
    }
}

void UseFreeTdsOn(const TestEnvironment& env, std::optional<quint16> port)
{
    QFile drivers(env.Root() + QStringLiteral("/odbcinst.ini"));
    if (!drivers.open(QIODevice::WriteOnly) ||
        drivers.write("[FreeTDS]\nDescription=FreeTDS\nDriver=" FREETDS_ODBC_DRIVER "\n") < 0)
        throw std::runtime_error("cannot write the driver list");
    drivers.close();
    QFile(env.Root() + QStringLiteral("/odbc.ini")).open(QIODevice::WriteOnly);
    QFile(env.Root() + QStringLiteral("/freetds.conf")).open(QIODevice::WriteOnly);
    qputenv("ODBCSYSINI", env.Root().toUtf8());
    qputenv("ODBCINSTINI", "odbcinst.ini");
    qputenv("ODBCINI", (env.Root() + QStringLiteral("/odbc.ini")).toUtf8());
    qputenv("FREETDSCONF", (env.Root() + QStringLiteral("/freetds.conf")).toUtf8());
    qunsetenv("TDSDUMP");
    qputenv("RAVENDO_DB", "odbc");
    qputenv("RAVENDO_ODBC_DRIVER", "FreeTDS");
    if (port)
        qputenv("RAVENDO_ODBC_OPTIONS", "Port=" + QByteArray::number(*port));
    else
        qunsetenv("RAVENDO_ODBC_OPTIONS");
}
