#include "ui/ConnectionSettingsForm.h"

#include "app/NetworkComputerSearch.h"
#include "app/RunContext.h"
#include "base/EventWait.h"
#include "platform/computer_name.h"
#include "ui/HandlerGuard.h"
#include "ui/MessageDialog.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>
#include <vector>

namespace {

const QString NotVerified = QStringLiteral("Başarısız");
const QString Verified = QStringLiteral("Başarılı");

QString Caption(ProceedAction action)
{
    switch (action) {
    case ProceedAction::Save:
        return QStringLiteral("Kaydet");
    case ProceedAction::SearchNetwork:
        return QStringLiteral("Devam");
    case ProceedAction::ShowDetails:
        return QStringLiteral("Ayrıntılar");
    }
    return {};
}

const QColor FieldIdle(238, 238, 238);
const QColor FieldFocused(255, 255, 191);

// Disables controls while it exists; then each gets its earlier state back.
class DisabledWhile {
public:
    explicit DisabledWhile(std::initializer_list<QWidget*> controls)
    {
        for (QWidget* control : controls) {
            m_saved.emplace_back(control, control->isEnabled());
            control->setEnabled(false);
        }
    }
    ~DisabledWhile()
    {
        for (const auto& [control, enabled] : m_saved)
            control->setEnabled(enabled);
    }
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

private:
    std::vector<std::pair<QWidget*, bool>> m_saved;
};

// Shows the wait cursor while it exists.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

ConnectionSettingsForm::ConnectionSettingsForm(const RunContext& runContext, QWidget* parent)
    : ModalForm(parent), m_policy(runContext), m_handlers(new HandlerGuard(this))
{
    setObjectName(QStringLiteral("ConnectionSettingsForm"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Veritabanı Bilgileri"));
    setFixedSize(333, 288);
    setFont(QFont(QStringLiteral("Arial"), 8));

    BuildHeader();
    BuildTypeChoice();
    BuildHostName();
    BuildManualDetails();
    BuildButtons();

    setTabOrder(mainComputerRadio, terminalRadio);
    setTabOrder(terminalRadio, manualRadio);
    setTabOrder(manualRadio, mainComputerCombo);
    setTabOrder(mainComputerCombo, computerKindCombo);
    setTabOrder(computerKindCombo, serverEdit);
    setTabOrder(serverEdit, databaseEdit);
    setTabOrder(databaseEdit, userEdit);
    setTabOrder(userEdit, passwordEdit);
    setTabOrder(passwordEdit, testButton);
    setTabOrder(testButton, backButton);
    setTabOrder(backButton, proceedButton);
    setTabOrder(proceedButton, closeButton);

    CenterOnScreen(this);
    ShowInitialChoice();
}

SettingsFormResult ConnectionSettingsForm::Run()
{
    m_result = SettingsFormResult::GivenUp;
    ShowAndWait();
    return m_result;
}

void ConnectionSettingsForm::ShowInitialChoice()
{
    if (m_policy.MainComputerPossible()) {
        mainComputerRadio->setChecked(true);
    } else {
        // A computer without the program's data folder cannot be the main computer.
        mainComputerRadio->setChecked(false);
        mainComputerRadio->setEnabled(false);
        terminalRadio->setChecked(true);
    }
    ShowAction();
}

void ConnectionSettingsForm::ShowAction()
{
    proceedButton->setText(Caption(m_policy.Action()));
}

void ConnectionSettingsForm::ShowStatus()
{
    connectionStatus->setText(m_policy.Verified() ? Verified : NotVerified);
}

void ConnectionSettingsForm::onComputerKindChosen()
{
    m_handlers->Run([this] {
        if (mainComputerRadio->isChecked())
            m_policy.Choose(SetupKind::MainComputer);
        else if (terminalRadio->isChecked())
            m_policy.Choose(SetupKind::Terminal);
        else if (manualRadio->isChecked())
            m_policy.Choose(SetupKind::Manual);
        ShowAction();
    });
}

void ConnectionSettingsForm::onProceedClicked()
{
    m_handlers->Run([this] {
        switch (m_policy.Action()) {
        case ProceedAction::ShowDetails:
            return ShowDetails();
        case ProceedAction::SearchNetwork:
            return AskForMainComputer();
        case ProceedAction::Save:
            return Save();
        }
    });
}

// Each showing fills the fields again from the stored values: edits made before a "Geri" are dropped.
void ConnectionSettingsForm::ShowDetails()
{
    const ConnectionValues stored = m_policy.StoredValues();
    serverEdit->setText(stored.server);
    databaseEdit->setText(stored.database);
    userEdit->setText(stored.user);
    passwordEdit->setText(stored.password);
    if (const std::optional<ComputerKind> kind = m_policy.StoredKindChoice())
        computerKindCombo->setCurrentIndex(*kind == ComputerKind::Main ? 1 : 0);
    manualPanel->show();
    manualPanel->raise();
    m_policy.DetailsShown();
    ShowAction();
    backButton->show();
}

void ConnectionSettingsForm::AskForMainComputer()
{
    searchPanel->show();
    searchPanel->raise();
    {
        // The buttons lie under the busy strip and the type stays as chosen: during the search only
        // closing the window acts.
        const DisabledWhile locked({buttonPanel, mainComputerRadio, terminalRadio, manualRadio});
        SearchNetworkComputers();
    }
    if (m_handlers->ClosePending())
        return; // the window was closed during the search
    m_policy.MainComputerNameAsked();
    ShowAction();
    mainComputerPanel->show();
    mainComputerPanel->raise();
    mainComputerCombo->setFocus();
    backButton->show();
}

ConnectionValues ConnectionSettingsForm::TypedValues() const
{
    return {serverEdit->text(), databaseEdit->text(), userEdit->text(), passwordEdit->text()};
}

void ConnectionSettingsForm::Save()
{
    const ManualSettings manual{computerKindCombo->currentIndex() == 1 ? ComputerKind::Main : ComputerKind::Terminal,
                                TypedValues()};
    std::optional<Message> refusal;
    {
        const WaitCursor waiting; // a check may wait for the database
        refusal = m_policy.Save(manual, mainComputerCombo->currentText());
    }
    if (refusal) {
        ShowMessage(*refusal);
        return;
    }
    m_result = SettingsFormResult::Saved;
    close();
}

void ConnectionSettingsForm::onTestClicked()
{
    m_handlers->Run([this] {
        std::optional<Message> refusal;
        {
            const WaitCursor waiting;
            refusal = m_policy.TestConnection(TypedValues());
        }
        if (refusal)
            ShowMessage(*refusal);
        ShowStatus();
    });
}

void ConnectionSettingsForm::onBackClicked()
{
    m_handlers->Run([this] {
        mainComputerPanel->hide();
        manualPanel->hide();
        backButton->hide();
        m_policy.BackToChoice();
        ShowAction();
    });
}

void ConnectionSettingsForm::onCloseClicked()
{
    m_handlers->Run([this] { close(); });
}

void ConnectionSettingsForm::onManualValueEdited()
{
    m_policy.ManualValuesEdited();
    ShowStatus();
}

void ConnectionSettingsForm::SetMainComputerBackground(const QColor& colour)
{
    QPalette palette = mainComputerCombo->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    mainComputerCombo->setPalette(palette);
}

void ConnectionSettingsForm::onMainComputerFocusIn()
{
    SetMainComputerBackground(FieldFocused);
}
void ConnectionSettingsForm::onMainComputerFocusOut()
{
    SetMainComputerBackground(FieldIdle);
}

bool ConnectionSettingsForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mainComputerCombo) {
        if (event->type() == QEvent::FocusIn)
            onMainComputerFocusIn();
        else if (event->type() == QEvent::FocusOut)
            onMainComputerFocusOut();
    }
    return QWidget::eventFilter(watched, event);
}

void ConnectionSettingsForm::SearchNetworkComputers()
{
    m_handlers->Run([this] { FillComputerNames(); });
    searchPanel->hide(); // also after a failure, so that the buttons come back
}

// The list is filled from the network once: while it holds entries, another "Devam" does not search.
void ConnectionSettingsForm::FillComputerNames()
{
    const QString ownName = QString::fromStdString(platform::ComputerName());
    if (mainComputerCombo->count() > 0)
        return;
    // The search runs in the background; closing the window stops it.
    EventWait wait;
    wait.EndOn(m_handlers, &HandlerGuard::closing, WaitEnd::Closed);
    const NetworkComputerSearch search = FindComputersWhileResponsive(wait);
    if (m_handlers->ClosePending())
        return;
    // Filling the list must neither change the typed text nor select an entry.
    const QString typed = mainComputerCombo->currentText();
    mainComputerCombo->addItems(ComputerEntries(search.lines, ownName));
    mainComputerCombo->setCurrentIndex(-1);
    mainComputerCombo->setEditText(typed);
}
