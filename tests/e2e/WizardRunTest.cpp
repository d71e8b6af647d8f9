// A whole run as an installer makes it: start-up with the real forms and the real message dialog, the
// administrator login, a register added and confirmed, the register's address, pairing with the
// register simulator through the stand-in connector, the department mapping, the switch-over and "Son".
#include "app/RunContext.h"
#include "app/Startup.h"
#include "db/DatabaseStore.h"
#include "e2e/StandIns.h"
#include "register/Connector.h"
#include "support/GuiDriver.h"
#include "support/QtPrinting.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"
#include "support/Wait.h"
#include "ui/AddRegisterDialog.h"
#include "ui/ApplicationForms.h"
#include "ui/LoginForm.h"
#include "ui/MessageDialog.h"
#include "ui/SetupWizard.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::EndsWith;

// What a message dialog showed: caption, first and second line.
using Shown = QStringList;

class WizardRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        CreateTestPharmacy(env); // stored settings of a main computer
        QDir().mkpath(appFolder + "Data");
        InstallStandIns(env.ConnectorFolder(), {"KestroCon.exe", "Holvar.exe", "Brenvo.exe"});
        InstallMessageDialog();
    }
    void TearDown() override { KillConnector(); }

    void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Answers the next message dialog with `button` (e.g. "yesButton"), recording what it showed.
    void AnswerMessage(const char* button)
    {
        OnWindow(watchers, "MessageDialog", [this, button](QWidget* dialog) {
            auto* form = static_cast<MessageDialog*>(dialog);
            shown.append(Shown{form->windowTitle(), form->firstLine->text(), form->secondLine->text()});
            Click(Child<QPushButton>(form, button));
        });
    }
    // Adds a register through "Ekle" and the add-register dialog, typed as a user would.
    void AddRegister(SetupWizard* wizard, const QString& serial)
    {
        OnWindow(watchers, "AddRegisterDialog", [this, serial](QWidget* dialog) {
            auto* form = static_cast<AddRegisterDialog*>(dialog);
            TypeText(form->serialEdit, serial);
            Click(form->okButton);
        });
        Click(Child(wizard, "addButton")); // returns when the dialog has closed
    }

    // Rows of a query on the pharmacy database, NULL spelled out.
    static QList<QStringList> Rows(const QString& sql)
    {
        QList<QStringList> rows;
        QSqlQuery query(TheDatabaseStore->Connection.Database());
        EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
        while (query.next()) {
            QStringList row;
            for (int column = 0; column < query.record().count(); ++column)
                row << (query.isNull(column) ? QStringLiteral("NULL") : query.value(column).toString());
            rows << row;
        }
        return rows;
    }

    TestEnvironment env;
    ScopedEnvironment idle{"KESTROCON_IDLE_MS", "10000"};
    RunObjects run;
    ApplicationForms forms;
    QObject watchers;
    const QString appFolder = env.Root() + "/app/";
    QList<Shown> shown;
};

