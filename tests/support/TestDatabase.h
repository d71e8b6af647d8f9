#pragma once

#include "support/TestEnvironment.h"

#include <QString>

// A new embedded pharmacy database (host tables `yonetici` with the administrator "admin" / "1234",
// and `its`) on server `server` of the test's database folder, and the stored settings of a main
// computer pointing at it (Tur "1", AnaMak, Data_Name). Returns the database file.
QString CreateTestPharmacy(const TestEnvironment& env, const QString& server = QStringLiteral("ECZANE"),
                           const QString& database = QStringLiteral("Lorvane"));

// The database store and the run context as start-up leaves them, for tests of code that works on the
// database: creates TheDatabaseStore and TheRunContext (application folder inside the test's folder) and loads the
// stored settings. Deletes both when destroyed.
class TestRunObjects {
public:
    explicit TestRunObjects(const TestEnvironment& env);
    ~TestRunObjects();
    TestRunObjects(const TestRunObjects&) = delete;
    TestRunObjects& operator=(const TestRunObjects&) = delete;

    // ConnectDatabase with the stored settings, then PrepareDatabase; false when the connection fails.
    bool ConnectAndPrepare();
};
