/*
 * Asks for an administrator's user name and password and lets the run continue only when they
 * match. The form builds and shows itself in its constructor and deletes itself on close, which
 * empties OnayForm. Tamam, F2 or Enter in the password field run the check. A blank field or a
 * failed AdministratorMatches gives the same error notice and leaves the form open, while a match
 * sets Vessa->RunState to 0 and closes it. Escape and Vazgeç close it without changing the run
 * state.
 */
#include "ui/OnayFormUnit.h"

#include "app/NortalisUnit.h"
#include "db/AdministratorLogin.h"
#include "register/Trim.h"
#include "ui/FormParts.h"
#include "ui/HandlerGuard.h"
#include "ui/KeyPreview.h"
#include "ui/Pictures.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace form_parts;

// Guarded pointer, null again once the self-deleting form is gone.
QPointer<TOnayForm> OnayForm;

TOnayForm::TOnayForm(QWidget* parent) : QWidget(parent), m_handlers(new HandlerGuard(this))
{
    setObjectName(QStringLiteral("OnayForm"));
    // Deleted after close; OnayForm then reads as null, so a new login needs a new form.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("Yönetici Girişi"));
    setFixedSize(255, 174);

    Panel8 = HeaderStrip(this, "Panel8");
    Label15 = ArialLabel(Panel8, "Label15", QStringLiteral("Yönetici Girişi"), 13, true);
    Label15->setGeometry(10, 6, 190, 18);
    lb_1 = ArialLabel(Panel8, "lb_1", QStringLiteral("Yapmakta olduğunuz işlem için"), 11, false);
    lb_1->setGeometry(18, 26, 190, 14);
    lb_2 = ArialLabel(Panel8, "lb_2", QStringLiteral("yönetici bilgilerini girmelisiniz..."), 11, false);
    lb_2->setGeometry(18, 40, 190, 14);
    Image1 = new QLabel(Panel8);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(203, 6, 48, 48);
    pictures::Show(Image1, QStringLiteral("header-logo"));
    Image2 = new QLabel(Panel8);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(203, 42, 16, 16); // a small lock over the logo's corner
    pictures::Show(Image2, QStringLiteral("header-login"));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 60, 255, 64);
    Label38 = ArialLabel(Panel1, "Label38", QStringLiteral("Kullanıcı Adı :"), 11, true);
    Label38->setGeometry(8, 10, 86, 21);
    kullanici_edit = InputField(Panel1, "kullanici_edit", QStringLiteral("Kullanıcı Adı"), false);
    kullanici_edit->setGeometry(98, 10, 148, 21);
    Label38->setBuddy(kullanici_edit);
    Label1 = ArialLabel(Panel1, "Label1", QStringLiteral("Şifre :"), 11, true);
    Label1->setGeometry(8, 36, 86, 21);
    sifre_edit = InputField(Panel1, "sifre_edit", QStringLiteral("Şifre"), false);
    sifre_edit->setGeometry(98, 36, 148, 21);
    sifre_edit->setEchoMode(QLineEdit::Password);
    Label1->setBuddy(sifre_edit);
    setTabOrder(kullanici_edit, sifre_edit);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, 124, 255, 31);
    TamamBtn = Button(Panel2, "TamamBtn", QStringLiteral("Tamam"));
    TamamBtn->setGeometry(92, 4, 75, 23);
    VazgecBtn = Button(Panel2, "VazgecBtn", QStringLiteral("Vazgeç"));
    VazgecBtn->setGeometry(171, 4, 75, 23);
    MenuBar = HintStrip(this);

    connect(TamamBtn, &QPushButton::clicked, this, &TOnayForm::TamamBtnClick);
    connect(VazgecBtn, &QPushButton::clicked, this, &TOnayForm::VazgecBtnClick);
    KeyPreview::Install(this, [this](QKeyEvent* event) { return FormKeyDown(event); });

    CenterOnScreen(this);
    // Focus starts on the user name, so typing can begin at once.
    kullanici_edit->setFocus();
    show(); // shown on creation
}

bool TOnayForm::event(QEvent* event)
{
    // Each activation, not only the first, rewrites the hint strip.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}

void TOnayForm::FormActivate()
{
    MenuBar->setText(OkCancelHint);
}

bool TOnayForm::FormKeyDown(QKeyEvent* event)
{
    switch (event->key()) {
    // F2 signs in from any field, as Tamam does.
    case Qt::Key_F2:
        TamamBtnClick();
        return true;
    case Qt::Key_Escape:
        // Escape closes like Vazgeç, leaving RunState unchanged.
        close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focusWidget() == sifre_edit)
            TamamBtnClick(); // Enter in the password field signs in
        else
            focusNextChild(); // elsewhere it moves on
        return true;
    default:
        return false;
    }
}

void TOnayForm::ShowFailure()
{
    // One message for every failure, so it does not say whether the name, the password or the
    // match failed.
    Vessa->ShowMessageDialog(QStringLiteral("Yönetici Girişi"), QStringLiteral("Hatalı şifre girişi yaptınız, "),
                             QStringLiteral("lütfen tekrar deneyiniz ..."), 2);
}

void TOnayForm::TamamBtnClick()
{
    m_handlers->Run([this] {
        // Both values go through TrimmedText before the checks; a blank result stops with the
        // failure notice before any database lookup.
        const QString user = TrimmedText(kullanici_edit->text());
        if (user.isEmpty())
            return ShowFailure();
        const QString password = TrimmedText(sifre_edit->text());
        if (password.isEmpty())
            return ShowFailure();
        if (!AdministratorMatches(user, password))
            return ShowFailure();
        Vessa->RunState = 0;
        close();
    });
}

void TOnayForm::VazgecBtnClick()
{
    close();
}

void TOnayForm::closeEvent(QCloseEvent* event)
{
    // Accepting lets WA_DeleteOnClose delete the form after every close, whichever way it was
    // asked for.
    event->accept(); // destroyed after the close; the reference empties with it
}
