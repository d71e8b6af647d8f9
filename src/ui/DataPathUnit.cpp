/*
 * Builds the connection settings window and runs it as a short wizard whose step is DevamBtn's
 * caption. "Ayrıntılar" opens the manual panel filled from Vessa->Baglanti, "Devam" searches the
 * network for host names, and "Kaydet" checks and writes the settings. Every handler runs through
 * m_handlers, which shows an escaped error and holds a close back until running handlers return,
 * so code after the search tests ClosePending. A save sets RunState 3, and a close without one
 * sets RunState 1.
 */
#include "ui/DataPathUnit.h"

#include "app/ConnectionSettingsStore.h"
#include "app/FindComp.h"
#include "app/NortalisUnit.h"
#include "platform/computer_name.h"
#include "register/Cp1254.h"
#include "register/EventWait.h"
#include "register/Trim.h"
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

// A QPointer, so it reads null once the form, which deletes itself on close, is destroyed.
QPointer<TDataPathForm> DataPathForm;

namespace {

// Label14 shows one of these two and doubles as the manual test's state: SaveSettings refuses a
// manual save while it reads NotVerified, and the four field-change handlers set it back to that.
const QString NotVerified = QStringLiteral("Başarısız");
const QString Verified = QStringLiteral("Başarılı");
// DevamBtnClick branches on which of these three captions DevamBtn shows, so they act as the
// wizard's step and must stay distinct.
const QString CaptionSave = QStringLiteral("Kaydet");
const QString CaptionNext = QStringLiteral("Devam");
const QString CaptionDetails = QStringLiteral("Ayrıntılar");

const QColor FieldIdle(238, 238, 238);
const QColor FieldFocused(255, 255, 191);

// Disables controls while it exists; then each gets its earlier state back.
class DisabledWhile {
public:
    // Records each control's current state before disabling it, so one that was already disabled,
    // such as CBAnaMak without a data folder, stays disabled after the destructor runs.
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
    // Qt keeps override cursors on a stack; the destructor pops exactly the one pushed here, also
    // when Connect's body throws.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

// m_handlers is parented to the form and filters its close events, so it must exist before any
// handler can run.
TDataPathForm::TDataPathForm(QWidget* parent) : QWidget(parent), m_handlers(new HandlerGuard(this))
{
    setObjectName(QStringLiteral("DataPathForm"));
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

    setTabOrder(CBAnaMak, CBTerm);
    setTabOrder(CBTerm, CBManuel);
    setTabOrder(CBManuel, AnaMakAdi);
    setTabOrder(AnaMakAdi, CBtur);
    setTabOrder(CBtur, TxtServer);
    setTabOrder(TxtServer, TxtDataName);
    setTabOrder(TxtDataName, TxtUserName);
    setTabOrder(TxtUserName, TxtPass);
    setTabOrder(TxtPass, TestBtn);
    setTabOrder(TestBtn, GeriBtn);
    setTabOrder(GeriBtn, DevamBtn);
    setTabOrder(DevamBtn, KapatBtn);

    CenterOnScreen(this);
    FormCreate();
}

void TDataPathForm::Notify(const QString& title, const QString& line1, const QString& line2)
{
    Vessa->ShowMessageDialog(title, line1, line2, 2);
}

// The starting type depends on whether InAppFolder("Data") is a directory: with it, main computer
// and "Kaydet"; without it, terminal and "Devam" with the main option disabled.
void TDataPathForm::FormCreate()
{
    m_handlers->Run([this] {
        if (QFileInfo(InAppFolder(QStringLiteral("Data"))).isDir()) {
            CBAnaMak->setChecked(true);
            DevamBtn->setText(CaptionSave);
        } else {
            // A computer without the program's data folder cannot be the main computer.
            CBAnaMak->setChecked(false);
            CBAnaMak->setEnabled(false);
            CBTerm->setChecked(true);
            DevamBtn->setText(CaptionNext);
        }
    });
}

// Maps the checked radio to its step caption: main to "Kaydet", terminal to "Devam", manual to
// "Ayrıntılar"; with none checked the caption stays as it is.
void TDataPathForm::SetCaptionFromType()
{
    if (CBAnaMak->isChecked())
        DevamBtn->setText(CaptionSave);
    else if (CBTerm->isChecked())
        DevamBtn->setText(CaptionNext);
    else if (CBManuel->isChecked())
        DevamBtn->setText(CaptionDetails);
}

void TDataPathForm::CBAnaMakClick()
{
    m_handlers->Run([this] { SetCaptionFromType(); });
}

void TDataPathForm::DevamBtnClick()
{
    m_handlers->Run([this] {
        const QString step = DevamBtn->text();
        if (step == CaptionDetails) {
            // Tur holds the type list's index as text: "2" selects entry 2 if it exists, "x" or an
            // index past the end selects entry 0, and an empty Tur leaves the list untouched.
            const TBaglantiType& stored = *Vessa->Baglanti;
            TxtServer->setText(stored.AnaMak);
            TxtDataName->setText(stored.Data_Name);
            TxtUserName->setText(stored.User_Name);
            TxtPass->setText(stored.Pass_Name);
            if (!stored.Tur.isEmpty()) {
                bool isNumber = false;
                const int index = stored.Tur.toInt(&isNumber);
                CBtur->setCurrentIndex(isNumber && index >= 0 && index < CBtur->count() ? index : 0);
            }
            // The manual panel lies over the whole body; raising it puts it above the other
            // panels, and the caption moves on to the save step.
            Panel1->show();
            Panel1->raise();
            DevamBtn->setText(CaptionSave);
            GeriBtn->show();
        } else if (step == CaptionNext) {
            ara_panel->show();
            ara_panel->raise();
            {
                // The buttons lie under the busy strip and the type stays as chosen: during the
                // search only closing the window acts.
                const DisabledWhile locked({Panel2, CBAnaMak, CBTerm, CBManuel});
                AgdakiBilgisayarlar();
            }
            // The guard closes the form once this handler returns, so nothing more is shown on it.
            if (m_handlers->ClosePending())
                return; // the window was closed during the search
            DevamBtn->setText(CaptionSave);
            MakineAdiPanel->show();
            MakineAdiPanel->raise();
            AnaMakAdi->setFocus();
            GeriBtn->show();
        } else if (step == CaptionSave) {
            SaveSettings();
        }
    });
}

// Each type has its own checks, all before anything is written; the first refusal shows a message
// and returns without saving or closing.
void TDataPathForm::SaveSettings()
{
    const QString refusedLine1 = QStringLiteral("Girdiğiniz bilgilerde kullanılamayan");
    const QString refusedLine2 = QStringLiteral("karakterler var, lütfen düzeltiniz.");

    // Manual type: the last test must not have failed, every field must fit code page 1254 and the
    // driver must carry all four; Tur is stored as the type list's index.
    if (CBManuel->isChecked()) {
        if (Label14->text() == NotVerified) {
            Notify(QStringLiteral("Bağlantı Kontrol"), QStringLiteral("Bağlantı başarısız."),
                   QStringLiteral("Girdiğiniz bilgileri kontrol ediniz."));
            return;
        }
        // The pharmacy system reads these values in code page 1254: refuse what it cannot represent
        // rather than store it altered.
        for (const QLineEdit* field : {TxtServer, TxtDataName, TxtUserName, TxtPass})
            if (!cp1254::CanEncode(field->text())) {
                Notify(QStringLiteral("Bağlantı Kontrol"), refusedLine1, refusedLine2);
                return;
            }
        if (RefuseUncarriable(QStringLiteral("Bağlantı Kontrol"),
                              {TxtServer->text(), TxtDataName->text(), TxtUserName->text(), TxtPass->text()}))
            return;
        WriteConnectionValues({{QStringLiteral("Tur"), QString::number(CBtur->currentIndex())},
                               {QStringLiteral("AnaMak"), TxtServer->text()},
                               {QStringLiteral("Data_Name"), TxtDataName->text()},
                               {QStringLiteral("User_Name"), TxtUserName->text()},
                               {QStringLiteral("Pass_Name"), TxtPass->text()}});
    } else if (CBAnaMak->isChecked()) {
        // Main type: this computer's own name becomes the server, checked with the stored
        // database, user and password, and Tur is stored as "1".
        const QString computerName = QString::fromStdString(platform::ComputerName());
        if (RefuseUncarriable(QStringLiteral("Makine Adı"), StoredValuesWithServer(computerName)))
            return;
        if (!CheckConnection(computerName)) {
            Notify(QStringLiteral("Makine Adı"), QStringLiteral("Ana makine ile bağlantı kurulamadı."),
                   QStringLiteral("Programı kapatıp tekrar açınız."));
            return;
        }
        WriteConnectionValues({{QStringLiteral("Tur"), QStringLiteral("1")}, {QStringLiteral("AnaMak"), computerName}});
    } else {
        // Terminal type: a name of only blanks counts as empty, while a name with surrounding
        // blanks is checked and stored as entered; Tur is stored as "0".
        const QString mainComputer = AnaMakAdi->currentText(); // used as entered, blanks and all
        if (TrimmedText(mainComputer).isEmpty()) {
            Notify(QStringLiteral("Makine Adı"), QStringLiteral("Terminal makine tanımlama işlemi için"),
                   QStringLiteral("Ana Makine adını seçiniz."));
            return;
        }
        if (!cp1254::CanEncode(mainComputer)) {
            Notify(QStringLiteral("Makine Adı"), refusedLine1, refusedLine2);
            return;
        }
        if (RefuseUncarriable(QStringLiteral("Makine Adı"), StoredValuesWithServer(mainComputer)))
            return;
        if (!CheckConnection(mainComputer)) {
            Notify(QStringLiteral("Makine Adı"), QStringLiteral("Ana makine ile bağlantı kurulamadı."),
                   QStringLiteral("Lütfen ana makine adını doğru seçiniz."));
            return;
        }
        WriteConnectionValues({{QStringLiteral("Tur"), QStringLiteral("0")}, {QStringLiteral("AnaMak"), mainComputer}});
    }
    // RunState 3 is set before close() so that closeEvent does not replace it with 1.
    Vessa->RunState = 3;
    close();
}

// Disconnects first so the new values apply to a fresh connection. A std::exception's text comes
// back as the error; any other exception leaves through the caller to m_handlers.
std::optional<QString> TDataPathForm::Connect(const QString& server, const QString& database, const QString& user,
                                              const QString& password)
{
    const WaitCursor waiting;
    Con.Disconnect();
    Con.Server = server;
    Con.DatabaseName = database;
    Con.UserName = user;
    Con.Password = password;
    try {
        Con.Connect();
        return std::nullopt;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
}

ConnectionValues TDataPathForm::StoredValuesWithServer(const QString& server) const
{
    const TBaglantiType& stored = *Vessa->Baglanti;
    return {server, stored.Data_Name, stored.User_Name, stored.Pass_Name};
}

bool TDataPathForm::CheckConnection(const QString& server)
{
    const ConnectionValues values = StoredValuesWithServer(server);
    return !Connect(values.server, values.database, values.user, values.password).has_value();
}

bool TDataPathForm::RefuseUncarriable(const QString& title, const ConnectionValues& values)
{
    const std::optional<RefusedValue> refused = RefusedConnectionValue(values);
    if (!refused)
        return false;
    Notify(title, refused->line1, refused->line2);
    return true;
}

// The test needs all four fields non-empty, then the driver's carriage check, then a real
// connection; only a successful connect sets Label14 to Verified.
void TDataPathForm::TestBtnClick()
{
    m_handlers->Run([this] {
        for (const QLineEdit* field : {TxtServer, TxtDataName, TxtUserName, TxtPass})
            if (field->text().isEmpty()) { // not trimmed: blanks count as filled
                Notify(QStringLiteral("Bağlantı Kontrol"), QStringLiteral("Lütfen bilgileri"),
                       QStringLiteral("Tamamlayınız."));
                return;
            }
        if (RefuseUncarriable(QStringLiteral("Bağlantı Kontrol"),
                              {TxtServer->text(), TxtDataName->text(), TxtUserName->text(), TxtPass->text()})) {
            Label14->setText(NotVerified);
            return;
        }
        const std::optional<QString> error =
            Connect(TxtServer->text(), TxtDataName->text(), TxtUserName->text(), TxtPass->text());
        if (!error) {
            Label14->setText(Verified);
            return;
        }
        Notify(QStringLiteral("Bağlantı Kontrol"), QStringLiteral("Hata :"), *error);
        Label14->setText(NotVerified);
    });
}

// Hides both overlays and restores the caption from the checked radio. AnaMakAdi keeps its
// entries, so a later "Devam" skips the network search.
void TDataPathForm::GeriBtnClick()
{
    m_handlers->Run([this] {
        MakineAdiPanel->hide();
        Panel1->hide();
        GeriBtn->hide();
        SetCaptionFromType();
    });
}

void TDataPathForm::KapatBtnClick()
{
    m_handlers->Run([this] { close(); });
}

// Any edit of the four manual fields asks for a new connection test before a save.
void TDataPathForm::cxTextEdit1PropertiesChange()
{
    Label14->setText(NotVerified);
}
void TDataPathForm::cxTextEdit2PropertiesChange()
{
    Label14->setText(NotVerified);
}
void TDataPathForm::cxTextEdit3PropertiesChange()
{
    Label14->setText(NotVerified);
}
void TDataPathForm::cxTextEdit4PropertiesChange()
{
    Label14->setText(NotVerified);
}

void TDataPathForm::SetAnaMakAdiBackground(const QColor& colour)
{
    QPalette palette = AnaMakAdi->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    AnaMakAdi->setPalette(palette);
}

void TDataPathForm::AnaMakAdiEnter()
{
    SetAnaMakAdiBackground(FieldFocused);
}
void TDataPathForm::AnaMakAdiExit()
{
    SetAnaMakAdiBackground(FieldIdle);
}

// Reacts only to focus changes of AnaMakAdi and never consumes an event, so the combo still
// handles its own focus.
bool TDataPathForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == AnaMakAdi) {
        if (event->type() == QEvent::FocusIn)
            AnaMakAdiEnter();
        else if (event->type() == QEvent::FocusOut)
            AnaMakAdiExit();
    }
    return QWidget::eventFilter(watched, event);
}

// Runs the search as a nested handler that m_handlers counts as running, so a close during it
// stays pending. The busy strip is hidden whether the search finished, failed or was cut short.
void TDataPathForm::AgdakiBilgisayarlar()
{
    m_handlers->Run([this] { FillComputerNames(); });
    ara_panel->hide(); // also after a failure, so that the buttons come back
}

// Fills AnaMakAdi once per form: a list that already has entries returns before any search.
void TDataPathForm::FillComputerNames()
{
    const QString ownName = QString::fromStdString(platform::ComputerName());
    if (AnaMakAdi->count() > 0)
        return;
    // The search runs in the background; closing the window stops it.
    EventWait wait;
    // The guard's closing signal ends the wait with WaitEnd::Closed, so the search stops when the
    // user closes the window.
    wait.EndOn(m_handlers, &HandlerGuard::closing, WaitEnd::Closed);
    const ComputerSearch search = FindComputersWhileResponsive(wait);
    // After a close, the results are discarded and the list stays empty.
    if (m_handlers->ClosePending())
        return;
    // Filling the list must neither change the typed text nor select an entry.
    const QString typed = AnaMakAdi->currentText();
    AnaMakAdi->addItems(ComputerEntries(search.lines, ownName));
    // Index -1 clears the selection that addItems makes on an empty combo; setEditText then puts
    // the typed text back.
    AnaMakAdi->setCurrentIndex(-1);
    AnaMakAdi->setEditText(typed);
}

void TDataPathForm::closeEvent(QCloseEvent* event)
{
    if (Vessa && Vessa->RunState != 3)
        Vessa->RunState = 1;
    event->accept(); // destroyed after the close (WA_DeleteOnClose); the reference empties with it
}
