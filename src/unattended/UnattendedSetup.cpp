/*
 * Runs the wizard's set-up from complete answers as a fixed chain of member steps. Run keeps a
 * DepartmentMapping on its own stack, points m_mapping at it, and calls each step in turn until
 * one returns something other than Done. Each step reports its lines through SetupReport. Each
 * step turns its failures, caught exceptions among them, into a SetupExit through Failed, which
 * writes the cause and the exit code as the last line. The steps share the run context's settings,
 * the database store and the connector folder. Their order matters: the connection is stored and
 * opened before sign-in, and a register is chosen before pairing and mapping.
 */
#include "unattended/UnattendedSetup.h"

#include "app/ConnectionSettingsStore.h"
#include "app/HostPrograms.h"
#include "app/RunContext.h"
#include "db/AdministratorLogin.h"
#include "db/DatabaseStore.h"
#include "db/DepartmentMapping.h"
#include "db/HostSwitchOver.h"
#include "db/RegisterAddition.h"
#include "platform/computer_name.h"
#include "platform/connector_folder.h"
#include "register/ConnectorFiles.h"
#include "register/GmpConfig.h"
#include "register/PairingAction.h"
#include "unattended/DepartmentNames.h"
#include "unattended/SetupReport.h"

#include <QDir>
#include <exception>

using namespace answer_names;

namespace {

// Turns an exception caught by a step into the text of its failure line, reading what() as UTF-8.
QString ErrorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

// The choice as the settings form shows it, with the server it names.
QString ChoiceText(const ConnectionChoice& choice, const ConnectionValues& values)
{
    // Manual leaves the switch and gets the line after it. For example, Terminal with server S and
    // database D gives "<TerminalKind>, ana makine S / D".
    switch (choice.kind) {
    case SetupKind::MainComputer:
        return QStringLiteral("%1, %2 / %3").arg(MainComputerKind, values.server, values.database);
    case SetupKind::Terminal:
        return QStringLiteral("%1, ana makine %2 / %3").arg(TerminalKind, values.server, values.database);
    case SetupKind::Manual:
        break;
    }
    return QStringLiteral("%1, %2 / %3").arg(ManualKind, values.server, values.database);
}

// Asked afresh at each call; both WriteConfiguration and PairAndDownload use it.
QString ConnectorFolder()
{
    return QString::fromStdString(platform::ConnectorFolder());
}

} // namespace

UnattendedSetup::UnattendedSetup(RunContext& context, DatabaseStore& store, SetupReport& report)
    : m_context(context), m_store(store), m_report(report)
{}

SetupExit UnattendedSetup::Failed(SetupExit exit, const QString& cause)
{
    // The int that Fail returns is dropped, because callers work with the SetupExit itself.
    m_report.Fail(exit, cause);
    return exit;
}

SetupExit UnattendedSetup::Run(const SetupAnswers& answers)
{
    // The mapping follows the register list from the start, as the wizard's does.
    DepartmentMapping mapping(m_store.Registers, m_store.TableQuery);
    // m_mapping points at a local that ends when Run returns, so it is valid only while the steps
    // below run, and no step may be called outside Run.
    m_mapping = &mapping;
    using Step = SetupExit (UnattendedSetup::*)(const SetupAnswers&);
    // Each step relies on effects of earlier ones. For example, ChooseRegister refreshes the
    // mapping before PairAndDownload fills it and MapDepartments saves it.
    const Step steps[] = {&UnattendedSetup::StoreConnectionChoice,
                          &UnattendedSetup::ConnectAndPrepare,
                          &UnattendedSetup::SignIn,
                          &UnattendedSetup::ChooseRegister,
                          &UnattendedSetup::WriteConfiguration,
                          &UnattendedSetup::PairAndDownload,
                          &UnattendedSetup::MapDepartments,
                          &UnattendedSetup::SwitchOver,
                          &UnattendedSetup::StartPointOfSale};
    // The first result other than Done ends the run with that exit. Failed has already written its
    // line, and nothing stored by earlier steps is undone.
    for (const Step step : steps)
        if (const SetupExit exit = (this->*step)(answers); exit != SetupExit::Done)
            return exit;
    m_report.Step(QStringLiteral("Kurulum tamamlandı."));
    return SetupExit::Done;
}

