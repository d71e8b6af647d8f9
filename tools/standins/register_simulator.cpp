// A cash register on loopback for tests and the demo: answers pairing and the department request of
// the stand-in connector program with a configured list, and can refuse, fail or answer late.
//
//   register_simulator [--port N] [--address 127.0.0.1] [--serial S]
//                      [--departments "name:tax,name:tax,..."] [--refuse-pairing] [--refusal-reason TEXT]
//                      [--fail-departments] [--delay-ms N]
//
// Prints "listening on <address>:<port>" once it accepts connections (--port 0 picks a free port).
// It listens on loopback addresses only.
#include "RegisterProtocol.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdio>
#include <thread>

namespace {

struct DepartmentEntry {
    int id;
    QString name;
    QString tax;
};

struct Behaviour {
    QString serial;
    QList<DepartmentEntry> departments;
    bool refusePairing = false;
    QString refusalReason = QStringLiteral("yazarkasa eşleşmeyi reddetti");
    bool failDepartments = false;
    int delayMs = 0;
};

QList<DepartmentEntry> DefaultDepartments()
{
    return {{1, QStringLiteral("İLAÇ"), QStringLiteral("10")},
            {2, QStringLiteral("İTRİYAT"), QStringLiteral("20")},
            {3, QStringLiteral("GIDA TAKVİYESİ"), QStringLiteral("1")},
            {4, QStringLiteral("MEDİKAL ÜRÜN"), QStringLiteral("20")},
            {5, QStringLiteral("KATKI PAYI"), QStringLiteral("10")},
            {6, QStringLiteral("HİZMET BEDELİ"), QStringLiteral("20")}};
}

// "name:tax,name:tax": ids run from 1 in the given order.
QList<DepartmentEntry> ParseDepartments(const QString& text)
{
    QList<DepartmentEntry> departments;
    int id = 1;
    for (const QString& entry : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype colon = entry.lastIndexOf(QLatin1Char(':'));
        departments.append({id++, colon < 0 ? entry : entry.left(colon), colon < 0 ? QString() : entry.mid(colon + 1)});
    }
    return departments;
}

QStringList Answer(const QString& request, const Behaviour& behaviour)
{
    using namespace register_protocol;
    if (request == Pair) {
        if (behaviour.refusePairing)
            return {Refused + QLatin1Char(' ') + behaviour.refusalReason};
        return {Paired + QLatin1Char(' ') + behaviour.serial};
    }
    if (request == Departments) {
        if (behaviour.failDepartments)
            return {Fail + QStringLiteral(" departmanlar okunamadı")};
        QStringList lines;
        for (const DepartmentEntry& department : behaviour.departments)
            lines << QStringLiteral("%1 %2\t%3\t%4")
                         .arg(Department, QString::number(department.id), department.name, department.tax);
        lines << End;
        return lines;
    }
    return {Fail + QStringLiteral(" unknown request")};
}

void Serve(QTcpSocket* socket, const Behaviour& behaviour)
{
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, &behaviour] {
        if (!socket->canReadLine())
            return;
        const QString request = QString::fromUtf8(socket->readLine()).trimmed();
        const QStringList answer = Answer(request, behaviour);
        // A late answer is sent from a timer, so other connections are served meanwhile.
        QTimer::singleShot(behaviour.delayMs, socket, [socket, answer] {
            for (const QString& line : answer)
                socket->write((line + QLatin1Char('\n')).toUtf8());
            socket->disconnectFromHost();
        });
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({
        {"port", "TCP port (0: any free one).", "port", "7500"},
        {"address", "Loopback address to listen on.", "address", "127.0.0.1"},
        {"serial", "The register's fiscal serial number.", "serial", "AV0123456789"},
        {"departments", "Departments as name:tax,name:tax,...", "list"},
        {"refuse-pairing", "Refuse every pairing."},
        {"refusal-reason", "Refuse every pairing for this reason, percent-encoded (%1B for ESC).", "text"},
        {"fail-departments", "Fail every department request."},
        {"delay-ms", "Wait this long before each answer.", "ms", "0"},
        {"exit-when-input-ends", "End once standard input ends (when the program that started it is gone)."},
    });
    parser.process(application);

    const QHostAddress address(parser.value("address"));
    if (!address.isLoopback()) {
        std::fprintf(stderr, "register_simulator: only loopback addresses are allowed\n");
        return 2;
    }
    Behaviour behaviour;
    behaviour.serial = parser.value("serial");
    behaviour.departments =
        parser.isSet("departments") ? ParseDepartments(parser.value("departments")) : DefaultDepartments();
    behaviour.refusePairing = parser.isSet("refuse-pairing") || parser.isSet("refusal-reason");
    if (parser.isSet("refusal-reason"))
        behaviour.refusalReason =
            QString::fromUtf8(QByteArray::fromPercentEncoding(parser.value("refusal-reason").toUtf8()));
    behaviour.failDepartments = parser.isSet("fail-departments");
    behaviour.delayMs = parser.value("delay-ms").toInt();

    QTcpServer server;
    if (!server.listen(address, static_cast<quint16>(parser.value("port").toUInt()))) {
        std::fprintf(stderr, "register_simulator: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, &behaviour] {
        while (QTcpSocket* socket = server.nextPendingConnection())
            Serve(socket, behaviour);
    });
    if (parser.isSet("exit-when-input-ends")) {
        // A test that starts the simulator holds its standard input open; when the test ends in any
        // way, also killed at its time-out, the input ends and so does the simulator, rather than
        // keep the port and whatever the test had open.
        std::thread([&application] {
            while (std::fgetc(stdin) != EOF) {
            }
            QMetaObject::invokeMethod(&application, &QCoreApplication::quit, Qt::QueuedConnection);
        }).detach();
    }
    std::printf("listening on %s:%u\n", qPrintable(address.toString()), server.serverPort());
    std::fflush(stdout);
    return QCoreApplication::exec();
}
