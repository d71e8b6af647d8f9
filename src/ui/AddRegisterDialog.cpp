/*
 * Builds the add-register dialog as a fixed-size window with a header, a serial number field and
 * OK and cancel buttons, and reacts to its keys. OK hands the typed serial to AddRegister. A
 * refusal shows its two lines as a notice and leaves the dialog open. On success the dialog runs
 * the added callback and then accepts. Both button handlers and the key preview act on the same
 * widgets, and OK work runs through the HandlerGuard owned by the dialog.
 */
#include "ui/AddRegisterDialog.h"

#include "app/RunContext.h"
#include "db/RegisterAddition.h"
#include "ui/FormParts.h"
#include "ui/HandlerGuard.h"
#include "ui/KeyPreview.h"
#include "ui/WindowPlacement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace form_parts;

// Because it is a QPointer, it empties itself when the dialog, which deletes itself on close, is
// destroyed.
QPointer<AddRegisterDialog> TheAddRegisterDialog;

AddRegisterDialog::AddRegisterDialog(RegisterList& registers, std::function<void()> added, QWidget* parent)
    : QDialog(parent), m_registers(registers), m_added(std::move(added)), m_handlers(new HandlerGuard(this))
{
    setObjectName(QStringLiteral("AddRegisterDialog"));
    // With this flag the dialog deletes itself once it closes through accept or reject, so it must
    // live on the heap and must not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Yazarkasa Ekle"));
    setFixedSize(280, 150);

    QWidget* header = HeaderStrip(this, "header");
    ArialLabel(header, "titleLabel", QStringLiteral("Yazarkasa Ekle"), 13, true)->setGeometry(10, 6, 260, 18);
    ArialLabel(header, "instructionFirstLine", QStringLiteral("Yazarkasanın altındaki sicil numarasını"), 11, false)
        ->setGeometry(18, 26, 250, 14);
    ArialLabel(header, "instructionSecondLine", QStringLiteral("aşağıdaki kutuya giriniz."), 11, false)
        ->setGeometry(18, 40, 250, 14);

    serialLabel = ArialLabel(this, "serialLabel", QStringLiteral("Seri No :"), 11, true);
    serialLabel->setGeometry(10, 74, 60, 21);
    serialEdit = InputField(this, "serialEdit", QStringLiteral("Seri No"), true);
    serialEdit->setGeometry(74, 74, 196, 21);
    // SerialMaxLength only limits typing; whether the serial is acceptable is still decided by
    // AddRegister.
    serialEdit->setMaxLength(SerialMaxLength);
    // The buddy link gives the field its label, so the label's text can serve as the field's name.
    serialLabel->setBuddy(serialEdit);

    okButton = Button(this, "okButton", QStringLiteral("Tamam"));
    okButton->setGeometry(116, 104, 75, 23);
    // Auto-default is turned off so that Return in the field does not press OK; HandleKey moves
    // the focus on instead.
    okButton->setAutoDefault(false);
    cancelButton = Button(this, "cancelButton", QStringLiteral("Vazgeç"));
    cancelButton->setGeometry(195, 104, 75, 23);
    cancelButton->setAutoDefault(false);
    hintStrip = HintStrip(this);

    connect(okButton, &QPushButton::clicked, this, &AddRegisterDialog::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &AddRegisterDialog::onCancelClicked);
    // HandleKey returns true for each key it acts on and false for all others.
    KeyPreview::Install(this, [this](QKeyEvent* event) { return HandleKey(event); });
    CenterOnScreen(this);
    serialEdit->setFocus();
}

bool AddRegisterDialog::event(QEvent* event)
{
    // The hint strip is set again every time the window becomes active, for example when it gets
    // the focus back from a notice.
    if (event->type() == QEvent::WindowActivate)
        onActivated();
    return QDialog::event(event);
}

void AddRegisterDialog::onActivated()
{
    hintStrip->setText(OkCancelHint);
}

bool AddRegisterDialog::HandleKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        // Return and Enter move to the next control instead of confirming, so only F2 or a click
        // on OK adds the register.
        focusNextChild();
        return true;
    case Qt::Key_Up:
        focusPreviousChild();
        return true;
    case Qt::Key_F2:
        // F2 acts only while OK is visible, yet the key is taken in either case.
        if (okButton->isVisible())
            onOkClicked();
        return true;
    case Qt::Key_Escape:
        onCancelClicked();
        return true;
    default:
        return false;
    }
}

void AddRegisterDialog::ShowNotice(const QString& line1, const QString& line2)
{
    TheRunContext->ShowMessageDialog(QStringLiteral("Sicil No"), line1, line2, 2);
}

void AddRegisterDialog::onOkClicked()
{
    m_handlers->Run([this] {
        // A refusal carries both lines of the notice; the dialog stays open so the serial can be
        // corrected and tried again.
        if (const std::optional<RegisterRefusal> refused = AddRegister(m_registers, serialEdit->text()))
            return ShowNotice(refused->line1, refused->line2);
        // The callback runs before accept, while the dialog still exists.
        if (m_added)
            m_added();
        accept();
    });
}

void AddRegisterDialog::onCancelClicked()
{
    reject();
}