// As "Kaydet" of the connection settings form: the choice is checked, its connection tried, and only
// then stored.
SetupExit UnattendedSetup::StoreConnectionChoice(const SetupAnswers& answers)
{
    // Without connection answers, the settings loaded at start-up stay, and this step succeeds
    // without trying anything.
    if (!answers.connection) {
        m_report.Step(QStringLiteral("Bağlantı ayarları: bu bilgisayarda kayıtlı olanlar kullanılıyor."));
        return SetupExit::Done;
    }
    const ConnectionChoice& choice = *answers.connection;
    const QString computerName = QString::fromStdString(platform::ComputerName());
    // The values tried come from ValuesToConnect. What is written below comes separately from
    // ValuesToStore for the same choice and computer name.
    const ConnectionValues values = ValuesToConnect(choice, *m_context.Settings, computerName);
    // A choice refused before any connection is a BadAnswers exit. trimmed drops the trailing
    // space that "%2 %3" leaves when line2 is empty.
    if (const std::optional<SettingsNotice> refused =
            RefusalBeforeConnecting(choice, *m_context.Settings, computerName))
        return Failed(SetupExit::BadAnswers,
                      QStringLiteral("%1: %2 %3").arg(refused->title, refused->line1, refused->line2).trimmed());
    {
        // The checking connection lives only in this block, so it goes out of scope before the
        // settings are written; ConnectAndPrepare makes the connection the rest of the run uses.
        DatabaseConnection checking(QStringLiteral("UnattendedSetup.checkingConnection"));
        if (const std::optional<QString> error = ConnectionError(checking, values)) {
            const SettingsNotice notice = ConnectionFailed(choice, *error);
            // For a main computer or a terminal, the notice's first line is the cause. A manual
            // choice gets a fixed cause. Either way the choice text and the connection error
            // follow.
            const QString cause =
                choice.kind == SetupKind::Manual ? QStringLiteral("Bağlantı kurulamadı.") : notice.line1;
            return Failed(SetupExit::DatabaseUnreachable,
                          QStringLiteral("%1 (%2): %3").arg(cause, ChoiceText(choice, values), *error));
        }
    }
    // Values are written only after a connection with them worked. The settings are then reloaded,
    // so the next step connects with what was stored.
    try {
        WriteConnectionValues(ValuesToStore(choice, computerName));
        m_context.LoadSettings();
    } catch (const std::exception& error) {
        return Failed(SetupExit::SettingsNotStored,
                      QStringLiteral("Bağlantı ayarları kaydedilemedi: %1").arg(ErrorText(error)));
    }
    m_report.Step(QStringLiteral("Bağlantı ayarları kaydedildi: %1.").arg(ChoiceText(choice, values)));
    return SetupExit::Done;
}

// As start-up after the settings: the stored settings connect, and the integration tables and the
// register list are prepared.
SetupExit UnattendedSetup::ConnectAndPrepare(const SetupAnswers&)
{
    const ConnectionSettings& settings = *m_context.Settings;
    // Read from the settings as loaded, so the line names the stored server and database also when
    // no connection answers were given.
    const QString where = QStringLiteral("%1 / %2").arg(settings.server, settings.database);
    QString error;
    // On failure, ConnectDatabase fills error, which becomes part of the DatabaseUnreachable line.
    if (!m_context.ConnectDatabase(&error))
        return Failed(SetupExit::DatabaseUnreachable,
                      QStringLiteral("Veritabanına bağlanılamadı (%1): %2").arg(where, error));
    m_report.Step(QStringLiteral("Veritabanına bağlanıldı: %1.").arg(where));
    try {
        // Preparation runs only once connected; an exception from it is the DatabaseNotPrepared
        // exit.
        m_context.PrepareDatabase();
    } catch (const std::exception& failure) {
        return Failed(SetupExit::DatabaseNotPrepared,
                      QStringLiteral("Entegrasyon tabloları hazırlanamadı: %1").arg(ErrorText(failure)));
    }
    m_report.Step(QStringLiteral("Entegrasyon tabloları hazır."));
    return SetupExit::Done;
}

// As the login form: there is no way round it.
SetupExit UnattendedSetup::SignIn(const SetupAnswers& answers)
{
    bool signedIn = false;
    try {
        // A missing password is passed as an empty string; the set-up expects every password to be
        // filled in before Run.
        signedIn = SignInAdministrator(m_store.Connection, answers.administrator,
                                       answers.administratorPassword.value_or(QString()));
    } catch (const std::exception& error) {
        return Failed(SetupExit::LoginRefused, QStringLiteral("Yönetici girişi yapılamadı: %1").arg(ErrorText(error)));
    }
    // A false result and an exception both give LoginRefused, with different lines; the refusal
    // line names the user but never the password.
    if (!signedIn)
        return Failed(SetupExit::LoginRefused,
                      QStringLiteral("Yönetici girişi reddedildi: \"%1\" kullanıcısının adı ya da şifresi hatalı.")
                          .arg(answers.administrator));
    m_report.Step(QStringLiteral("Yönetici girişi yapıldı: %1.").arg(answers.administrator));
    return SetupExit::Done;
}

