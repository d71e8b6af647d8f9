/*
 * Runs the two answer-file commands on the console. Both read the file and warn when a file
 * holding passwords is readable by others. Both also collect the reading's and
 * EnvironmentProblems' problems, reporting them sorted by line. RunSetupFromAnswers takes the
 * single-instance lock, prepares a RunContext and DatabaseStore as start-up does, asks on the
 * console for missing passwords and hands the answers to UnattendedSetup. CheckSetupAnswers takes
 * no lock, uses PeekConnectionSettings, adds the database findings and notes, and writes no log.
 */
#include "unattended/AnswersCommands.h"

#include "app/ConnectionSettingsStore.h"
#include "app/RunContext.h"
#include "app/StoredNames.h"
#include "app/Version.h"
#include "db/DatabaseStore.h"
#include "platform/computer_name.h"
#include "platform/console_session.h"
#include "platform/file_privacy.h"
#include "platform/single_instance.h"
#include "register/VendorLibraryBinding.h"
#include "unattended/DatabaseCheck.h"
#include "unattended/Secrets.h"
#include "unattended/SetupAnswersReader.h"
#include "unattended/SetupReport.h"
#include "unattended/UnattendedSetup.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <exception>

namespace {

QString ComputerName()
{
    return QString::fromStdString(platform::ComputerName());
}

void SortByLine(QList<AnswerProblem>& problems)
{
    // The sort is stable, so problems on the same line keep the order they were collected in,
    // reading problems before environment ones.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const AnswerProblem& a, const AnswerProblem& b) { return a.line < b.line; });
}

// A file that holds a password should be readable by its owner alone; the set-up goes on, but says so.
void WarnWhenOthersMayRead(SetupReport& report, const QString& file, bool holdsSecrets)
{
    if (holdsSecrets && platform::ReadableByOthers(QDir::toNativeSeparators(file).toStdString()))
        report.Step(QStringLiteral("UYARI: Cevap dosyası şifre içeriyor ve başka kullanıcılar da okuyabiliyor: %1. "
                                   "Şifreleri ortam değişkeniyle verin ya da dosyayı yalnızca sizin "
                                   "okuyabileceğiniz bir yere koyun.")
                        .arg(QDir::toNativeSeparators(file)));
}

// Every problem on its own line, then the failure.
int ReportProblems(SetupReport& report, const QString& file, QList<AnswerProblem> problems)
{
    // problems is taken by value, so sorting it leaves the caller's list as it was.
    SortByLine(problems);
    for (const AnswerProblem& problem : problems)
        report.Problem(file, problem);
    return report.Fail(
        SetupExit::BadAnswers,
        QStringLiteral("Cevap dosyasında %1 sorun var; hiçbir şey değiştirilmedi.").arg(problems.size()));
}

// The run context and the database store of a set-up, with the process-wide references start-up
// sets pointing at them while it lasts.
struct SetupObjects {
    // store is declared before context, so it is built first and destroyed last. The destructor
    // body clears both global pointers before either member is destroyed.
    DatabaseStore store;
    RunContext context;
    SetupObjects()
    {
        // The process-wide pointers point at these members only while the object lives. Copying is
        // deleted because the pointers refer to one object's members.
        TheDatabaseStore = &store;
        TheRunContext = &context;
    }
    ~SetupObjects()
    {
        TheRunContext = nullptr;
        TheDatabaseStore = nullptr;
    }
    SetupObjects(const SetupObjects&) = delete;
    SetupObjects& operator=(const SetupObjects&) = delete;
};

} // namespace

