/*
 * Fills in the passwords an answer file may leave out, lists the ones still missing, and reports
 * which passwords the answers hold. CompleteSecrets writes each password it finds into the
 * SetupAnswers it is given. SecretsOf therefore includes passwords from the environment or console
 * only when it is called after CompleteSecrets.
 */
#include "unattended/Secrets.h"

using namespace answer_names;

namespace {

// A password from the environment variable `variable`, else from `ask`; nothing when neither has it.
std::optional<QString> FromElsewhere(const char* variable, const QString& prompt, const AskSecret& ask)
{
    // A variable that is set but empty counts as not set, so the console is asked instead.
    if (qEnvironmentVariableIsSet(variable) && !qEnvironmentVariableIsEmpty(variable))
        return qEnvironmentVariable(variable);
    // An empty `ask` is skipped, and an empty typed password counts as not given.
    if (ask)
        if (std::optional<QString> typed = ask(prompt); typed && !typed->isEmpty())
            return typed;
    return std::nullopt;
}

QString WhereToGive(const QString& section, const char* variable)
{
    return QStringLiteral("cevap dosyasında [%1] \"%2\", %3 ortam değişkeni ya da konsol")
        .arg(section, PasswordKey, QLatin1String(variable));
}

} // namespace

QStringList CompleteSecrets(SetupAnswers& answers, const AskSecret& ask)
{
    QStringList missing;
    // Only the manual set-up takes a database password; when the file gave one, neither the
    // environment nor `ask` is consulted.
    if (answers.connection && answers.connection->kind == SetupKind::Manual && !answers.databasePasswordGiven) {
        ConnectionValues& values = answers.connection->manualValues;
        const QString prompt = QStringLiteral("SQL Server şifresi (%1, %2): ").arg(values.server, values.user);
        if (const std::optional<QString> password = FromElsewhere(DatabasePasswordVariable, prompt, ask))
            values.password = *password;
        else
            missing << QStringLiteral("SQL Server şifresi (%1)")
                           .arg(WhereToGive(ConnectionSection, DatabasePasswordVariable));
    }
    if (!answers.administratorPassword) {
        const QString prompt = QStringLiteral("Yönetici şifresi (%1): ").arg(answers.administrator);
        // Still nothing here means the password is missing; it is listed together with where it
        // may be given.
        answers.administratorPassword = FromElsewhere(AdministratorPasswordVariable, prompt, ask);
        if (!answers.administratorPassword)
            missing << QStringLiteral("yönetici şifresi (%1)")
                           .arg(WhereToGive(AdministratorSection, AdministratorPasswordVariable));
    }
    return missing;
}

bool FileHoldsSecrets(const SetupAnswers& answers)
{
    return answers.databasePasswordGiven || answers.administratorPassword.has_value();
}

QStringList SecretsOf(const SetupAnswers& answers)
{
    QStringList secrets;
    if (answers.connection && answers.connection->kind == SetupKind::Manual)
        secrets << answers.connection->manualValues.password;
    if (answers.administratorPassword)
        secrets << *answers.administratorPassword;
    // Unset passwords are empty texts; dropping them keeps empty text out of the list used for
    // masking.
    secrets.removeAll(QString());
    return secrets;
}
