/*
 * Checks an answer file against the database for --check without changing it. CheckAgainstDatabase
 * chooses the connection values from the answers or from the stored settings and opens its own
 * connection. It then runs Checker's sign-in, register and department checks on that connection.
 * Each check appends to the one DatabaseFindings it was given: refusals and unknown names become
 * problems tied to a line of the file, while data the database cannot give yet becomes a note.
 */
#include "unattended/DatabaseCheck.h"

#include "db/AdministratorLogin.h"
#include "db/DatabaseConnection.h"
#include "db/DepartmentMapping.h"
#include "db/RegisterAddition.h"
#include "db/RegisterList.h"
#include "db/SqlQuery.h"
#include "db/TableNames.h"
#include "unattended/DepartmentNames.h"

#include <exception>

using namespace answer_names;

namespace {

// The computer kind (Tur) the workstation has once the answers are applied.
QString ComputerKindAfter(const SetupAnswers& answers, const ConnectionSettings& stored)
{
    // Without a connection section, the workstation keeps its stored kind.
    if (!answers.connection)
        return stored.computerKind;
    switch (answers.connection->kind) {
    case SetupKind::MainComputer:
        return QStringLiteral("1");
    case SetupKind::Terminal:
        return QStringLiteral("0");
    case SetupKind::Manual:
        break;
    }
    // A manual choice gives its kind as a number, so a manual 1 yields "1", as the main computer
    // does.
    return QString::number(answers.connection->manualComputerKind);
}

class Checker {
public:
    Checker(const SetupAnswersReading& reading, DatabaseConnection& connection, DatabaseFindings& findings)
        : m_reading(reading), m_answers(reading.answers), m_connection(connection), m_findings(findings)
    {}

    void CheckLogin()
    {
        // A sign-in is tried only when the file names the administrator and gives the password.
        if (!m_answers.administratorPassword || m_answers.administrator.isEmpty())
            return;
        const int line = m_reading.LineOf(AdministratorSection, UserKey);
        try {
            // A false result means the name or password was refused. A thrown error means the
            // attempt itself failed, and the two give different problems on the same line.
            if (!SignInAdministrator(m_connection, m_answers.administrator, *m_answers.administratorPassword))
                m_findings.problems.append({line, QStringLiteral("Yönetici girişi reddedildi: \"%1\" kullanıcısının "
                                                                 "adı ya da şifresi hatalı.")
                                                      .arg(m_answers.administrator)});
        } catch (const std::exception& error) {
            m_findings.problems.append(
                {line, QStringLiteral("Yönetici girişi yapılamadı: %1").arg(QString::fromUtf8(error.what()))});
        }
    }

    void CheckRegister(const ConnectionSettings& stored)
    {
        // When MayAddRegisters accepts the kind the workstation will have, the set-up can add the
        // register itself, so only other kinds need the serial number listed already.
        if (m_answers.serialNumber.isEmpty() || MayAddRegisters(ComputerKindAfter(m_answers, stored)))
            return;
        RegisterList registers(m_connection);
        registers.SQL << QStringLiteral("select * from %1").arg(table_names::Registers);
        bool listed = false;
        try {
            registers.Open();
            // An error while opening the table or locating the serial number leaves listed false,
            // the same as a register that is not there.
            listed = registers.Locate(m_answers.serialNumber);
        } catch (const std::exception&) {
            // no register list yet: nothing is listed
        }
        if (!listed)
            m_findings.problems.append({m_reading.LineOf(RegisterSection, SerialNumberKey),
                                        QStringLiteral("Yazarkasa %1 listede yok ve bu bilgisayar ana bilgisayar "
                                                       "değil: %2")
                                            .arg(m_answers.serialNumber, NotTheMainComputer().line1)});
    }

    void CheckDepartments()
    {
        QStringList departments;
        try {
            SqlQuery query(m_connection);
            // A query error leaves the list empty, which is then handled like a database without
            // departments.
            departments = ReadDepartmentEntries(query);
        } catch (const std::exception&) {
        }
        if (departments.isEmpty()) {
            m_findings.notes << QStringLiteral("Veritabanında henüz yazarkasa departmanı yok; departman adları "
                                               "kurulumda, eşleşmeden sonra denetlenecek.");
            return;
        }
        m_findings.notes << QStringLiteral("Departman adları veritabanındaki son alınan %1 departmana göre "
                                           "denetlendi.")
                                .arg(departments.size());
        for (int category = 0; category < SetupAnswers::CategoryCount; ++category) {
            const QString& name = m_answers.departments[category];
            // An empty name is not checked against the departments.
            if (name.isEmpty())
                continue;
            // Each wrong name becomes a problem on the line of its own category key.
            if (const std::optional<QString> problem = DepartmentNameProblem(departments, CategoryKeys[category], name))
                m_findings.problems.append({m_reading.LineOf(DepartmentsSection, CategoryKeys[category]), *problem});
        }
    }

private:
    const SetupAnswersReading& m_reading;
    const SetupAnswers& m_answers;
    DatabaseConnection& m_connection;
    DatabaseFindings& m_findings;
};

} // namespace

DatabaseFindings CheckAgainstDatabase(const SetupAnswersReading& reading, const SetupEnvironment& environment)
{
    DatabaseFindings findings;
    const SetupAnswers& answers = reading.answers;
    // A nonzero line means the connection section is in the file, so having no connection means it
    // was rejected while reading.
    if (!answers.connection && reading.LineOf(ConnectionSection))
        return findings; // the section is faulty: there is nothing to connect with
    // A manual choice has no password stored to fall back on, so without one in the file the
    // database cannot be signed into.
    if (answers.connection && answers.connection->kind == SetupKind::Manual &&
        answers.connection->manualValues.password.isEmpty()) {
        findings.notes << QStringLiteral("SQL Server şifresi bilinmediğinden veritabanı denetlenmedi.");
        return findings;
    }
    const ConnectionValues values =
        answers.connection ? ValuesToConnect(*answers.connection, environment.stored, environment.computerName)
                           : ConnectionValues{environment.stored.server, environment.stored.database,
                                              environment.stored.user, environment.stored.password};
    // With no server, in either the answers or the stored settings, there is nothing to connect to
    // and no note is added.
    if (values.server.isEmpty())
        return findings;
    // The check uses its own named connection rather than the program's database store.
    DatabaseConnection connection(QStringLiteral("SetupAnswersCheck"));
    if (const std::optional<QString> error = ConnectionError(connection, values)) {
        findings.notes << QStringLiteral("Veritabanına bağlanılamadı (%1 / %2): %3. Yönetici girişi, yazarkasa ve "
                                         "departman adları denetlenmedi.")
                              .arg(values.server, values.database, *error);
        return findings;
    }
    Checker checker(reading, connection, findings);
    // CheckLogin and CheckDepartments catch the database errors of their own queries, as
    // CheckRegister does for its open and locate, so a failure there does not skip the following
    // check.
    checker.CheckLogin();
    checker.CheckRegister(environment.stored);
    checker.CheckDepartments();
    return findings;
}
