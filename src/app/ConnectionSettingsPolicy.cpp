/*
 * Keeps the connection settings form's state between its events: the way chosen, the next button
 * action, and whether the manual values passed a test. Save builds a ConnectionChoice from that
 * state and the form's values. It then runs the shared rules in order: verification for the manual
 * way, refusal before connecting, a connection for the other two ways, then the write. All checks
 * reuse one connection member, reconnected each time.
 */
#include "app/ConnectionSettingsPolicy.h"

#include "app/ConnectionSettingsStore.h"
#include "app/RunContext.h"
#include "platform/computer_name.h"

namespace {

ProceedAction ActionFor(SetupKind choice)
{
    switch (choice) {
    case SetupKind::MainComputer:
        return ProceedAction::Save;
    case SetupKind::Terminal:
        return ProceedAction::SearchNetwork;
    case SetupKind::Manual:
        return ProceedAction::ShowDetails;
    }
    return ProceedAction::Save;
}

Message ToMessage(const SettingsNotice& notice)
{
    return Notice(notice.name, notice.title, notice.line1, notice.line2);
}

std::optional<Message> ToMessage(const std::optional<SettingsNotice>& notice)
{
    if (!notice)
        return std::nullopt;
    return ToMessage(*notice);
}

QString ThisComputer()
{
    return QString::fromStdString(platform::ComputerName());
}

} // namespace

// Members initialise in declaration order, and this list relies on it: m_choice reads
// m_mainComputerPossible and m_action reads m_choice. Reordering the declarations would read them
// before they are set.
ConnectionSettingsPolicy::ConnectionSettingsPolicy(const RunContext& runContext)
    : m_stored(runContext.Settings), m_mainComputerPossible(::MainComputerPossible(runContext.AppFolder())),
      m_choice(m_mainComputerPossible ? SetupKind::MainComputer : SetupKind::Terminal), m_action(ActionFor(m_choice))
{}

void ConnectionSettingsPolicy::Choose(SetupKind choice)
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
    // The action is derived again from the kept way; e.g. Terminal gives SearchNetwork once more
    // after the name was asked.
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
    // Any non-empty text that is not the number 1 counts as terminal, e.g. "2" or "x"; "01" reads
    // as 1, so as main.
    return isNumber && number == 1 ? ComputerKind::Main : ComputerKind::Terminal;
}

ConnectionChoice ConnectionSettingsPolicy::Chosen(const ManualSettings& manual, const QString& mainComputer) const
{
    ConnectionChoice choice;
    choice.kind = m_choice;
    choice.mainComputer = mainComputer;
    // The manual kind as the shared rules number it: the position in "Bu Bilgisayarın Türü".
    choice.manualComputerKind = manual.kind == ComputerKind::Main ? 1 : 0;
    choice.manualValues = manual.values;
    return choice;
}

std::optional<Message> ConnectionSettingsPolicy::TestConnection(const ConnectionValues& typed)
{
    // Order matters: an empty field leaves m_verified untouched, an unsendable value clears it,
    // and only a connection attempt can set it.
    if (const std::optional<SettingsNotice> missing = MissingManualValue(typed))
        return ToMessage(*missing); // not tried: the verification stays as it was
    if (const std::optional<SettingsNotice> refused = UncarriableManualValue(typed)) {
        m_verified = false;
        return ToMessage(*refused);
    }
    const std::optional<QString> error = ConnectionError(m_checkingConnection, typed);
    m_verified = !error;
    if (error) {
        // A bare Manual choice is enough, since ConnectionFailed looks only at the kind for its
        // wording and so shows the driver's error.
        ConnectionChoice manual;
        manual.kind = SetupKind::Manual;
        return ToMessage(ConnectionFailed(manual, *error));
    }
    return std::nullopt;
}

std::optional<Message> ConnectionSettingsPolicy::Save(const ManualSettings& manual, const QString& mainComputer)
{
    const ConnectionChoice choice = Chosen(manual, mainComputer);
    // A manual set-up is saved only after a successful test of the values now in the fields.
    if (choice.kind == SetupKind::Manual && !m_verified)
        return Notice(QStringLiteral("manualNotVerified"), QStringLiteral("Bağlantı Kontrol"),
                      QStringLiteral("Bağlantı başarısız."), QStringLiteral("Girdiğiniz bilgileri kontrol ediniz."));
    // Read once, so the refusal check, the connection and the stored value all use the same name.
    const QString computerName = ThisComputer();
    if (std::optional<Message> refused = ToMessage(RefusalBeforeConnecting(choice, m_stored, computerName)))
        return refused;
    // The manual way is not connected again here: its passed test stands for these values, since
    // any edit clears m_verified.
    if (choice.kind != SetupKind::Manual)
        if (const std::optional<QString> error =
                ConnectionError(m_checkingConnection, ValuesToConnect(choice, m_stored, computerName)))
            return ToMessage(ConnectionFailed(choice, *error));
    WriteConnectionValues(ValuesToStore(choice, computerName));
    return std::nullopt;
}
