#include "app/ConnectionSettingsPolicy.h"

#include "app/ConnectionSettingsStore.h"
#include "app/RunContext.h"
#include "app/StoredNames.h"
#include "base/Cp1254.h"
#include "base/Trim.h"
#include "platform/computer_name.h"

#include <QFileInfo>
#include <exception>

namespace {

const QString ManualTitle = QStringLiteral("Bağlantı Kontrol");
const QString MachineTitle = QStringLiteral("Makine Adı");

ProceedAction ActionFor(ConnectionChoice choice)
{
    switch (choice) {
    case ConnectionChoice::MainComputer:
        return ProceedAction::Save;
    case ConnectionChoice::Terminal:
        return ProceedAction::SearchNetwork;
    case ConnectionChoice::Manual:
        return ProceedAction::ShowDetails;
    }
    return ProceedAction::Save;
}

// The pharmacy system reads the values in code page 1254: what it cannot represent is refused rather
// than stored altered.
Message NotEncodable(const QString& title)
{
    return Notice(QStringLiteral("valuesNotEncodable"), title, QStringLiteral("Girdiğiniz bilgilerde kullanılamayan"),
                  QStringLiteral("karakterler var, lütfen düzeltiniz."));
}

// A value the database driver cannot carry is named, and nothing is sent.
std::optional<Message> Uncarriable(const QString& title, const ConnectionValues& values)
{
    const std::optional<RefusedValue> refused = RefusedConnectionValue(values);
    if (!refused)
        return std::nullopt;
    return Notice(QStringLiteral("valueNotCarried"), title, refused->line1, refused->line2);
}

void Store(ComputerKind kind, const QString& server)
{
    WriteConnectionValues({{QLatin1String(setting_names::ComputerKind), StoredComputerKind(kind)},
                           {QLatin1String(setting_names::Server), server}});
}

} // namespace

ConnectionSettingsPolicy::ConnectionSettingsPolicy(const RunContext& runContext)
    : m_stored(runContext.Settings),
      m_mainComputerPossible(QFileInfo(runContext.InAppFolder(QLatin1String(DataFolder))).isDir()),
      m_choice(m_mainComputerPossible ? ConnectionChoice::MainComputer : ConnectionChoice::Terminal),
      m_action(ActionFor(m_choice))
{}

void ConnectionSettingsPolicy::Choose(ConnectionChoice choice)
{
    m_choice = choice;
    m_action = ActionFor(choice);
}

void ConnectionSettingsPolicy::DetailsShown()
{
    m_action = ProceedAction::Save;
}

void ConnectionSettingsPolicy::MainComputerNameAsked()
{
    m_action = ProceedAction::Save;
}

void ConnectionSettingsPolicy::BackToChoice()
{
    m_action = ActionFor(m_choice);
}

ConnectionValues ConnectionSettingsPolicy::StoredValues() const
{
    return m_stored.Values();
}

std::optional<ComputerKind> ConnectionSettingsPolicy::StoredKindChoice() const
{
    if (m_stored.computerKind.isEmpty())
        return std::nullopt;
    bool isNumber = false;
    const int number = m_stored.computerKind.toInt(&isNumber);
    return isNumber && number == 1 ? ComputerKind::Main : ComputerKind::Terminal;
}

