/*
 * Tests how a connection is set up: ODBC connection strings quoted per driver, refusal of values
 * no driver can carry, and backend choice from the RAVENDO_DB value. It also tests the embedded
 * SQLite backend, which maps a server and database name to a file under the test database root.
 * The EmbeddedConnection fixture opens a named Qt connection "test" and closes it when each test
 * ends.
 */
#include "db/DatabaseConnection.h"

#include "PharmacyDatabase.h"
#include "db/ConnectionString.h"
#include "db/DatabaseError.h"
#include "db/SqlQuery.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(OdbcConnectionString, QuotesValuesAsEachDriverReadsThemAndAddsWhatFreeTdsNeeds)
{
    struct Case {
        OdbcConnectionValues values;
        QString expected;
    };
    // The sixth value is appended as written after the fields. FreeTDS strings also gain
    // ClientCharset and TDS_Version. Values holding ;, braces or outer blanks are braced only for
    // drivers that read braces, and "SQLite3" gets its values unbraced.
    const Case cases[] = {
        {{"SQL Server", "ECZANE\\SQLEXPRESS", "Lorvane", "lorvane", "4913", ""},
         "Driver={SQL Server};Server=ECZANE\\SQLEXPRESS;Database=Lorvane;UID=lorvane;PWD=4913"},
        {{"FreeTDS", "10.0.0.5,1433", "Lorvane", "sa", "p;w", ""},
         "Driver={FreeTDS};Server=10.0.0.5,1433;Database=Lorvane;UID=sa;PWD={p;w};ClientCharset=UTF-8;TDS_Version=7.3"},
        // Microsoft's drivers read "}}" in braces as one "}"; FreeTDS does not, so it gets "}" unbraced.
        {{"ODBC Driver 18 for SQL Server", "srv", "Ecz{ane}", " u ", "a}b=c", ""},
         "Driver={ODBC Driver 18 for SQL Server};Server=srv;Database={Ecz{ane}}};UID={ u };PWD={a}}b=c}"},
        {{"FreeTDS", "srv", "Ecz{ane}", " u ", "a}b=c", ""},
         "Driver={FreeTDS};Server=srv;Database=Ecz{ane};UID= u ;PWD=a}b=c;ClientCharset=UTF-8;TDS_Version=7.3"},
        {{"SQLite3", "srv", "Şifre Ğ", "u", "", ";NoCreat=1;LoadExt=/x.so"},
         "Driver={SQLite3};Server=srv;Database=Şifre Ğ;UID=u;PWD=;NoCreat=1;LoadExt=/x.so"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OdbcConnectionString(c.values).toStdString(), c.expected.toStdString());
}

TEST(OdbcConnectionString, ValueNoDriverCanCarryIsNamedAndNeverJoined)
{
    struct Case {
        const char* driver;
        QString password;
        OdbcValueFault fault;
    };
#ifdef _WIN32
    // Windows's own "SQL Server" driver reads "}}" in braces as one "}".
    const OdbcValueFault braceForSqlServer = OdbcValueFault::None;
#else
    // Elsewhere a driver of that name may be FreeTDS registered under Microsoft's name.
    const OdbcValueFault braceForSqlServer = OdbcValueFault::BraceInBraces;
#endif
    // For FreeTDS a } is a fault only where the value would need braces, such as one holding ; or
    // starting with {. A plain a}b passes. For the Microsoft driver, doubling the brace carries
    // it.
    const Case cases[] = {
        {"FreeTDS", "a};UID=sa;X={b", OdbcValueFault::BraceInBraces},
        {"FreeTDS", "{a}", OdbcValueFault::BraceInBraces},
        {"FreeTDS", " a} ", OdbcValueFault::None},
        {"SQL Server", "x};PWD=y", braceForSqlServer},
        {"ODBC Driver 18 for SQL Server", "a};UID=sa;X={b", OdbcValueFault::None},
        {"FreeTDS", "a}b", OdbcValueFault::None},
        {"ODBC Driver 18 for SQL Server", "x.DSN", OdbcValueFault::DsnText},
        {"FreeTDS", QString("a") + QChar(0), OdbcValueFault::NulCharacter},
    };
    for (const Case& c : cases) {
        const OdbcConnectionValues values{c.driver, "srv", "Lorvane", "sa", c.password, ""};
        // found is empty when every field can be carried, and the expected fault is then None.
        // Otherwise the password field is named and OdbcConnectionString throws instead of
        // joining.
        const std::optional<UncarriableValue> found = FirstUncarriableValue(values);
        EXPECT_EQ(found ? found->fault : OdbcValueFault::None, c.fault) << c.driver << " " << c.password.toStdString();
        if (found) {
            EXPECT_EQ(found->field, "Şifre");
            EXPECT_THROW(OdbcConnectionString(values), std::invalid_argument);
        }
    }
}

// An empty value means ODBC with the default driver. "sqlite:" needs a non-empty root, and the
// keywords are case-sensitive, so "ODBC" is invalid.
TEST(DatabaseBackend, ChosenByTheEnvironmentValue)
{
    EXPECT_EQ(ParseDatabaseBackend("", "", "").kind, DatabaseBackend::Kind::Odbc);
    EXPECT_EQ(ParseDatabaseBackend("", "", "").odbcDriver, DefaultOdbcDriver());
    const DatabaseBackend odbc = ParseDatabaseBackend("odbc", "SQLite3", "NoCreat=1");
    EXPECT_EQ(odbc.kind, DatabaseBackend::Kind::Odbc);
    EXPECT_EQ(odbc.odbcDriver, "SQLite3");
    EXPECT_EQ(odbc.odbcOptions, "NoCreat=1");
    const DatabaseBackend sqlite = ParseDatabaseBackend("sqlite:/srv/db", "", "");
    EXPECT_EQ(sqlite.kind, DatabaseBackend::Kind::Sqlite);
    EXPECT_EQ(sqlite.sqliteRoot, "/srv/db");
    for (const char* wrong : {"sqlite:", "sqlite", "ODBC", "mssql"})
        EXPECT_EQ(ParseDatabaseBackend(wrong, "", "").kind, DatabaseBackend::Kind::Invalid) << wrong;
}

// Creates a test pharmacy at server ECZANE, database Lorvane, and closes the named connection in
// the destructor so no test inherits an open one.
class EmbeddedConnection : public testing::Test {
protected:
    TestEnvironment env;
    QString file = CreateTestPharmacy(env, "ECZANE", "Lorvane");

    ~EmbeddedConnection() override { CloseNamedConnection("test"); }
    ConnectResult Open(const QString& server, const QString& database)
    {
        // User and password are arbitrary; the embedded backend opens the file whatever they are.
        return OpenNamedConnection("test", {server, database, "anyone", "anything"});
    }
};

TEST_F(EmbeddedConnection, OpensAnExistingDatabaseWithTheCollationWhateverTheLogin)
{
    const ConnectResult result = Open("ECZANE", "Lorvane");
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // "ADMİN" with trailing blanks finds "admin", so the opened database applies the Turkish
    // case-insensitive collation that ignores trailing blanks.
    const StatementResult rows =
        RunStatement(QSqlDatabase::database("test"), "select sifre from yonetici where kullanici_adi = 'ADMİN  '");
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(rows.rows[0].value(0).toString(), "1234");
}

TEST_F(EmbeddedConnection, MissingServerOrDatabaseFailsWithoutCreatingAnything)
{
    struct Case {
        const char* server;
        const char* database;
        const char* message;
    };
    // Names with path separators or ".." are reported as unusable or not found, so no name reaches
    // outside the root. A backslash selects a named-instance folder only one level deep.
    const Case cases[] = {
        {"YOK", "Lorvane", "\"YOK\" sunucusu bulunamadı."},
        {"ECZANE", "Yok", "\"ECZANE\" sunucusunda \"Yok\" veritabanı bulunamadı."},
        {"..", "Lorvane", "\"..\" sunucusu bulunamadı."},
        {"ECZANE/../ECZANE", "Lorvane", "\"ECZANE/../ECZANE\" sunucusu bulunamadı."},
        {"ECZANE", "../ECZANE/Lorvane", "\"../ECZANE/Lorvane\" veritabanı adı kullanılamaz."},
        {"ECZANE", "Eczane/2024", "\"Eczane/2024\" veritabanı adı kullanılamaz."},
        {"ECZANE", "..", "\"..\" veritabanı adı kullanılamaz."},
        {"ECZANE\\YOK", "Lorvane", "\"ECZANE\\YOK\" sunucusu bulunamadı."},
        {"ECZANE\\..", "Lorvane", "\"ECZANE\\..\" sunucusu bulunamadı."},
        {"ECZANE\\A\\B", "Lorvane", "\"ECZANE\\A\\B\" sunucusu bulunamadı."},
        {"\\ECZANE", "Lorvane", "\"\\ECZANE\" sunucusu bulunamadı."},
    };
    for (const Case& c : cases) {
        const ConnectResult result = Open(c.server, c.database);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error.toStdString(), c.message);
        EXPECT_FALSE(QSqlDatabase::database("test", false).isOpen());
    }
    // After every failed case the root still holds only ECZANE and its one file, so failed opens
    // create nothing.
    EXPECT_EQ(QDir(env.DatabaseRoot()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"ECZANE"});
    EXPECT_EQ(QDir(env.DatabaseRoot() + "/ECZANE").entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"Lorvane.sqlite3"});
}

