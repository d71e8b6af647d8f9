#pragma once

#include "app/RunContext.h"
#include "db/DatabaseStore.h"
#include "support/GuiDriver.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"
#include "ui/SetupWizard.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The wizard as start-up leaves it: a new embedded pharmacy database of a main computer, connected and
// prepared, the wizard window shown on page 1, and the dialogs answered by a script.
class WizardFixture : public testing::Test {
protected:
    void SetUp() override
    {
        CreateTestPharmacy(env);
        data = std::make_unique<TestRunObjects>(env);
        wizard = new SetupWizard(*TheDatabaseStore);
        ASSERT_TRUE(data->ConnectAndPrepare());
        wizard->show();
    }
    void TearDown() override
    {
        delete wizard.data();
        data.reset();
    }

    void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
    RegisterList& Registers() { return TheDatabaseStore->Registers; }

    // A control of the wizard by its name; the page that holds it must have been shown.
    template <typename T = QWidget>
    T* Control(const char* name)
    {
        return Child<T>(wizard, name);
    }
    // Goes to `page` directly, past the navigation (page 2 on the way: it arms the navigation buttons).
    void ShowPage(int page)
    {
        wizard->SetCurrentPage(2);
        wizard->SetCurrentPage(page);
    }

    // Runs `sql` on the pharmacy database directly, past the program.
    void Sql(const QString& sql)
    {
        QSqlQuery query(TheDatabaseStore->Connection.Database());
        ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
    }
    // Adds registers with the given serial numbers and reopens the list.
    void AddRegisters(const QStringList& serials)
    {
        for (const QString& serial : serials)
            Sql(QStringLiteral("insert into Incenico (SeriNo, Durumu, TumBil) values ('%1', 'Aktif', '1')")
                    .arg(serial));
        Registers().Open();
    }

    TestEnvironment env;
    ScriptedDialogs dialogs;
    std::unique_ptr<TestRunObjects> data;
    QPointer<SetupWizard> wizard;
};
