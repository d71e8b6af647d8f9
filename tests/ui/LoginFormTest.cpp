#include "ui/LoginForm.h"

#include "support/GuiDriver.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const ShownMessage Failure{"Yönetici Girişi", "Hatalı şifre girişi yaptınız, ", "lütfen tekrar deneyiniz ...",
                           MessageKind::Notice};

class LoginFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        CreateTestPharmacy(env); // administrator "admin" / "1234"
        data = std::make_unique<TestRunObjects>(env);
        ASSERT_TRUE(data->ConnectAndPrepare());
        form = std::make_unique<LoginForm>(data->databaseStore.Connection);
    }

    // Runs the form as start-up does, letting `actions` act on it once it is open; returns how it ended.
    LoginResult RunWith(const std::function<void()>& actions)
    {
        WhenIdle([this, actions] {
            actions();
            if (form->isVisible())
                form->close(); // still open after the actions: given up
        });
        return form->Run();
    }
    void Type(const QString& user, const QString& password)
    {
        form->userEdit->setText(user);
        form->passwordEdit->setText(password);
    }
    QSqlDatabase Pharmacy() { return data->databaseStore.Connection.Database(); }
    int AdministratorRows()
    {
        QSqlQuery query(Pharmacy());
        query.exec("select count(*) from yonetici");
        query.next();
        return query.value(0).toInt();
    }

    TestEnvironment env;
    ScriptedDialogs dialogs;
    std::unique_ptr<TestRunObjects> data;
    std::unique_ptr<LoginForm> form;
};

TEST_F(LoginFormTest, RightNameAndPasswordSignIn)
{
    const LoginResult result = RunWith([this] {
        EXPECT_EQ(form->windowTitle(), "Yönetici Girişi");
        EXPECT_EQ(form->size(), QSize(255, 174));
        EXPECT_EQ(form->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(form->passwordEdit->echoMode(), QLineEdit::Password);
        Type(" admin\t", "  1234 "); // blanks and control characters around the values are removed
        QTest::mouseClick(form->okButton, Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
    });
    EXPECT_EQ(result, LoginResult::SignedIn);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(LoginFormTest, WrongOrEmptyEntriesAreRefusedAndTheFormStays)
{
    const LoginResult result = RunWith([this] {
        // Values of blanks only are refused before any query: with the table gone a query would fail.
        QSqlQuery(Pharmacy()).exec("alter table yonetici rename to yonetici_yedek");
        for (const auto& [user, password] : {std::pair<QString, QString>{"", "1234"}, {"admin", ""}, {"   ", "\t "}}) {
            Type(user, password);
            form->onOkClicked();
        }
        EXPECT_TRUE(dialogs.Errors().isEmpty());
        QSqlQuery(Pharmacy()).exec("alter table yonetici_yedek rename to yonetici");

        for (const auto& [user, password] :
             {std::pair<QString, QString>{"admin", "12345"}, {"admin2", "1234"}, {"ad min", "1234"}}) {
            Type(user, password);
            form->onOkClicked();
        }
        ASSERT_EQ(dialogs.Messages().size(), 6);
        for (const ShownMessage& message : dialogs.Messages())
            EXPECT_EQ(message, Failure);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->userEdit->text(), "ad min"); // fields stay as typed

        Type("admin", "1234"); // a fourth attempt with the right values still works
        form->onOkClicked();
    });
    EXPECT_EQ(result, LoginResult::SignedIn);
}

TEST_F(LoginFormTest, QuotesInTheValuesCannotChangeTheStatement)
{
    const LoginResult result = RunWith([this] {
        const QString attacks[] = {"' or '1'='1", "admin' --", "admin'); delete from yonetici; --"};
        for (const QString& attack : attacks) {
            Type(attack, attack);
            form->onOkClicked();
            Type("admin", attack);
            form->onOkClicked();
        }
        EXPECT_TRUE(form->isVisible());
    });
    EXPECT_EQ(result, LoginResult::GivenUp);
    EXPECT_EQ(dialogs.Messages().size(), 6);
    EXPECT_TRUE(dialogs.Errors().isEmpty());
    EXPECT_EQ(AdministratorRows(), 1);
}

TEST_F(LoginFormTest, KeysSignInMoveOnAndCancel)
{
    const LoginResult result = RunWith([this] {
        Type("admin", "1234");
        form->userEdit->setFocus();
        PressKey(form.get(), Qt::Key_Return); // Enter in the name field only moves on
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->focusWidget(), form->passwordEdit);
        PressKey(form.get(), Qt::Key_Return); // Enter in the password field signs in
    });
    EXPECT_EQ(result, LoginResult::SignedIn);
}

TEST_F(LoginFormTest, F2SignsInFromEitherField)
{
    for (const bool fromName : {true, false}) {
        form = std::make_unique<LoginForm>(data->databaseStore.Connection);
        const LoginResult result = RunWith([this, fromName] {
            Type("admin", "1234");
            (fromName ? form->userEdit : form->passwordEdit)->setFocus();
            PressKey(form.get(), Qt::Key_F2);
        });
        EXPECT_EQ(result, LoginResult::SignedIn) << (fromName ? "from the name" : "from the password");
    }
}

TEST_F(LoginFormTest, EscapeAndVazgecCloseWithoutSigningIn)
{
    Type("admin", "1234");
    EXPECT_EQ(RunWith([this] {
                  PressKey(form.get(), Qt::Key_Escape);
                  EXPECT_FALSE(form->isVisible());
              }),
              LoginResult::GivenUp);
    form = std::make_unique<LoginForm>(data->databaseStore.Connection);
    Type("admin", "1234");
    EXPECT_EQ(RunWith([this] {
                  QTest::mouseClick(form->cancelButton, Qt::LeftButton);
                  EXPECT_FALSE(form->isVisible());
              }),
              LoginResult::GivenUp);
}

TEST_F(LoginFormTest, FailingQueryIsShownAndTheFormStaysOpen)
{
    const LoginResult result = RunWith([this] {
        QSqlQuery(Pharmacy()).exec("drop table yonetici");
        Type("admin", "1234");
        form->onOkClicked();
        ASSERT_EQ(dialogs.Errors().size(), 1);
        EXPECT_TRUE(dialogs.Errors()[0].contains("yonetici"));
        EXPECT_TRUE(form->isVisible());
    });
    EXPECT_EQ(result, LoginResult::GivenUp);
}

TEST_F(LoginFormTest, HintStripAndTabOrder)
{
    RunWith([this] {
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(WaitUntil([this] { return !form->hintStrip->text().isEmpty(); }));
        EXPECT_EQ(form->hintStrip->text(), " [F2] Tamam   [Esc] Vazgeç");
        form->userEdit->setFocus();
        PressKey(form.get(), Qt::Key_Tab);
        EXPECT_EQ(form->focusWidget(), form->passwordEdit);
        PressKey(form.get(), Qt::Key_Tab); // the buttons are skipped
        EXPECT_EQ(form->focusWidget(), form->userEdit);
        EXPECT_EQ(form->okButton->focusPolicy() & Qt::TabFocus, 0);
        EXPECT_EQ(form->cancelButton->focusPolicy() & Qt::TabFocus, 0);
    });
}

} // namespace
