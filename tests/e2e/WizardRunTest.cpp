// A whole run as an installer makes it: start-up with the real forms and the real message dialog, the
// administrator login, registers added, one deleted and one confirmed, the register's address, pairing
// with the register simulator through the stand-in connector, the department mapping, the switch-over
// and "Son".
#include "db/DatabaseStore.h"
#include "e2e/StandIns.h"
#include "e2e/WholeSetUp.h"
#include "register/Connector.h"
#include "support/QtPrinting.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"
#include "support/Wait.h"
#include "ui/MessageDialog.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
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
    const QString appFolder = env.Root() + "/app/";
    WholeSetUp setUp{appFolder, env.ConnectorFolder()};
};

TEST_F(WizardRunTest, FromTheLoginToSonWithPairingAndMapping)
{
    RegisterSimulator simulator({"--departments", "İLAÇ:10,KATKI PAYI:10,İTRİYAT:20,GIDA TAKVİYESİ:1"});
    ASSERT_TRUE(simulator.Running());
    const QString connectorFolder = env.ConnectorFolder();

    EXPECT_EQ(setUp.Run(simulator.Address()), 0);

    EXPECT_THAT(setUp.shown,
                ElementsAre(Shown{"Sicil No", "AV0123456789 seçili sicil numaralı", "yazarkasaya işlem yapılacaktır."},
                            Shown{"IP ADRES", "Cihazın IP adresi :", simulator.Address() + " onaylıyor musunuz?"}));
    EXPECT_TRUE(setUp.unlocked);
    EXPECT_EQ(setUp.offered, (QStringList{"İLAÇ - %10", "KATKI PAYI - %10", "İTRİYAT - %20", "GIDA TAKVİYESİ - %1"}));
    std::vector<std::string> log;
    for (const QString& line : setUp.logLines)
        log.push_back(line.toStdString());
    EXPECT_THAT(log, testing::Contains(EndsWith(" : Eşleşme başarılı")));
    ASSERT_FALSE(log.empty());
    EXPECT_THAT(log.back(), EndsWith(" : Departmanlar alındı"));
    // The dealer's copy of the log, in the report folder of the program's folder.
    QFile logFile(appFolder + "Rapor/Ravendo2-" + QDate::currentDate().toString("yyyy-MM-dd") + ".log");
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly | QIODevice::Text)) << logFile.fileName().toStdString();
    EXPECT_EQ(QString::fromUtf8(logFile.readAll()).remove(QChar(0xFEFF)).split('\n', Qt::SkipEmptyParts),
              setUp.logLines);

    EXPECT_EQ(Rows("select SeriNo, KIS1, KIS2, KIS3, KIS4, KIS5, KIS6 from Incenico order by SeriNo"),
              (QList<QStringList>{{"AV0000000001", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"},
                                  {"AV0123456789", "1", "1", "0", "0", "2", "3"}}));
    EXPECT_EQ(setUp.pageAfterSwitchOver, 12);
    EXPECT_EQ(setUp.startedBeforeSon, QStringList{"Holvar.exe"});
    EXPECT_EQ(Rows("select count(*) from its where not (satturodeme = 1 and PerTur = 0)"), QList<QStringList>{{"0"}});
    EXPECT_GT(Rows("select count(*) from its").value(0).value(0).toInt(), 0);
    EXPECT_TRUE(WaitUntil([&] { return StartedPrograms(connectorFolder).size() == 2; }));
    EXPECT_EQ(StartedPrograms(connectorFolder), (QStringList{"Holvar.exe", "Brenvo.exe"}));
    EXPECT_TRUE(WaitUntil([this] { return setUp.forms.Wizard() == nullptr; })) << "the wizard window has closed";
}

} // namespace
