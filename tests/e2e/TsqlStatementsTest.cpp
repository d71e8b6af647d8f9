// Every statement that goes to SQL Server during a whole set-up is T-SQL. The set-up runs through the
// real FreeTDS ODBC driver against a stand-in SQL Server on loopback, which records each SQL batch
// and remote procedure call as it arrives; sqlfluff's T-SQL grammar then parses what was recorded.
#include "db/SqliteCollation.h"
#include "e2e/StandIns.h"
#include "e2e/WholeSetUp.h"
#include "register/Connector.h"
#include "support/QtPrinting.h"
#include "support/SqlServerStandIn.h"
#include "support/TdsResponder.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"
#include "support/TsqlGrammar.h"
#include "ui/MessageDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <gmock/gmock.h>
#include <iostream>
#include <sqlite3.h>

namespace {

// A statement that SQL Server takes but sqlfluff's T-SQL grammar does not know: the test lists it with
// the reason and parses, in its place, the equivalent form that the grammar knows.
struct GrammarShortfall {
    QRegularExpression statement;
    const char* reason;
    QString (*equivalent)(const QString& statement);
};

const GrammarShortfall Shortfalls[] = {
    // FreeTDS answers the ODBC driver manager's SQLGetTypeInfo (which Qt calls when it connects) with
    // a batch that names the procedure alone.
    {QRegularExpression(QStringLiteral("^sp_\\w+( [^;]*)?$")),
     "a procedure call without EXECUTE: Microsoft's \"EXECUTE (Transact-SQL)\" says that the keyword may be "
     "left out when the call is the first statement of a batch, as here",
     [](const QString& statement) {
         return QStringLiteral("EXECUTE ") + statement;
     }},
};

const GrammarShortfall* ShortfallOf(const QString& statement)
{
    for (const GrammarShortfall& shortfall : Shortfalls)
        if (shortfall.statement.match(statement).hasMatch())
            return &shortfall;
    return nullptr;
}

// One text sent to SQL Server, as sqlfluff is to parse it, and where it came from.
struct CheckedText {
    QString text;
    QString origin; // e.g. "batch" or "sp_prepexec, its parameters' declarations"
};

std::string Describe(const CheckedText& checked)
{
    return (checked.origin + ":\n" + checked.text).toStdString();
}

// The distinct texts that the requests carry: each batch and each statement of a call, and each
// call's declarations of its statement's parameters (in the form of a DECLARE, whose list of
// variables they follow).
QList<CheckedText> TextsOf(const QList<SqlServerRequest>& requests)
{
    QList<CheckedText> texts;
    const auto add = [&texts](const QString& text, const QString& origin) {
        if (!text.isEmpty() && std::none_of(texts.begin(), texts.end(), [&](auto& t) { return t.text == text; }))
            texts.append({text, origin});
    };
    for (const SqlServerRequest& request : requests) {
        const QString origin = request.procedure.isEmpty() ? QStringLiteral("batch") : request.procedure;
        add(request.statement, origin);
        if (!request.parameterDeclarations.isEmpty())
            add(QStringLiteral("DECLARE ") + request.parameterDeclarations,
                origin + QStringLiteral(", its parameters' declarations"));
    }
    return texts;
}

// Every part of the set-up reached the server, and in SQL Server's own way; no call hides a statement.
void ExpectEveryPartSentTheSqlServerWay(const QList<SqlServerRequest>& requests)
{
    const auto sent = [&requests](const QString& start) {
        return std::any_of(requests.begin(), requests.end(),
                           [&start](const SqlServerRequest& request) { return request.statement.startsWith(start); });
    };
    for (const char* start :
         {"CREATE TABLE [Incenico] (", "ALTER TABLE Incenico ADD KIS6 INT", "CREATE TABLE [IncenicoKSM] (",
          "select * from Incenico", "select * from yonetici where", "insert into Incenico (",
          "delete from Incenico where SeriNo = @P1 COLLATE Turkish_BIN2", "select * from IncenicoKSM order by id",
          "update Incenico set KIS1=@P1,", "update its set satturodeme=1,PerTur=0"})
        EXPECT_TRUE(sent(start)) << "nothing sent that begins with " << start;
    // The one kind of call without a statement of its own ends a prepared statement.
    for (const SqlServerRequest& request : requests)
        EXPECT_TRUE(!request.statement.isEmpty() || request.procedure == "sp_unprepare")
            << "a call whose statement the check cannot see: " << request.procedure.toStdString();
}

// What the user typed travels as the values of parameters, never inside a statement.
void ExpectTypedValuesOnlyBound(const QList<SqlServerRequest>& requests)
{
    for (const QString typed : {"admin", "1234", "AV0123456789"}) {
        const auto bound = [&typed](const SqlServerRequest& request) {
            return std::any_of(request.parameters.begin(), request.parameters.end(),
                               [&typed](const tds::Parameter& parameter) { return parameter.value == typed; });
        };
        EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), bound)) << typed.toStdString() << " was not bound";
        for (const SqlServerRequest& request : requests)
            EXPECT_FALSE(request.statement.contains(typed)) << request.statement.toStdString();
    }
}

