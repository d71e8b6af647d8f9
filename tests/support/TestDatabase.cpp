#include "support/TestDatabase.h"

#include "PharmacyDatabase.h"
#include "app/NortalisUnit.h"
#include "db/DBFormUnit.h"

#include <QDir>

QString CreateTestPharmacy(const TestEnvironment& env, const QString& server, const QString& database)
{
    const QString file = CreatePharmacyDatabase(env.DatabaseRoot(), server, database);
    const QByteArray serverText = server.toUtf8();
    const QByteArray databaseText = database.toUtf8();
    env.StoreSettings({{"Tur", "1"}, {"AnaMak", serverText.constData()}, {"Data_Name", databaseText.constData()}});
    return file;
}

TestDataModule::TestDataModule(const TestEnvironment& env)
{
    DBForm = new TDBForm();
    Vessa = new TVessa();
    const QString appFolder = QDir(env.Root()).filePath(QStringLiteral("app"));
    QDir().mkpath(appFolder);
    Vessa->AppFolder = appFolder + QLatin1Char('/');
    Vessa->LoadSettings();
}

TestDataModule::~TestDataModule()
{
    delete Vessa;
    Vessa = nullptr;
    delete DBForm;
    DBForm = nullptr;
}

bool TestDataModule::ConnectAndPrepare()
{
    if (!Vessa->ConnectDatabase())
        return false;
    Vessa->PrepareDatabase();
    return true;
}
