#include "support/TestDatabase.h"

#include "PharmacyDatabase.h"

#include <QDir>

namespace {

// The application folder of a run in the test's folder, created, with a trailing separator.
QString AppFolderIn(const TestEnvironment& env)
{
    const QString appFolder = QDir(env.Root()).filePath(QStringLiteral("app"));
    QDir().mkpath(appFolder);
    return appFolder + QLatin1Char('/');
}

} // namespace

QString CreateTestPharmacy(const TestEnvironment& env, const QString& server, const QString& database)
{
    const QString file = CreatePharmacyDatabase(env.DatabaseRoot(), server, database);
    const QByteArray serverText = server.toUtf8();
    const QByteArray databaseText = database.toUtf8();
    env.StoreSettings({{"Tur", "1"}, {"AnaMak", serverText.constData()}, {"Data_Name", databaseText.constData()}});
    return file;
}

TestRunObjects::TestRunObjects(const TestEnvironment& env) : runContext(AppFolderIn(env))
{
    runContext.LoadSettings();
}

bool TestRunObjects::ConnectAndPrepare()
{
    if (!databaseStore.Connect(runContext.Settings.Values()))
        return false;
    databaseStore.Prepare();
    return true;
}
