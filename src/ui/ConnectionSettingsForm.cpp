/*
 * Runs the database connection settings window, where the user picks main computer, terminal or
 * manual set-up and saves the result. The proceed button's caption doubles as the form's state.
 * Kaydet saves. Devam searches the network and shows the main-computer list. Ayrıntılar fills the
 * manual panel from the stored settings. Each of the later steps switches the caption to Kaydet,
 * and Back restores the caption that belongs to the chosen type. Handlers run through a
 * HandlerGuard whose close flag lets the search stop when the window closes. A save sets RunState
 * to 3 and closes; any other close sets it to 1.
 */
#include "ui/ConnectionSettingsForm.h"

#include "app/ConnectionChoice.h"
#include "app/ConnectionSettingsStore.h"
#include "app/NetworkComputerSearch.h"
#include "app/RunContext.h"
#include "app/StoredNames.h"
#include "base/EventWait.h"
#include "platform/computer_name.h"
#include "ui/HandlerGuard.h"
#include "ui/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>
#include <vector>

// Because it is a QPointer, it empties when the form, which deletes itself on close, is destroyed.
QPointer<ConnectionSettingsForm> TheConnectionSettingsForm;

namespace {

// The status label's text itself records whether the manual values passed a test; SaveSettings
// compares it with NotVerified.
const QString NotVerified = QStringLiteral("Başarısız");
const QString Verified = QStringLiteral("Başarılı");
// onProceedClicked also compares against these captions as step names, so each caption must stay
// distinct from the others.
const QString CaptionSave = QStringLiteral("Kaydet");
const QString CaptionNext = QStringLiteral("Devam");
const QString CaptionDetails = QStringLiteral("Ayrıntılar");

// Background colours of the main-computer combo without and with focus; the event filter switches
// between them.
const QColor FieldIdle(238, 238, 238);
const QColor FieldFocused(255, 255, 191);

// Disables controls while it exists; then each gets its earlier state back.
class DisabledWhile {
public:
    explicit DisabledWhile(std::initializer_list<QWidget*> controls)
    {
        for (QWidget* control : controls) {
            // Each control's state is recorded before it is disabled, so a control that was
            // already off, such as the main-computer radio on a computer without the data folder,
            // stays off afterwards.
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
    // The destructor restores the cursor even when the guarded code returns early.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

ConnectionSettingsForm::ConnectionSettingsForm(QWidget* parent) : QWidget(parent), m_handlers(new HandlerGuard(this))
{
    setObjectName(QStringLiteral("ConnectionSettingsForm"));
    setAttribute(Qt::WA_DeleteOnClose);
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

    // Tab moves through the type choice, the computer fields, the manual fields and then the
    // buttons, whatever order the Build steps created them in.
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
    // Runs after the buttons exist, because it sets the proceed caption.
    ChooseInitialComputerKind();
}

void ConnectionSettingsForm::Notify(const QString& title, const QString& line1, const QString& line2)
{
    TheRunContext->ShowMessageDialog(title, line1, line2, 2);
}

void ConnectionSettingsForm::Notify(const SettingsNotice& notice)
{
    Notify(notice.title, notice.line1, notice.line2);
}

void ConnectionSettingsForm::ChooseInitialComputerKind()
{
    m_handlers->Run([this] {
        // Presence of the data folder in the program's folder decides the preselection: with it,
        // the main computer is chosen and proceeding saves at once.
        if (QFileInfo(InAppFolder(QLatin1String(DataFolder))).isDir()) {
            mainComputerRadio->setChecked(true);
            proceedButton->setText(CaptionSave);
        } else {
            // A computer without the program's data folder cannot be the main computer.
            mainComputerRadio->setChecked(false);
            mainComputerRadio->setEnabled(false);
            terminalRadio->setChecked(true);
            proceedButton->setText(CaptionNext);
        }
    });
}

void ConnectionSettingsForm::SetCaptionFromType()
{
    // With no type checked, the caption is left as it is.
    if (mainComputerRadio->isChecked())
        proceedButton->setText(CaptionSave);
    else if (terminalRadio->isChecked())
        proceedButton->setText(CaptionNext);
    else if (manualRadio->isChecked())
        proceedButton->setText(CaptionDetails);
}

void ConnectionSettingsForm::onComputerKindChosen()
{
    m_handlers->Run([this] { SetCaptionFromType(); });
}

void ConnectionSettingsForm::onProceedClicked()
{
    m_handlers->Run([this] {
        const QString step = proceedButton->text();
        if (step == CaptionDetails) {
            const ConnectionSettings& stored = *TheRunContext->Settings;
            serverEdit->setText(stored.server);
            databaseEdit->setText(stored.database);
            userEdit->setText(stored.user);
            passwordEdit->setText(stored.password);
            // An empty stored kind leaves the combo untouched. A stored value that is not a number
            // or is out of range, for example 5 with three entries, selects entry 0.
            if (!stored.computerKind.isEmpty()) {
                bool isNumber = false;
                const int index = stored.computerKind.toInt(&isNumber);
                computerKindCombo->setCurrentIndex(isNumber && index >= 0 && index < computerKindCombo->count() ? index
                                                                                                                : 0);
            }
            // raise puts the panel above the others that share its place.
            manualPanel->show();
            manualPanel->raise();
            proceedButton->setText(CaptionSave);
            backButton->show();
        } else if (step == CaptionNext) {
            searchPanel->show();
            searchPanel->raise();
            {
                // The buttons lie under the busy strip and the type stays as chosen: during the
                // search only closing the window acts.
                const DisabledWhile locked({buttonPanel, mainComputerRadio, terminalRadio, manualRadio});
                // The lock ends with this block, before the close check, so the controls get their
                // states back even if the window was closed during the search.
                SearchNetworkComputers();
            }
            if (m_handlers->ClosePending())
                return; // the window was closed during the search
            proceedButton->setText(CaptionSave);
            mainComputerPanel->show();
            mainComputerPanel->raise();
            mainComputerCombo->setFocus();
            backButton->show();
        } else if (step == CaptionSave) {
            SaveSettings();
        }
    });
}

ConnectionChoice ConnectionSettingsForm::CurrentChoice() const
{
    ConnectionChoice choice;
    if (manualRadio->isChecked()) {
        choice.kind = SetupKind::Manual;
        // The combo's index is stored as the computer kind, or -1 when nothing is chosen.
        choice.manualComputerKind = computerKindCombo->currentIndex();
        choice.manualValues = {serverEdit->text(), databaseEdit->text(), userEdit->text(), passwordEdit->text()};
    } else if (mainComputerRadio->isChecked()) {
        choice.kind = SetupKind::MainComputer;
    } else {
        choice.kind = SetupKind::Terminal;
        choice.mainComputer = mainComputerCombo->currentText(); // used as entered, blanks and all
    }
    return choice;
}

void ConnectionSettingsForm::SaveSettings()
{
    const ConnectionChoice choice = CurrentChoice();
    // A manual set-up is saved only after a successful test of the values now in the fields.
    if (choice.kind == SetupKind::Manual && connectionStatus->text() == NotVerified) {
        // Only the exact text NotVerified blocks the save, and every edit of the four fields
        // resets the label to that text.
        Notify(QStringLiteral("Bağlantı Kontrol"), QStringLiteral("Bağlantı başarısız."),
               QStringLiteral("Girdiğiniz bilgileri kontrol ediniz."));
        return;
    }
    const ConnectionSettings& stored = *TheRunContext->Settings;
    const QString computerName = QString::fromStdString(platform::ComputerName());
    // Refusals that need no connection come first. After them comes a real connection check, but
    // only for main computer and terminal; a manual set-up was already checked by its test.
    if (const std::optional<SettingsNotice> refused = RefusalBeforeConnecting(choice, stored, computerName))
        return Notify(*refused);
    if (choice.kind != SetupKind::Manual) {
        const WaitCursor waiting;
        // The connection is tried with the same values the choice would use, so a failure leaves
        // nothing written.
        if (const std::optional<QString> error =
                ConnectionError(CheckingConnection, ValuesToConnect(choice, stored, computerName)))
            return Notify(ConnectionFailed(choice, *error));
    }
    WriteConnectionValues(ValuesToStore(choice, computerName));
    m_savedChoice = choice;
    // Set before close so that closeEvent sees 3 and keeps it instead of writing 1.
    TheRunContext->RunState = 3;
    close();
}

std::optional<QString> ConnectionSettingsForm::Connect(const QString& server, const QString& database,
                                                       const QString& user, const QString& password)
{
    // The busy cursor covers the blocking check and is restored as soon as the result comes back.
    const WaitCursor waiting;
    return ConnectionError(CheckingConnection, {server, database, user, password});
}

bool ConnectionSettingsForm::RefuseUncarriable(const QString& title, const ConnectionValues& values)
{
    // A refusal is shown with its own two lines. A false return means the values may be tried.
    const std::optional<RefusedValue> refused = RefusedConnectionValue(values);
    if (!refused)
        return false;
    Notify(title, refused->line1, refused->line2);
    return true;
}

void ConnectionSettingsForm::onTestClicked()
{
    m_handlers->Run([this] {
        for (const QLineEdit* field : {serverEdit, databaseEdit, userEdit, passwordEdit})
            if (field->text().isEmpty()) { // not trimmed: blanks count as filled
                Notify(QStringLiteral("Bağlantı Kontrol"), QStringLiteral("Lütfen bilgileri"),
                       QStringLiteral("Tamamlayınız."));
                return;
            }
        if (RefuseUncarriable(QStringLiteral("Bağlantı Kontrol"),
                              {serverEdit->text(), databaseEdit->text(), userEdit->text(), passwordEdit->text()})) {
            // A refused or failed test marks the values as unverified, so SaveSettings refuses a
            // manual save until a test succeeds.
            connectionStatus->setText(NotVerified);
            return;
        }
        const std::optional<QString> error =
            Connect(serverEdit->text(), databaseEdit->text(), userEdit->text(), passwordEdit->text());
        if (!error) {
            connectionStatus->setText(Verified);
            return;
        }
        Notify(QStringLiteral("Bağlantı Kontrol"), QStringLiteral("Hata :"), *error);
        connectionStatus->setText(NotVerified);
    });
}

void ConnectionSettingsForm::onBackClicked()
{
    m_handlers->Run([this] {
        // Hides both detail panels, whichever one is showing; the search panel was already hidden
        // after the search.
        mainComputerPanel->hide();
        manualPanel->hide();
        backButton->hide();
        // The caption goes back to the chosen type's step. A repeated Devam searches again only if
        // the list is still empty, since FillComputerNames keeps a filled list.
        SetCaptionFromType();
    });
}

void ConnectionSettingsForm::onCloseClicked()
{
    // closeEvent then sets RunState to 1, because only SaveSettings sets 3.
    m_handlers->Run([this] { close(); });
}

// Any edit of the four manual fields asks for a new connection test before a save.
void ConnectionSettingsForm::onServerEdited()
{
    connectionStatus->setText(NotVerified);
}
void ConnectionSettingsForm::onDatabaseEdited()
{
    connectionStatus->setText(NotVerified);
}
void ConnectionSettingsForm::onUserEdited()
{
    connectionStatus->setText(NotVerified);
}
void ConnectionSettingsForm::onPasswordEdited()
{
    connectionStatus->setText(NotVerified);
}

void ConnectionSettingsForm::SetMainComputerBackground(const QColor& colour)
{
    // Base colours an editable combo's text field and Button colours a closed box, so both are set
    // to cover either kind of combo.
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
    // Only focus changes of the main-computer combo are acted on, and every event is still passed
    // on.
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

void ConnectionSettingsForm::FillComputerNames()
{
    const QString ownName = QString::fromStdString(platform::ComputerName());
    // A list that has been filled once is kept, so a later Devam does not search again.
    if (mainComputerCombo->count() > 0)
        return;
    // The search runs in the background; closing the window stops it.
    EventWait wait;
    // The wait ends early, with the result Closed, when the guard signals that the window is
    // closing.
    wait.EndOn(m_handlers, &HandlerGuard::closing, WaitEnd::Closed);
    const NetworkComputerSearch search = FindComputersWhileResponsive(wait);
    // After a close during the search, the combo is left untouched.
    if (m_handlers->ClosePending())
        return;
    // Filling the list must neither change the typed text nor select an entry.
    const QString typed = mainComputerCombo->currentText();
    mainComputerCombo->addItems(ComputerEntries(search.lines, ownName));
    // Adding items to an empty combo selects the first one; resetting the index to -1 and
    // restoring the typed text undoes that selection.
    mainComputerCombo->setCurrentIndex(-1);
    mainComputerCombo->setEditText(typed);
}

void ConnectionSettingsForm::closeEvent(QCloseEvent* event)
{
    // Only SaveSettings sets 3, so any other close, including the title bar button, records 1.
    // Without a run context nothing is recorded.
    if (TheRunContext && TheRunContext->RunState != 3)
        TheRunContext->RunState = 1;
    event->accept(); // destroyed after the close (WA_DeleteOnClose); the reference empties with it
}