// As page 2: a listed register is chosen, another one added (on the main computer only); then the
// department mapping shows that register's.
SetupExit UnattendedSetup::ChooseRegister(const SetupAnswers& answers)
{
    RegisterList& registers = m_store.Registers;
    const QString& serial = answers.serialNumber;
    try {
        // Three cases: a listed register is simply chosen; an unlisted one fails unless this
        // computer's kind may add registers; otherwise AddRegister adds it, and a refusal it
        // returns is a failure.
        if (registers.Locate(serial)) {
            m_report.Step(QStringLiteral("Yazarkasa seçildi: %1 (listede kayıtlı).").arg(serial));
        } else if (!MayAddRegisters(m_context.Settings->computerKind)) {
            return Failed(SetupExit::RegisterNotChosen,
                          QStringLiteral("Yazarkasa %1 listede yok ve bu bilgisayar ana bilgisayar değil: %2")
                              .arg(serial, NotTheMainComputer().line1));
        } else if (const std::optional<RegisterRefusal> refused = AddRegister(registers, serial)) {
            return Failed(
                SetupExit::RegisterNotChosen,
                QStringLiteral("Yazarkasa %1 eklenemedi: %2 %3").arg(serial, refused->line1, refused->line2).trimmed());
        } else {
            m_report.Step(QStringLiteral("Yazarkasa eklendi: %1.").arg(serial));
        }
        // Reached in both successful cases, so the mapping always follows the chosen or added
        // register before pairing downloads its departments.
        m_mapping->RefreshDepartmentPage();
    } catch (const std::exception& error) {
        return Failed(SetupExit::RegisterNotChosen,
                      QStringLiteral("Yazarkasa listesi kullanılamadı: %1").arg(ErrorText(error)));
    }
    return SetupExit::Done;
}

// As page 10: GMP.XML with the register's address, any running connector program stopped.
SetupExit UnattendedSetup::WriteConfiguration(const SetupAnswers& answers)
{
    const QString folder = ConnectorFolder();
    try {
        // Complete answers carry the address; it is written into the connector folder's
        // configuration.
        WriteGmpConfig(folder, *answers.address);
    } catch (const std::exception& error) {
        return Failed(SetupExit::ConfigurationNotWritten, ErrorText(error));
    }
    // Built only for the report line, with the platform's separators.
    const QString path = QDir::toNativeSeparators(QDir(folder).filePath(QLatin1String(connector_files::GmpConfig)));
    m_report.Step(QStringLiteral("GMP.XML yazıldı: IP adresi %1 (%2).").arg(answers.address->Text(), path));
    return SetupExit::Done;
}

// As "Eşleştirmeyi Başlat": the connector program pairs with the register and downloads its
// departments; on success the mapping takes them.
SetupExit UnattendedSetup::PairAndDownload(const SetupAnswers&)
{
    const QString folder = ConnectorFolder();
    // The context's program folder becomes the connector folder for the rest of the run.
    m_context.AppFolder = folder;
    QString answer; // the connector's last answer, which says why it failed
    // Each connector line is cleaned, with control characters removed and secrets masked, before
    // it is logged and kept. The last one kept is the cause shown when pairing or the download is
    // refused.
    PairingAction pairing([this, &answer](const QString& line) {
        answer = m_report.Cleaned(line);
        m_report.Log(answer);
    });
    m_report.Step(
        QStringLiteral("Yazarkasa ile eşleştiriliyor (en çok %1 saniye)...").arg(ConnectorWaits::TimeOutMs / 1000));
    const QString program = QDir::toNativeSeparators(QDir(folder).filePath(QLatin1String(connector_files::Program)));
    // Every result other than Paired ends the run. Refusals use the connector's last cleaned
    // answer as the cause, and the other failures have fixed lines.
    switch (pairing.Run(folder)) {
    case PairingResult::Paired:
        break;
    case PairingResult::ProgramMissing:
        return Failed(SetupExit::ConnectorMissing, QStringLiteral("Entegrason dosyası bulunamadı: %1").arg(program));
    case PairingResult::TimedOut:
        return Failed(SetupExit::PairingFailed,
                      QStringLiteral("Eşleşme başarısız: bağlantı programı zamanında yanıt vermedi."));
    case PairingResult::PairingRefused:
        return Failed(SetupExit::PairingFailed, answer);
    case PairingResult::CommandNotWritten:
        return Failed(SetupExit::DepartmentsNotReceived,
                      QStringLiteral("Departman alınamadı: komut dosyası yazılamadı."));
    case PairingResult::DepartmentsNotReceived:
        return Failed(SetupExit::DepartmentsNotReceived,
                      QStringLiteral("Departman alınamadı: bağlantı programı zamanında yanıt vermedi."));
    case PairingResult::DepartmentsRefused:
        return Failed(SetupExit::DepartmentsNotReceived, answer);
    case PairingResult::Cancelled:
        return Failed(SetupExit::Unexpected, QStringLiteral("Eşleştirme yarıda kesildi."));
    }
    try {
        // The downloaded departments are read into the mapping only after pairing succeeded; their
        // count goes into the success line.
        m_mapping->UnlockAfterDownload();
    } catch (const std::exception& error) {
        return Failed(SetupExit::DepartmentsNotReceived,
                      QStringLiteral("Departmanlar okunamadı: %1").arg(ErrorText(error)));
    }
    m_report.Step(
        QStringLiteral("Eşleşme başarılı; yazarkasanın %1 departmanı alındı.").arg(m_mapping->Departments().size()));
    return SetupExit::Done;
}