TEST_F(WizardRunTest, FromTheLoginToSonWithPairingAndMapping)
{
    RegisterSimulator simulator({"--departments", "İLAÇ:10,KATKI PAYI:10,İTRİYAT:20,GIDA TAKVİYESİ:1"});
    ASSERT_TRUE(simulator.Running());
    const QString connectorFolder = env.ConnectorFolder();

    OnWindow(watchers, "LoginForm", [this](QWidget* window) {
        auto* login = static_cast<LoginForm*>(window);
        TypeText(login->userEdit, "admin");
        TypeText(login->passwordEdit, "1234");
        Click(login->okButton);
    });
    QStringList offered;
    std::vector<std::string> log;
    QStringList memo;
    bool unlocked = false;
    int pageAfterSwitchOver = 0;
    QStringList startedBeforeSon;
    OnWindow(watchers, "SetupWizard", [&](QWidget* window) {
        auto* wizard = static_cast<SetupWizard*>(window);
        // Whatever happens below, the run ends: a failed step must not leave the message loop running.
        const auto end = qScopeGuard([] { QApplication::quit(); });
        const auto control = [wizard](const char* name) {
            return Child(wizard, name);
        };
        QWidget* next = control("nextButton");

        Click(control("acceptRadio"));
        Click(next);
        ASSERT_EQ(wizard->CurrentPage(), 2);
        AddRegister(wizard, "AV0000000001");
        AddRegister(wizard, "AV0123456789"); // the new one is the selected register
        AnswerMessage("yesButton");
        Click(next);
        ASSERT_EQ(wizard->CurrentPage(), 3);
        while (wizard->CurrentPage() < 10)
            Click(next);

        TypeText(control("ipAddressEdit"), simulator.Address());
        AnswerMessage("yesButton");
        Click(next);
        ASSERT_EQ(wizard->CurrentPage(), 11);

        Click(control("startPairingButton")); // returns when the pairing action has ended
        QList<QComboBox*> lists;
        for (const char* name : {"employeeContributionList", "retireeContributionList", "drugPriceDifferenceList",
                                 "drugList", "perfumeryList", "foodSupplementList"})
            lists << Child<QComboBox>(wizard, name);
        unlocked = lists[0]->isEnabled() && lists[5]->isEnabled() && control("saveMappingButton")->isEnabled();
        for (int i = 0; i < lists[0]->count(); ++i)
            offered << lists[0]->itemText(i);
        for (QComboBox* list : lists)
            EXPECT_EQ(list->count(), offered.size()) << list->objectName().toStdString();
        memo = Child<QPlainTextEdit>(wizard, "logView")->toPlainText().split('\n');
        for (const QString& line : memo)
            log.push_back(line.toStdString());

        // "H.K.Payı" rows to KATKI PAYI, "İlaç" rows to İLAÇ, İtriyat, supplements.
        const QList<int> mapping = {1, 1, 0, 0, 2, 3};
        for (int row = 0; row < 6; ++row)
            lists[row]->setCurrentIndex(mapping[row]);
        Click(control("saveMappingButton"));

        Click(next); // the switch-over
        pageAfterSwitchOver = wizard->CurrentPage();
        EXPECT_TRUE(WaitUntil([&] { return !StartedPrograms(connectorFolder).isEmpty(); }));
        startedBeforeSon = StartedPrograms(connectorFolder);
        Click(next); // "Son"
    });

    EXPECT_EQ(RunStartup({}, forms, appFolder, run), 0);

    EXPECT_THAT(shown,
                ElementsAre(Shown{"Sicil No", "AV0123456789 seçili sicil numaralı", "yazarkasaya işlem yapılacaktır."},
                            Shown{"IP ADRES", "Cihazın IP adresi :", simulator.Address() + " onaylıyor musunuz?"}));
    EXPECT_TRUE(unlocked);
    EXPECT_EQ(offered, (QStringList{"İLAÇ - %10", "KATKI PAYI - %10", "İTRİYAT - %20", "GIDA TAKVİYESİ - %1"}));
    EXPECT_THAT(log, testing::Contains(EndsWith(" : Eşleşme başarılı")));
    ASSERT_FALSE(log.empty());
    EXPECT_THAT(log.back(), EndsWith(" : Departmanlar alındı"));
    // The dealer's copy of the log, in the report folder of the program's folder.
    QFile logFile(appFolder + "Rapor/Ravendo2-" + QDate::currentDate().toString("yyyy-MM-dd") + ".log");
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly | QIODevice::Text)) << logFile.fileName().toStdString();
    EXPECT_EQ(QString::fromUtf8(logFile.readAll()).remove(QChar(0xFEFF)).split('\n', Qt::SkipEmptyParts), memo);

    EXPECT_EQ(Rows("select SeriNo, KIS1, KIS2, KIS3, KIS4, KIS5, KIS6 from Incenico order by SeriNo"),
              (QList<QStringList>{{"AV0000000001", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"},
                                  {"AV0123456789", "1", "1", "0", "0", "2", "3"}}));
    EXPECT_EQ(pageAfterSwitchOver, 12);
    EXPECT_EQ(startedBeforeSon, QStringList{"Holvar.exe"});
    EXPECT_EQ(Rows("select count(*) from its where not (satturodeme = 1 and PerTur = 0)"), QList<QStringList>{{"0"}});
    EXPECT_GT(Rows("select count(*) from its").value(0).value(0).toInt(), 0);
    EXPECT_TRUE(WaitUntil([&] { return StartedPrograms(connectorFolder).size() == 2; }));
    EXPECT_EQ(StartedPrograms(connectorFolder), (QStringList{"Holvar.exe", "Brenvo.exe"}));
    EXPECT_TRUE(WaitUntil([this] { return forms.Wizard() == nullptr; })) << "the wizard window has closed";
}

} // namespace
