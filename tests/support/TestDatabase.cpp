/*
 * Builds the embedded pharmacy database for a test and writes settings that point at it. It also
 * sets up the global TheDatabaseStore and TheRunContext that code under test reaches. Construct
 * TestRunObjects before calling ConnectAndPrepare. Its destructor deletes both objects and nulls
 * the globals.
 */
#include "support/TestDatabase.h"

#include "PharmacyDatabase.h"
#include "app/RunContext.h"
#include "db/DatabaseStore.h"

#include <QDir>

QString CreateTestPharmacy(const TestEnvironment& env, const QString& server, const QString& database)
{
    const QString file = CreatePharmacyDatabase(env.DatabaseRoot(), server, database);
    // StoreSettings takes const char* pairs, so the names are turned into UTF-8 arrays first, and
    // those arrays outlive the call that reads their constData().
    const QByteArray serverText = server.toUtf8();
    const QByteArray databaseText = database.toUtf8();
    env.StoreSettings({{"Tur", "1"}, {"AnaMak", serverText.constData()}, {"Data_Name", databaseText.constData()}});
    return file;
}

TestRunObjects::TestRunObjects(const TestEnvironment& env)
{
    TheDatabaseStore = new DatabaseStore();
    TheRunContext = new RunContext();
    const QString appFolder = QDir(env.Root()).filePath(QStringLiteral("app"));
    QDir().mkpath(appFolder);
    TheRunContext->AppFolder = appFolder + QLatin1Char('/');
    TheRunContext->LoadSettings();
}

TestRunObjects::~TestRunObjects()
{
    // The context is deleted before the store, the reverse of their creation, and each global is
    // nulled so nothing later reaches a deleted object.
    delete TheRunContext;
    TheRunContext = nullptr;
    delete TheDatabaseStore;
    TheDatabaseStore = nullptr;
}

bool TestRunObjects::ConnectAndPrepare()
{
    // A failed connection returns false at once and PrepareDatabase is not run.
    if (!TheRunContext->ConnectDatabase())
        return false;
    TheRunContext->PrepareDatabase();
    return true;
}
