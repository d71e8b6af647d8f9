/*
 * A fixed-size dialog that takes a register's serial number, checks it and adds it to the register
 * list. The constructor lays out a header strip, the serial field, the two buttons and a hint
 * strip at absolute pixel positions. Key preview sends Return, Enter and Down to the next control,
 * Up to the previous one, F2 to the Tamam handler and Escape to reject. TamamBtnClick runs inside
 * the handler guard and either shows a notice and leaves the dialog open, or appends a record,
 * runs the `added` callback and accepts. Because WA_DeleteOnClose is set, the dialog is deleted
 * once it is closed.
 */
#include "ui/SeriNoFormUnit.h"

#include "app/NortalisUnit.h"
#include "db/RegisterList.h"
#include "register/Cp1254.h"
#include "register/Trim.h"
#include "ui/FormParts.h"
#include "ui/HandlerGuard.h"
#include "ui/KeyPreview.h"
#include "ui/WindowPlacement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using namespace form_parts;

// Starts empty; as a QPointer it becomes null by itself when the dialog it points to is destroyed.
QPointer<TSeriNoForm> SeriNoForm;

namespace {

// True if any UTF-16 unit is in Unicode category Cc; for example, "AB\t12" is true because of the
// tab.
bool HasControlCharacter(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

// The HandlerGuard is parented to the dialog, so it is destroyed along with the dialog.
TSeriNoForm::TSeriNoForm(RegisterList& registers, std::function<void()> added, QWidget* parent)
    : QDialog(parent), m_registers(registers), m_added(std::move(added)), m_handlers(new HandlerGuard(this))
{
    setObjectName(QStringLiteral("SeriNoForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint turns off the default title-bar buttons, so only the hints listed here
    // apply; there is no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Yazarkasa Ekle"));
    // The geometries below are pixel positions inside this 280×150 client area.
    setFixedSize(280, 150);

    QWidget* header = HeaderStrip(this, "Panel8");
    ArialLabel(header, "Label15", QStringLiteral("Yazarkasa Ekle"), 13, true)->setGeometry(10, 6, 260, 18);
    ArialLabel(header, "lb_1", QStringLiteral("Yazarkasanın altındaki sicil numarasını"), 11, false)
        ->setGeometry(18, 26, 250, 14);
    ArialLabel(header, "lb_2", QStringLiteral("aşağıdaki kutuya giriniz."), 11, false)->setGeometry(18, 40, 250, 14);

    Label1 = ArialLabel(this, "Label1", QStringLiteral("Seri No :"), 11, true);
    Label1->setGeometry(10, 74, 60, 21);
    EditSeriNo = InputField(this, "EditSeriNo", QStringLiteral("Seri No"), true);
    EditSeriNo->setGeometry(74, 74, 196, 21);
    // Limits typing to 14 characters; the checks in TamamBtnClick do not test the length again.
    EditSeriNo->setMaxLength(SerialMaxLength);
    Label1->setBuddy(EditSeriNo);

    TamamBtn = Button(this, "TamamBtn", QStringLiteral("Tamam"));
    TamamBtn->setGeometry(116, 104, 75, 23);
    // Neither button becomes the dialog's default button, so Return reaches FormKeyDown and moves
    // the focus instead of pressing a button.
    TamamBtn->setAutoDefault(false);
    VazgecBtn = Button(this, "VazgecBtn", QStringLiteral("Vazgeç"));
    VazgecBtn->setGeometry(195, 104, 75, 23);
    VazgecBtn->setAutoDefault(false);
    MenuBar = HintStrip(this);

    connect(TamamBtn, &QPushButton::clicked, this, &TSeriNoForm::TamamBtnClick);
    connect(VazgecBtn, &QPushButton::clicked, this, &TSeriNoForm::VazgecBtnClick);
    // FormKeyDown returns true for the keys it handles and false for all other keys.
    KeyPreview::Install(this, [this](QKeyEvent* event) { return FormKeyDown(event); });
    CenterOnScreen(this);
    // The serial field gets the focus, so typing starts there.
    EditSeriNo->setFocus();
}

// Each time the window becomes active, the hint strip is refreshed before QDialog handles the
// event as usual.
bool TSeriNoForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TSeriNoForm::FormActivate()
{
    MenuBar->setText(OkCancelHint);
}

// Return, Enter and Down act like Tab, and Up acts like Shift+Tab; every key listed here is
// consumed.
bool TSeriNoForm::FormKeyDown(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        focusNextChild();
        return true;
    case Qt::Key_Up:
        focusPreviousChild();
        return true;
    case Qt::Key_F2:
        // F2 is consumed even when the Tamam button is hidden, but then it does nothing.
        if (TamamBtn->isVisible())
            TamamBtnClick();
        return true;
    case Qt::Key_Escape:
        VazgecBtnClick();
        return true;
    default:
        return false;
    }
}

// Both text lines are passed to the application's message dialog under the caption "Sicil No".
void TSeriNoForm::ShowNotice(const QString& line1, const QString& line2)
{
    Vessa->ShowMessageDialog(QStringLiteral("Sicil No"), line1, line2, 2);
}

// The checks run in order: blank (after trimming), characters outside code page 1254 or control
// characters, then a serial already in the list. The first check that fails shows its notice and
// returns, so the list is unchanged and the dialog stays open. A serial that passes is stored
// exactly as typed, not trimmed.
void TSeriNoForm::TamamBtnClick()
{
    m_handlers->Run([this] {
        const QString serial = EditSeriNo->text();
        if (TrimmedText(serial).isEmpty())
            return ShowNotice(QStringLiteral("Sicil numarasını giriniz."), QString());
        // The pharmacy system reads the number in code page 1254: a character outside it would be
        // stored altered. A control character (tab, escape) is no part of a serial number and would
        // reach the pharmacy system's screens and the register's commands as it is.
        if (!cp1254::CanEncode(serial) || HasControlCharacter(serial))
            return ShowNotice(QStringLiteral("Sicil numarası geçersiz bir karakter içeriyor."),
                              QStringLiteral("Lütfen numarayı kontrol ediniz."));
        // Locate is called with the untrimmed text, the same value that would be stored.
        if (m_registers.Locate(serial))
            return ShowNotice(QStringLiteral("Bu Seri No listenizde kayıtlı."),
                              QStringLiteral("Lütfen önce onu siliniz !"));
        // The new register is stored with status "Aktif" and TumBil set to "1".
        m_registers.AppendRecord({{QStringLiteral("SeriNo"), serial},
                                  {QStringLiteral("Durumu"), QStringLiteral("Aktif")},
                                  {QStringLiteral("TumBil"), QStringLiteral("1")}});
        // The callback is optional and runs before accept(), while the dialog is still open.
        if (m_added)
            m_added();
        accept();
    });
}

void TSeriNoForm::VazgecBtnClick()
{
    // Closes the dialog with the Rejected result and writes nothing.
    reject();
}
