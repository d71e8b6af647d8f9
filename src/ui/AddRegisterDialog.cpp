#include "ui/AddRegisterDialog.h"

#include "app/RunContext.h"
#include "base/Cp1254.h"
#include "base/Trim.h"
#include "db/RegisterList.h"
#include "db/TableNames.h"
#include "ui/FormParts.h"
#include "ui/HandlerGuard.h"
#include "ui/KeyPreview.h"
#include "ui/WindowPlacement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

using namespace form_parts;

QPointer<AddRegisterDialog> TheAddRegisterDialog;

namespace {

bool HasControlCharacter(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

AddRegisterDialog::AddRegisterDialog(RegisterList& registers, std::function<void()> added, QWidget* parent)
    : QDialog(parent), m_registers(registers), m_added(std::move(added)), m_handlers(new HandlerGuard(this))
{
    setObjectName(QStringLiteral("AddRegisterDialog"));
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
    serialEdit->setMaxLength(SerialMaxLength);
    serialLabel->setBuddy(serialEdit);

    okButton = Button(this, "okButton", QStringLiteral("Tamam"));
    okButton->setGeometry(116, 104, 75, 23);
    okButton->setAutoDefault(false);
    cancelButton = Button(this, "cancelButton", QStringLiteral("Vazgeç"));
    cancelButton->setGeometry(195, 104, 75, 23);
    cancelButton->setAutoDefault(false);
    hintStrip = HintStrip(this);

    connect(okButton, &QPushButton::clicked, this, &AddRegisterDialog::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &AddRegisterDialog::onCancelClicked);
    KeyPreview::Install(this, [this](QKeyEvent* event) { return HandleKey(event); });
    CenterOnScreen(this);
    serialEdit->setFocus();
}

bool AddRegisterDialog::event(QEvent* event)
{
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
        focusNextChild();
        return true;
    case Qt::Key_Up:
        focusPreviousChild();
        return true;
    case Qt::Key_F2:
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
        const QString serial = serialEdit->text();
        if (TrimmedText(serial).isEmpty())
            return ShowNotice(QStringLiteral("Sicil numarasını giriniz."), QString());
        // The pharmacy system reads the number in code page 1254: a character outside it would be
        // stored altered. A control character (tab, escape) is no part of a serial number and would
        // reach the pharmacy system's screens and the register's commands as it is.
        if (!cp1254::CanEncode(serial) || HasControlCharacter(serial))
            return ShowNotice(QStringLiteral("Sicil numarası geçersiz bir karakter içeriyor."),
                              QStringLiteral("Lütfen numarayı kontrol ediniz."));
        if (m_registers.Locate(serial))
            return ShowNotice(QStringLiteral("Bu Seri No listenizde kayıtlı."),
                              QStringLiteral("Lütfen önce onu siliniz !"));
        m_registers.AppendRecord({{table_names::SerialNumber, serial},
                                  {table_names::Status, QStringLiteral("Aktif")},
                                  {table_names::AllInformation, QStringLiteral("1")}});
        if (m_added)
            m_added();
        accept();
    });
}

void AddRegisterDialog::onCancelClicked()
{
    reject();
}
