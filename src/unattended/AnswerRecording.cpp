/*
 * Turns a set-up that the wizard has just finished into an answer file. RecordFinishedSetUp gets
 * the computer name and connector folder from the platform. FinishedSetUpAnswers gathers the
 * stored connection choice, the signed-in administrator, the selected register row, the register
 * address from GMP.XML and the department names. WriteAnswerFile saves the text that
 * SetupAnswersText builds from them. Any missing piece is thrown by Fail as std::runtime_error and
 * caught only in RecordFinishedSetUp, which turns it into a notice.
 */
#include "unattended/AnswerRecording.h"

#include "app/ConnectionSettingsStore.h"
#include "app/RunContext.h"
#include "app/Startup.h"
#include "app/Version.h"
#include "db/DatabaseStore.h"
#include "db/DepartmentMapping.h"
#include "db/RegisterList.h"
#include "db/TableNames.h"
#include "platform/computer_name.h"
#include "platform/connector_folder.h"
#include "register/ConnectorFiles.h"
#include "register/GmpConfig.h"
#include "unattended/DepartmentNames.h"
#include "unattended/SetupAnswersWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <exception>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(const QString& text)
{
    // The text goes through UTF-8, which RecordFinishedSetUp undoes with QString::fromUtf8 when it
    // shows what().
    throw std::runtime_error(text.toStdString());
}

// GMP.XML is a few kilobytes; anything far larger is not the file the set-up wrote.
constexpr qint64 MaxGmpConfigSize = 1024 * 1024;

IpAddress AddressInGmpConfig(const QString& connectorFolder)
{
    const QString path = QDir(connectorFolder).filePath(QLatin1String(connector_files::GmpConfig));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("%1 okunamadı: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    // At most MaxGmpConfigSize bytes are read, so a longer file is parsed cut at 1 MiB. An address
    // that GmpConfigAddress cannot find fails as missing.
    const std::optional<IpAddress> address = GmpConfigAddress(file.read(MaxGmpConfigSize));
    if (!address)
        Fail(QStringLiteral("%1 içinde yazarkasanın IP adresi bulunamadı.").arg(QDir::toNativeSeparators(path)));
    return *address;
}

// The department of each category by name, as the wizard shows it; a name that stands for two
// departments would choose neither when the file is read, so it is refused here.
std::array<QString, SetupAnswers::CategoryCount> DepartmentNamesOf(const RegisterList& registers,
                                                                   const QStringList& entries)
{
    std::array<QString, SetupAnswers::CategoryCount> names;
    for (int category = 0; category < SetupAnswers::CategoryCount; ++category) {
        const QString& key = answer_names::CategoryKeys[category];
        bool isNumber = false;
        // The register row holds each category's department as a position in entries, stored as
        // text. Non-numbers and out-of-range positions both fail, e.g. position 6 with six
        // entries.
        const int position = registers.FieldByName(table_names::DepartmentChoices[category]).toInt(&isNumber);
        if (!isNumber || position < 0 || position >= entries.size())
            Fail(QStringLiteral("\"%1\" için departman seçilmemiş.").arg(key));
        // DepartmentPosition returns nullopt for a name that occurs more than once, and nullopt
        // never equals a position. So with entries A, B, A and position 2, this fails.
        if (DepartmentPosition(entries, entries[position]) != position)
            Fail(QStringLiteral("\"%1\" için seçilen \"%2\" adında birden çok departman var; cevap dosyası "
                                "departmanı adıyla verir.")
                     .arg(key, entries[position]));
        names[category] = entries[position];
    }
    return names;
}

QString Heading(const QString& computerName)
{
    // The heading carries the program version, the local time to the minute and the computer name,
    // ahead of the answers.
    return QStringLiteral("Ravendo2 %1 sihirbazıyla yapılan kurulum: %2, %3.\n"
                          "Şifreler bu dosyaya yazılmaz.")
        .arg(QLatin1String(RAVENDO_VERSION), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
             computerName);
}

} // namespace