std::optional<QString> ConnectionSettingsPolicy::Connect(const ConnectionValues& values)
{
    m_checkingConnection.Disconnect();
    m_checkingConnection.Server = values.server;
    m_checkingConnection.DatabaseName = values.database;
    m_checkingConnection.UserName = values.user;
    m_checkingConnection.Password = values.password;
    try {
        m_checkingConnection.Connect();
        return std::nullopt;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
}

ConnectionValues ConnectionSettingsPolicy::StoredValuesWithServer(const QString& server) const
{
    return {server, m_stored.database, m_stored.user, m_stored.password};
}

std::optional<Message> ConnectionSettingsPolicy::TestConnection(const ConnectionValues& typed)
{
    for (const QString* value : {&typed.server, &typed.database, &typed.user, &typed.password})
        if (value->isEmpty()) // not trimmed: blanks count as filled
            return Notice(QStringLiteral("manualValuesMissing"), ManualTitle, QStringLiteral("Lütfen bilgileri"),
                          QStringLiteral("Tamamlayınız."));
    if (std::optional<Message> refused = Uncarriable(ManualTitle, typed)) {
        m_verified = false;
        return refused;
    }
    const std::optional<QString> error = Connect(typed);
    m_verified = !error;
    if (error)
        return Notice(QStringLiteral("connectionTestFailed"), ManualTitle, QStringLiteral("Hata :"), *error);
    return std::nullopt;
}

std::optional<Message> ConnectionSettingsPolicy::Save(const ManualSettings& manual, const QString& mainComputer)
{
    switch (m_choice) {
    case ConnectionChoice::Manual:
        return SaveManual(manual);
    case ConnectionChoice::MainComputer:
        return SaveMainComputer();
    case ConnectionChoice::Terminal:
        return SaveTerminal(mainComputer);
    }
    return std::nullopt;
}

std::optional<Message> ConnectionSettingsPolicy::SaveManual(const ManualSettings& manual)
{
    if (!m_verified)
        return Notice(QStringLiteral("manualNotVerified"), ManualTitle, QStringLiteral("Bağlantı başarısız."),
                      QStringLiteral("Girdiğiniz bilgileri kontrol ediniz."));
    const ConnectionValues& values = manual.values;
    for (const QString* value : {&values.server, &values.database, &values.user, &values.password})
        if (!cp1254::CanEncode(*value))
            return NotEncodable(ManualTitle);
    if (std::optional<Message> refused = Uncarriable(ManualTitle, values))
        return refused;
    WriteConnectionValues({{QLatin1String(setting_names::ComputerKind), StoredComputerKind(manual.kind)},
                           {QLatin1String(setting_names::Server), values.server},
                           {QLatin1String(setting_names::Database), values.database},
                           {QLatin1String(setting_names::User), values.user},
                           {QLatin1String(setting_names::Password), values.password}});
    return std::nullopt;
}

std::optional<Message> ConnectionSettingsPolicy::SaveMainComputer()
{
    const QString computerName = QString::fromStdString(platform::ComputerName());
    if (std::optional<Message> refused = Uncarriable(MachineTitle, StoredValuesWithServer(computerName)))
        return refused;
    if (Connect(StoredValuesWithServer(computerName)))
        return Notice(QStringLiteral("mainComputerUnreachable"), MachineTitle,
                      QStringLiteral("Ana makine ile bağlantı kurulamadı."),
                      QStringLiteral("Programı kapatıp tekrar açınız."));
    Store(ComputerKind::Main, computerName);
    return std::nullopt;
}

std::optional<Message> ConnectionSettingsPolicy::SaveTerminal(const QString& mainComputer)
{
    // The name is used as typed, blanks and all; only a name of blanks alone counts as missing.
    if (TrimmedText(mainComputer).isEmpty())
        return Notice(QStringLiteral("mainComputerNameMissing"), MachineTitle,
                      QStringLiteral("Terminal makine tanımlama işlemi için"),
                      QStringLiteral("Ana Makine adını seçiniz."));
    if (!cp1254::CanEncode(mainComputer))
        return NotEncodable(MachineTitle);
    if (std::optional<Message> refused = Uncarriable(MachineTitle, StoredValuesWithServer(mainComputer)))
        return refused;
    if (Connect(StoredValuesWithServer(mainComputer)))
        return Notice(QStringLiteral("mainComputerNotReached"), MachineTitle,
                      QStringLiteral("Ana makine ile bağlantı kurulamadı."),
                      QStringLiteral("Lütfen ana makine adını doğru seçiniz."));
    Store(ComputerKind::Terminal, mainComputer);
    return std::nullopt;
}