// Parses every text in one run of the grammar: a text that does not parse fails, unless it is a listed
// shortfall of the grammar, whose equivalent form must parse then.
void ExpectEveryTextParsesAsTsql(const QList<CheckedText>& texts)
{
    QStringList toParse;
    for (const CheckedText& checked : texts)
        toParse << checked.text;
    for (const CheckedText& checked : texts)
        if (const GrammarShortfall* shortfall = ShortfallOf(checked.text))
            toParse << shortfall->equivalent(checked.text);
    const QList<QStringList> unparsed = UnparsedTsql(toParse);

    int listed = 0;
    for (int i = 0; i < texts.size(); ++i) {
        const CheckedText& checked = texts[i];
        const GrammarShortfall* shortfall = ShortfallOf(checked.text);
        if (!shortfall) {
            EXPECT_EQ(unparsed[i], QStringList{}) << "not T-SQL, sent as " << Describe(checked);
            continue;
        }
        const int equivalent = int(texts.size()) + listed++;
        EXPECT_FALSE(unparsed[i].isEmpty())
            << "the grammar parses it now; take it off the list of shortfalls: " << Describe(checked);
        EXPECT_EQ(unparsed[equivalent], QStringList{}) << "not T-SQL either: " << toParse[equivalent].toStdString();
        std::cout << "Listed, not parsed by the grammar: " << Describe(checked) << "\n  because it is "
                  << shortfall->reason << "; parsed instead: " << toParse[equivalent].toStdString() << "\n";
    }
    std::cout << texts.size() << " distinct texts sent to SQL Server, " << listed << " of them listed\n";
}