// As "Ayarları Kaydet": the six departments, found by name, saved into the register's row.
SetupExit UnattendedSetup::MapDepartments(const SetupAnswers& answers)
{
    const QStringList& departments = m_mapping->Departments();
    QStringList problems;
    // All categories are looked up before any decision, so every missing name is gathered. Choose
    // is called for each name found, but nothing is saved unless all are found.
    for (int category = 0; category < SetupAnswers::CategoryCount; ++category) {
        const QString& name = answers.departments[category];
        if (const std::optional<int> position = DepartmentPosition(departments, name))
            m_mapping->Choose(category, *position);
        else
            problems << *DepartmentNameProblem(departments, CategoryKeys[category], name);
    }
    // A single problem becomes the failure line itself. Two or more are each reported as a step
    // and then counted; for example, three missing names give three lines and then "3 departman
    // ...".
    if (problems.size() == 1)
        return Failed(SetupExit::DepartmentNotFound, problems.first());
    if (!problems.isEmpty()) {
        for (const QString& problem : problems)
            m_report.Step(problem);
        return Failed(
            SetupExit::DepartmentNotFound,
            QStringLiteral("%1 departman yazarkasada bulunamadı; departman seçimi kaydedilmedi.").arg(problems.size()));
    }
    try {
        // A SaveResult other than Saved and an exception both end as MappingNotSaved.
        if (m_mapping->SaveDepartmentMapping() != DepartmentMapping::SaveResult::Saved)
            return Failed(SetupExit::MappingNotSaved, QStringLiteral("Departman seçimi kaydedilemedi."));
    } catch (const std::exception& error) {
        return Failed(SetupExit::MappingNotSaved,
                      QStringLiteral("Departman seçimi kaydedilemedi: %1").arg(ErrorText(error)));
    }
    m_report.Step(QStringLiteral("Departman seçimi kaydedildi (%1).").arg(answers.serialNumber));
    return SetupExit::Done;
}

QString UnattendedSetup::StartHostProgram(const char* fileName)
{
    const QString name = QLatin1String(fileName);
    // A false result is reported as the file missing from the connector folder. The caller goes on
    // either way, so a program that does not start never fails the set-up.
    return OpenHostProgram(name) ? QStringLiteral("%1 başlatıldı.").arg(name)
                                 : QStringLiteral("%1 başlatılamadı (bağlantı klasöründe yok).").arg(name);
}

// As "İleri" on the pairing page: the pharmacy system's program started and `its` switched over.
SetupExit UnattendedSetup::SwitchOver(const SetupAnswers& answers)
{
    // The program is started only when asked for, but the switch-over runs in either case.
    if (answers.startPrograms)
        m_report.Step(StartHostProgram(connector_files::SwitchOverProgram));
    try {
        SwitchHostSystemOver(m_store.StatementQuery);
    } catch (const std::exception& error) {
        return Failed(SetupExit::SwitchOverFailed,
                      QStringLiteral("Eczane sistemi yazarkasaya geçirilemedi (its): %1").arg(ErrorText(error)));
    }
    m_report.Step(QStringLiteral("Eczane sistemi yazarkasaya geçirildi (its)."));
    return SetupExit::Done;
}

// As "Son": the point-of-sale program.
SetupExit UnattendedSetup::StartPointOfSale(const SetupAnswers& answers)
{
    // This last step never fails. When programs are not started, its line names the answer key and
    // the value that turned them off.
    if (answers.startPrograms)
        m_report.Step(StartHostProgram(connector_files::PointOfSaleProgram));
    else
        m_report.Step(QStringLiteral("Eczane programları başlatılmadı (%1 = %2).").arg(StartProgramsKey, No));
    return SetupExit::Done;
}