ConnectionChoice StoredConnectionChoice(const ConnectionSettings& stored, const QString& computerName,
                                        const QString& appFolder)
{
    ConnectionSettings defaults;
    FillConnectionDefaults(defaults);
    // The main computer and terminal choices only reproduce the default database, user and
    // password, so any change to one of them makes the choice manual.
    const bool keptDefaults =
        stored.database == defaults.database && stored.user == defaults.user && stored.password == defaults.password;
    ConnectionChoice choice;
    // Tur "1" is the main computer and "0" a terminal, as ComputerKindAfter in DatabaseCheck maps
    // them. A stored "1" with another server, or one that MainComputerPossible rejects for
    // appFolder, falls through to Manual.
    if (keptDefaults && stored.computerKind == QLatin1String("1") && stored.server == computerName &&
        MainComputerPossible(appFolder)) {
        choice.kind = SetupKind::MainComputer;
    } else if (keptDefaults && stored.computerKind == QLatin1String("0")) {
        choice.kind = SetupKind::Terminal;
        choice.mainComputer = stored.server;
    } else {
        choice.kind = SetupKind::Manual;
        // Any stored kind other than "1" becomes 0 here.
        choice.manualComputerKind = stored.computerKind == QLatin1String("1") ? 1 : 0;
        // The password slot is left empty, so the stored password never reaches the file.
        choice.manualValues = {stored.server, stored.database, stored.user, QString()};
    }
    return choice;
}

SetupAnswers FinishedSetUpAnswers(const ConnectionSettings& stored, const QString& computerName,
                                  const QString& appFolder, const QString& administrator, RegisterList& registers,
                                  const DatabaseConnection& departments, const QString& connectorFolder)
{
    if (administrator.isEmpty())
        Fail(QStringLiteral("Yönetici girişi yapılmadı."));
    // The serial number and the department positions are read from the current row, so the list
    // must be open and positioned on a row.
    if (!registers.Active() || registers.CurrentRow() < 0)
        Fail(QStringLiteral("Seçili yazarkasa yok."));
    SetupAnswers answers;
    answers.connection = StoredConnectionChoice(stored, computerName, appFolder);
    answers.administrator = administrator;
    answers.serialNumber = registers.FieldByName(table_names::SerialNumber);
    answers.address = AddressInGmpConfig(connectorFolder);
    answers.departments = DepartmentNamesOf(registers, ReadDepartmentEntries(departments));
    answers.startPrograms = true; // the wizard's last pages started them
    return answers;
}

void WriteAnswerFile(const QString& file, const QByteArray& text)
{
    // QSaveFile replaces file only on commit, so when this throws before commit, any existing file
    // keeps its old content.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit())
        Fail(QStringLiteral("%1 yazılamadı: %2").arg(QDir::toNativeSeparators(file), out.errorString()));
}

bool RecordFinishedSetUp(const QString& file, RunObjects& run, const QString& appFolder,
                         const std::function<void(const Message&)>& showFailure)
{
    // Every std::exception thrown while gathering or writing ends here and becomes the false
    // result.
    try {
        const QString computerName = QString::fromStdString(platform::ComputerName());
        const SetupAnswers answers =
            FinishedSetUpAnswers(run.runContext->Settings, computerName, appFolder, run.runContext->Administrator,
                                 run.databaseStore->Registers, run.databaseStore->Connection,
                                 QString::fromStdString(platform::ConnectorFolder()));
        WriteAnswerFile(file, SetupAnswersText(answers, Heading(computerName)));
        return true;
    } catch (const std::exception& error) {
        // Without a showFailure callback, the false return value is the only sign of the failure.
        if (showFailure)
            showFailure(Notice(QStringLiteral("answerFileNotWritten"), QStringLiteral("Cevap Dosyası"),
                               QStringLiteral("Cevap dosyası yazılamadı."), QString::fromUtf8(error.what())));
        return false;
    }
}