// The pharmacy database as an older version of the program left it: Incenico without KIS6, and a row.
void AddOldRegisterTable(const QString& file)
{
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &database), SQLITE_OK);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> close(database, &sqlite3_close);
    ASSERT_TRUE(RegisterTurkishCollation(database));
    ASSERT_EQ(sqlite3_exec(database,
                           "CREATE TABLE [Incenico] ([SeriNo] [varchar] (100) COLLATE Turkish_CI_AS NULL ,"
                           "[Durumu] [varchar] (10) COLLATE Turkish_CI_AS NULL ,"
                           "[TumBil] [varchar] (1) COLLATE Turkish_CI_AS NULL ,"
                           "[KIS1] [int],[KIS2] [int],[KIS3] [int],[KIS4] [int],[KIS5] [int]);"
                           "insert into Incenico (SeriNo, Durumu, TumBil, KIS1) values ('AB123', 'Aktif', '1', 4)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
}

// The rows of a query on the database file, NULL spelled out.
QList<QStringList> FileRows(const QString& file, const char* query)
{
    sqlite3* database = nullptr;
    sqlite3_open(file.toUtf8().constData(), &database);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> close(database, &sqlite3_close);
    RegisterTurkishCollation(database);
    QList<QStringList> rows;
    const auto collect = [](void* into, int count, char** values, char**) {
        QStringList row;
        for (int i = 0; i < count; ++i)
            row << (values[i] ? QString::fromUtf8(values[i]) : QStringLiteral("NULL"));
        static_cast<QList<QStringList>*>(into)->append(row);
        return 0;
    };
    EXPECT_EQ(sqlite3_exec(database, query, collect, &rows, nullptr), SQLITE_OK) << query;
    return rows;
}

class TsqlStatements : public testing::Test {
protected:
    void SetUp() override
    {
        AddOldRegisterTable(pharmacy);
        UseFreeTdsOn(env, server.Port());
        env.StoreSettings({{"AnaMak", "127.0.0.1"}});
        QDir().mkpath(appFolder + "Data"); // the main computer
        InstallStandIns(env.ConnectorFolder(), {"KestroCon.exe", "Holvar.exe", "Brenvo.exe"});
        InstallMessageDialog();
    }
    void TearDown() override { KillConnector(); }

    // The requests of this process: the connector's stand-in sends its own.
    QList<SqlServerRequest> ProgramRequests() const
    {
        QList<SqlServerRequest> requests = server.Requests();
        requests.removeIf([](const SqlServerRequest& request) {
            return request.clientProcess != quint32(QCoreApplication::applicationPid());
        });
        return requests;
    }

    TestEnvironment env;
    ScopedEnvironment idle{"KESTROCON_IDLE_MS", "10000"};
    const QString pharmacy = CreateTestPharmacy(env);
    SqlServerStandIn server{pharmacy};
    const QString appFolder = env.Root() + "/app/";
};

TEST_F(TsqlStatements, EveryStatementOfAWholeSetUpParsesAsTsql)
{
    RegisterSimulator simulator({"--departments", "İLAÇ:10,KATKI PAYI:10,İTRİYAT:20,GIDA TAKVİYESİ:1"});
    ASSERT_TRUE(simulator.Running());
    {
        WholeSetUp setUp(appFolder, env.ConnectorFolder());
        ASSERT_EQ(setUp.Run(simulator.Address()), 0);
        ASSERT_TRUE(setUp.unlocked) << "the departments came through the stand-in server";
        ASSERT_EQ(setUp.pageAfterSwitchOver, 12);
    }
    EXPECT_THAT(server.Faults(), testing::IsEmpty());
    // It went through on the stand-in: the old table gained KIS6, one register was deleted, the mapping
    // was stored and the pharmacy system switched over.
    EXPECT_EQ(
        FileRows(pharmacy, "select SeriNo, KIS1, KIS6 from Incenico order by SeriNo"),
        (QList<QStringList>{{"AB123", "4", "NULL"}, {"AV0000000001", "NULL", "NULL"}, {"AV0123456789", "1", "3"}}));
    EXPECT_EQ(FileRows(pharmacy, "select count(*) from its where not (satturodeme = 1 and PerTur = 0)"),
              QList<QStringList>{{"0"}});

    const QList<SqlServerRequest> requests = ProgramRequests();
    ExpectEveryPartSentTheSqlServerWay(requests);
    ExpectTypedValuesOnlyBound(requests);
    ExpectEveryTextParsesAsTsql(TextsOf(requests));
}

// The check is not empty: what SQL Server refuses, the grammar refuses too, each statement on its own.
TEST(TsqlGrammar, RefusesWhatIsNotTsqlStatementByStatement)
{
    const QList<QStringList> unparsed = UnparsedTsql({
        "select * from Incenico limit 5",                  // SQLite's way of limiting rows; T-SQL says "top 5"
        "select top 5 * from Incenico",                    // parsed on its own, whatever the statement before
        "select * from yonetici where (kullanici_adi= ?)", // ODBC's parameter marker, which drivers replace
    });
    ASSERT_EQ(unparsed.size(), 3);
    EXPECT_EQ(unparsed[0], QStringList{"unparsable: numeric_literal '5'"});
    EXPECT_EQ(unparsed[1], QStringList{});
    EXPECT_TRUE(unparsed[2].join(' ').contains("unlexable '?'")) << unparsed[2].join('\n').toStdString();
}

} // namespace
