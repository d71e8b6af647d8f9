// make-pharmacy-db: creates an embedded pharmacy database for the demo and the tests.
#include "PharmacyDatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <exception>

// Reads the administrator's name and password as options, which default to PharmacyAdministrator's
// values, and takes folder, server and database as three positional arguments. It passes them to
// CreatePharmacyDatabase. On success it prints the created file's path and returns 0. A wrong
// argument count prints the help text and returns 2, and a failure prints the error and returns 1.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Creates <folder>/<server>/<database>.sqlite3 with the host tables yonetici and its, "
                       "for RAVENDO_DB=sqlite:<folder>."));
    parser.addHelpOption();
    // The option defaults come from a default-constructed PharmacyAdministrator, so they match
    // what CreatePharmacyDatabase uses without options.
    const PharmacyAdministrator defaults;
    const QCommandLineOption adminOption(QStringLiteral("admin"), QStringLiteral("The administrator's name."),
                                         QStringLiteral("name"), defaults.name);
    const QCommandLineOption passwordOption(QStringLiteral("password"), QStringLiteral("The administrator's password."),
                                            QStringLiteral("password"), defaults.password);
    parser.addOption(adminOption);
    parser.addOption(passwordOption);
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The folder that holds the server folders."));
    parser.addPositionalArgument(QStringLiteral("server"), QStringLiteral("The server name (AnaMak)."));
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("The database name (Data_Name)."));
    // process answers --help itself and exits on unknown options.
    parser.process(application);

    const QStringList arguments = parser.positionalArguments();
    QTextStream err(stderr);
    // Exactly three positional values are needed; too many or too few give status 2.
    if (arguments.size() != 3) {
        err << parser.helpText();
        return 2;
    }
    try {
        const QString file = CreatePharmacyDatabase(arguments.at(0), arguments.at(1), arguments.at(2),
                                                    {parser.value(adminOption), parser.value(passwordOption)});
        QTextStream(stdout) << file << '\n';
        return 0;
    } catch (const std::exception& error) {
        err << "make-pharmacy-db: " << QString::fromUtf8(error.what()) << '\n';
        return 1;
    }
}
