#pragma once

#include "app/RunContext.h"
#include "db/DatabaseStore.h"
#include "support/TestEnvironment.h"

#include <QString>

// A new embedded pharmacy database (host tables `yonetici` with the administrator "admin" / "1234",
// and `its`) on server `server` of the test's database folder, and the stored settings of a main
// computer pointing at it (Tur "1", AnaMak, Data_Name). Returns the database file.
QString CreateTestPharmacy(const TestEnvironment& env, const QString& server = QStringLiteral("ECZANE"),
                           const QString& database = QStringLiteral("Lorvane"));

// The database store and the run context as start-up leaves them, for tests of code that works on
// them: the run context's application folder lies inside the test's folder, its stored settings loaded.
class TestRunObjects {
public:
    explicit TestRunObjects(const TestEnvironment& env);
    TestRunObjects(const TestRunObjects&) = delete;
    TestRunObjects& operator=(const TestRunObjects&) = delete;

    // Connects with the stored settings, then prepares the database; false when the connection fails.
    bool ConnectAndPrepare();

    DatabaseStore databaseStore;
    RunContext runContext;
};