int RunSetupFromAnswers(const QString& file, const QString& appFolder)
{
    platform::ConsoleSession console;
    SetupReport report(console);
    using LockState = platform::SingleInstance::State;
    // The lock object lives until the function returns, so it spans the whole set-up. An
    // Unavailable lock ends the run too, with the platform's reason.
    const platform::SingleInstance lock = platform::AcquireSingleInstance("Ravendo2");
    if (lock.state == LockState::HeldByAnotherCopy)
        return report.Fail(SetupExit::AlreadyRunning, QStringLiteral("Ravendo2 bu oturumda zaten çalışıyor."));
    if (lock.state == LockState::Unavailable)
        return report.Fail(SetupExit::AlreadyRunning, QString::fromStdString(lock.reason));

    // The file is read before the preparation, but its problems are only reported after the report
    // has its secrets and log folder.
    SetupAnswersReading reading = ReadSetupAnswersFile(file);
    const bool fileHoldsSecrets = FileHoldsSecrets(reading.answers);

    // Start-up's preparation, as for the wizard.
    SetupObjects objects;
    RunContext& context = objects.context;
    try {
        context.ApplyNumberFormat();
        context.ApplyDateFormat();
        context.AppFolder = appFolder;
        context.LoadSettings();
    } catch (const std::exception& error) {
        // A failure while loading settings ends the run before any answer is looked at.
        return report.Fail(SetupExit::Unexpected, QString::fromUtf8(error.what()));
    }
    // At first only the stored password is given as a secret. Once the answers' passwords are
    // complete, SetSecrets is called again with those added.
    report.SetSecrets({context.Settings->password});
    report.SetLogFolder(InAppFolder(QLatin1String(ReportFolder)));
    report.Step(QStringLiteral("Ravendo2 %1: cevap dosyasıyla kurulum (%2).")
                    .arg(QLatin1String(RAVENDO_VERSION), QDir::toNativeSeparators(file)));
    // The binding lives until the function returns, and its log lines reach the report stamped
    // through LogStamped.
    const VendorLibraryBinding binding([&report](const QString& line) { report.LogStamped(line); });
    WarnWhenOthersMayRead(report, file, fileHoldsSecrets);

    QList<AnswerProblem> problems = reading.problems;
    // The environment checks use the settings just loaded into the context.
    problems += EnvironmentProblems(reading, {appFolder, ComputerName(), *context.Settings});
    if (!problems.isEmpty())
        return ReportProblems(report, file, problems);
    // CompleteSecrets asks through this callback for each password the answers lack. A console
    // that gives no line leaves that password in missing, and any missing password ends the run
    // before the set-up starts.
    const QStringList missing = CompleteSecrets(reading.answers, [&console](const QString& prompt) {
        const std::optional<std::string> typed = console.ReadSecretLine(prompt.toStdString());
        return typed ? std::optional<QString>(QString::fromStdString(*typed)) : std::nullopt;
    });
    if (!missing.isEmpty())
        return report.Fail(SetupExit::BadAnswers,
                           QStringLiteral("Verilmeyen şifre: %1.").arg(missing.join(QStringLiteral("; "))));
    // Passwords typed at the console join the secrets handed to the report.
    report.SetSecrets(SecretsOf(reading.answers) << context.Settings->password);

    UnattendedSetup setup(context, objects.store, report);
    return ExitCode(setup.Run(reading.answers));
}

int CheckSetupAnswers(const QString& file, const QString& appFolder)
{
    platform::ConsoleSession console;
    SetupReport report(console); // no log folder: a check writes nothing
    SetupAnswersReading reading = ReadSetupAnswersFile(file);
    const bool fileHoldsSecrets = FileHoldsSecrets(reading.answers);
    // The stored settings come from PeekConnectionSettings rather than a loaded RunContext.
    const SetupEnvironment environment{appFolder, ComputerName(), PeekConnectionSettings()};
    WarnWhenOthersMayRead(report, file, fileHoldsSecrets);

    QList<AnswerProblem> problems = reading.problems + EnvironmentProblems(reading, environment);
    QStringList notes;
    // With a null prompter nothing is asked, and each password the file lacks becomes a note
    // rather than a problem.
    for (const QString& missing : CompleteSecrets(reading.answers, nullptr))
        notes << QStringLiteral("Verilmeyen %1 kurulumda konsolda sorulacak.").arg(missing);
    // Also with faults found already: every fault of the file is reported in one run.
    const DatabaseFindings findings = CheckAgainstDatabase(reading, environment);
    problems += findings.problems;
    notes += findings.notes;
    for (const QString& note : notes)
        report.Step(QStringLiteral("Not: %1").arg(note));
    // This sorts and reports the problems as ReportProblems does, but ends with a message for a
    // check, not one saying that nothing was changed.
    if (!problems.isEmpty()) {
        SortByLine(problems);
        for (const AnswerProblem& problem : problems)
            report.Problem(file, problem);
        return report.Fail(SetupExit::BadAnswers,
                           QStringLiteral("Cevap dosyasında %1 sorun bulundu.").arg(problems.size()));
    }
    report.Step(QStringLiteral("Cevap dosyasında sorun bulunmadı: %1").arg(QDir::toNativeSeparators(file)));
    return ExitCode(SetupExit::Done);
}
