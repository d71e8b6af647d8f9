/*
 * Builds the administrator login dialog: a header with title and icons, fields for user name and
 * password, and Tamam and Vazgeç buttons, all at fixed positions. Run resets the result to
 * GivenUp, shows the form and waits until it closes. Tamam checks the typed name and password with
 * SignInAdministrator. A success records SignedIn and the user name and closes the form. A failure
 * shows a notice and leaves the form open for another try. A key preview puts F2, Escape and Enter
 * before the fields.
 */
#include "ui/LoginForm.h"

#include "db/AdministratorLogin.h"
#include "ui/FormParts.h"
#include "ui/HandlerGuard.h"
#include "ui/KeyPreview.h"
#include "ui/MessageDialog.h"
#include "ui/Pictures.h"
#include "ui/WindowPlacement.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace form_parts;

LoginForm::LoginForm(const DatabaseConnection& connection, QWidget* parent)
    : ModalForm(parent), m_connection(connection), m_handlers(new HandlerGuard(this))
{
    setObjectName(QStringLiteral("LoginForm"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Yönetici Girişi"));
    // Fixed at 255 x 174. The header takes the top 60 px, the fields run from 60 to 124 and the
    // buttons from 124 to 155.
    setFixedSize(255, 174);

    header = HeaderStrip(this, "header");
    titleLabel = ArialLabel(header, "titleLabel", QStringLiteral("Yönetici Girişi"), 13, true);
    titleLabel->setGeometry(10, 6, 190, 18);
    instructionFirstLine =
        ArialLabel(header, "instructionFirstLine", QStringLiteral("Yapmakta olduğunuz işlem için"), 11, false);
    instructionFirstLine->setGeometry(18, 26, 190, 14);
    instructionSecondLine =
        ArialLabel(header, "instructionSecondLine", QStringLiteral("yönetici bilgilerini girmelisiniz..."), 11, false);
    instructionSecondLine->setGeometry(18, 40, 190, 14);
    logo = new QLabel(header);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setGeometry(203, 6, 48, 48);
    pictures::Show(logo, QStringLiteral("header-logo"));
    lockIcon = new QLabel(header);
    lockIcon->setObjectName(QStringLiteral("lockIcon"));
    // Sits from 42 to 58, inside the 60-high header, overlapping the logo's lower corner.
    lockIcon->setGeometry(203, 42, 16, 16); // a small lock over the logo's corner
    pictures::Show(lockIcon, QStringLiteral("header-login"));

    fieldsPanel = new QWidget(this);
    fieldsPanel->setObjectName(QStringLiteral("fieldsPanel"));
    fieldsPanel->setGeometry(0, 60, 255, 64);
    userLabel = ArialLabel(fieldsPanel, "userLabel", QStringLiteral("Kullanıcı Adı :"), 11, true);
    userLabel->setGeometry(8, 10, 86, 21);
    userEdit = InputField(fieldsPanel, "userEdit", QStringLiteral("Kullanıcı Adı"), false);
    userEdit->setGeometry(98, 10, 148, 21);
    userLabel->setBuddy(userEdit);
    passwordLabel = ArialLabel(fieldsPanel, "passwordLabel", QStringLiteral("Şifre :"), 11, true);
    passwordLabel->setGeometry(8, 36, 86, 21);
    passwordEdit = InputField(fieldsPanel, "passwordEdit", QStringLiteral("Şifre"), false);
    passwordEdit->setGeometry(98, 36, 148, 21);
    passwordEdit->setEchoMode(QLineEdit::Password);
    passwordLabel->setBuddy(passwordEdit);
    // Tab moves from the user name to the password.
    setTabOrder(userEdit, passwordEdit);

    buttonPanel = new QWidget(this);
    buttonPanel->setObjectName(QStringLiteral("buttonPanel"));
    buttonPanel->setGeometry(0, 124, 255, 31);
    okButton = Button(buttonPanel, "okButton", QStringLiteral("Tamam"));
    okButton->setGeometry(92, 4, 75, 23);
    cancelButton = Button(buttonPanel, "cancelButton", QStringLiteral("Vazgeç"));
    cancelButton->setGeometry(171, 4, 75, 23);
    hintStrip = HintStrip(this);

    connect(okButton, &QPushButton::clicked, this, &LoginForm::onOkClicked);
    connect(cancelButton, &QPushButton::clicked, this, &LoginForm::onCancelClicked);
    // The handler sees keys before the focused field does, so F2, Escape and Enter act from either
    // field.
    KeyPreview::Install(this, [this](QKeyEvent* event) { return HandleKey(event); });

    CenterOnScreen(this);
    // The cursor starts in the user-name field.
    userEdit->setFocus();
}

LoginResult LoginForm::Run()
{
    // Reset on every run, so any end other than a successful sign-in during this run reports
    // GivenUp: Escape, Vazgeç or the close button.
    m_result = LoginResult::GivenUp;
    ShowAndWait();
    return m_result;
}

bool LoginForm::event(QEvent* event)
{
    // On each activation, including a return from the failure notice, the hint strip text is
    // written again.
    if (event->type() == QEvent::WindowActivate)
        onActivated();
    return QWidget::event(event);
}

void LoginForm::onActivated()
{
    hintStrip->setText(OkCancelHint);
}

bool LoginForm::HandleKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F2:
        onOkClicked();
        return true;
    case Qt::Key_Escape:
        // Closing here leaves m_result at GivenUp.
        close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // From the user-name field Enter moves to the password, and a second Enter there signs in.
        if (focusWidget() == passwordEdit)
            onOkClicked(); // Enter in the password field signs in
        else
            focusNextChild(); // elsewhere it moves on
        return true;
    default:
        return false;
    }
}

void LoginForm::ShowFailure()
{
    ShowMessage(Notice(QStringLiteral("signInFailed"), QStringLiteral("Yönetici Girişi"),
                       QStringLiteral("Hatalı şifre girişi yaptınız, "),
                       QStringLiteral("lütfen tekrar deneyiniz ...")));
}

void LoginForm::onOkClicked()
{
    // The check runs inside the form's HandlerGuard.
    m_handlers->Run([this] {
        // After a failed check the form stays open, with the typed name and password still in the
        // fields.
        if (!SignInAdministrator(m_connection, userEdit->text(), passwordEdit->text()))
            return ShowFailure();
        m_result = LoginResult::SignedIn;
        // The name is taken as typed at the moment of the successful check.
        m_signedInUser = userEdit->text();
        close();
    });
}

void LoginForm::onCancelClicked()
{
    close();
}