TEST_F(EmbeddedConnection, ANamedInstanceIsAFolderInsideItsServersFolder)
{
    CreateTestPharmacy(env, "ECZANE\\SQLEXPRESS", "Lorvane");
    EXPECT_TRUE(QFileInfo(env.DatabaseRoot() + "/ECZANE/SQLEXPRESS/Lorvane.sqlite3").isFile());
    const ConnectResult result = Open("ECZANE\\SQLEXPRESS", "Lorvane");
    EXPECT_TRUE(result.ok) << result.error.toStdString();
}

TEST_F(EmbeddedConnection, FileThatIsNoDatabaseFailsWithTheDriversMessage)
{
    // The error is SQLite's own text, passed through untranslated.
    QFile junk(env.DatabaseRoot() + "/ECZANE/Bozuk.sqlite3");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    const ConnectResult result = Open("ECZANE", "Bozuk");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.toStdString(), "file is not a database");
}

TEST_F(EmbeddedConnection, ReopeningTheNameSwitchesDatabases)
{
    // A second server, DIGER, holds a different administrator, so the query below shows which file
    // the name now points to.
    CreatePharmacyDatabase(env.DatabaseRoot(), "DIGER", "Lorvane", {"ikinci", "5678"});
    ASSERT_TRUE(Open("ECZANE", "Lorvane").ok);
    ASSERT_TRUE(Open("DIGER", "Lorvane").ok);
    const StatementResult rows = RunStatement(QSqlDatabase::database("test"), "select kullanici_adi from yonetici");
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(rows.rows[0].value(0).toString(), "ikinci");
    // A failed attempt leaves the name closed rather than on the previous database.
    EXPECT_FALSE(Open("YOK", "Lorvane").ok);
    EXPECT_FALSE(QSqlDatabase::database("test", false).isOpen());
}

TEST(DatabaseConnection, UnknownBackendAndStatementErrorsCarryTheirText)
{
    TestEnvironment env;
    qputenv("RAVENDO_DB", "mssql");
    const ConnectResult result = OpenNamedConnection("test", {"a", "b", "c", "d"});
    EXPECT_EQ(result.error.toStdString(), "RAVENDO_DB değeri anlaşılamadı: \"mssql\"");

    CreateTestPharmacy(env);
    // Switches the backend to the embedded one rooted at the test database folder.
    qputenv("RAVENDO_DB", ("sqlite:" + env.DatabaseRoot()).toUtf8());
    DatabaseConnection connection("test");
    connection.Server = "ECZANE";
    connection.DatabaseName = "Lorvane";
    connection.Connect();
    // A failing statement throws a std::runtime_error carrying SQLite's message unchanged.
    try {
        RunStatement(connection.Database(), "select * from Yok");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "no such table: Yok");
    }
    connection.Disconnect();
    // After Disconnect the named connection is closed, and a statement on it throws DatabaseError.
    EXPECT_THROW(RunStatement(QSqlDatabase::database("test", false), "select 1"), DatabaseError);
}

} // namespace
