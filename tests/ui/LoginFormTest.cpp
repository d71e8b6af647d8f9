/*
 * Tests the administrator login form against a test pharmacy database whose yonetici table holds
 * one administrator. A right name and password close the form and move TheRunContext->RunState
 * from 1 to 0. Wrong or blank entries show the same failure notice and leave both the form and the
 * state as they were. Further tests cover Enter, F2, Esc and Tab, quotes in the values, a failing
 * query and the hint strip. The form deletes itself when it closes, so the QPointer form turning
 * null is how the tests see it go.
 */
#include "ui/LoginForm.h"

#include "app/RunContext.h"
#include "db/DatabaseStore.h"
#include "support/GuiDriver.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The same notice of kind 2 is expected for a blank entry, a wrong name and a wrong password
// alike.
const ShownMessage Failure{"Yönetici Girişi", "Hatalı şifre girişi yaptınız, ", "lütfen tekrar deneyiniz ...", 2};

class LoginFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        CreateTestPharmacy(env); // administrator "admin" / "1234"
        data = std::make_unique<TestRunObjects>(env);
        // The test stops here if the database cannot be connected and prepared.
        ASSERT_TRUE(data->ConnectAndPrepare());
        TheRunContext->RunState = 1; // as start-up leaves it before showing the form
        form = new LoginForm();
    }
    void TearDown() override
    {
        // Deleting through a null QPointer is a no-op, so this also covers a form that has already
        // closed itself.
        delete form.data();
        data.reset();
    }
    void Type(const QString& user, const QString& password)
    {
        form->userEdit->setText(user);
        form->passwordEdit->setText(password);
    }
    bool SignedIn()
    {
        // Waits at most 500 ms for the form to be deleted; false means it stayed open.
        return WaitUntil([this] { return form.isNull(); }, std::chrono::milliseconds(500));
    }
    int AdministratorRows()
    {
        QSqlQuery query(TheDatabaseStore->Connection.Database());
        query.exec("select count(*) from yonetici");
        query.next();
        return query.value(0).toInt();
    }

    TestEnvironment env;
    ScriptedDialogs dialogs;
    std::unique_ptr<TestRunObjects> data;
    QPointer<LoginForm> form;
};

TEST_F(LoginFormTest, RightNameAndPasswordSignIn)
{
    EXPECT_EQ(form->windowTitle(), "Yönetici Girişi");
    EXPECT_EQ(form->size(), QSize(255, 174));
    EXPECT_EQ(form->passwordEdit->echoMode(), QLineEdit::Password);
    // Trimmed to "admin" and "1234" before the check.
    Type(" admin\t", "  1234 "); // blanks and control characters around the values are removed
    QTest::mouseClick(form->okButton, Qt::LeftButton);
    EXPECT_TRUE(SignedIn());
    EXPECT_EQ(TheRunContext->RunState, 0);
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(LoginFormTest, WrongOrEmptyEntriesAreRefusedAndTheFormStays)
{
    // Values of blanks only are refused before any query: with the table gone a query would fail.
    QSqlQuery(TheDatabaseStore->Connection.Database()).exec("alter table yonetici rename to yonetici_yedek");
    // A blank name, a blank password, and values made only of spaces and a tab each count as
    // blank.
    for (const auto& [user, password] : {std::pair<QString, QString>{"", "1234"}, {"admin", ""}, {"   ", "\t "}}) {
        Type(user, password);
        form->onOkClicked();
    }
    EXPECT_TRUE(dialogs.Errors().isEmpty());
    QSqlQuery(TheDatabaseStore->Connection.Database()).exec("alter table yonetici_yedek rename to yonetici");

    for (const auto& [user, password] :
         {std::pair<QString, QString>{"admin", "12345"}, {"admin2", "1234"}, {"ad min", "1234"}}) {
        Type(user, password);
        form->onOkClicked();
    }
    // Six notices: three for the blank entries and three for the wrong ones.
    ASSERT_EQ(dialogs.Messages().size(), 6);
    for (const ShownMessage& message : dialogs.Messages())
        EXPECT_EQ(message, Failure);
    EXPECT_FALSE(form.isNull());
    EXPECT_EQ(form->userEdit->text(), "ad min"); // fields stay as typed
    EXPECT_EQ(TheRunContext->RunState, 1);

    // Earlier failures do not lock the form.
    Type("admin", "1234"); // a fourth attempt with the right values still works
    form->onOkClicked();
    EXPECT_TRUE(SignedIn());
}

TEST_F(LoginFormTest, QuotesInTheValuesCannotChangeTheStatement)
{
    // None of these values may sign in, raise a query error or change the table; the row count
    // must stay at 1.
    const QString attacks[] = {"' or '1'='1", "admin' --", "admin'); delete from yonetici; --"};
    for (const QString& attack : attacks) {
        Type(attack, attack);
        form->onOkClicked();
        Type("admin", attack);
        form->onOkClicked();
    }
    EXPECT_EQ(dialogs.Messages().size(), 6);
    EXPECT_TRUE(dialogs.Errors().isEmpty());
    EXPECT_EQ(AdministratorRows(), 1);
    EXPECT_FALSE(form.isNull());
}

TEST_F(LoginFormTest, KeysSignInMoveOnAndCancel)
{
    Type("admin", "1234");
    form->userEdit->setFocus();
    // Enter in the name field only moves the focus to the password field.
    PressKey(form, Qt::Key_Return); // Enter in the name field only moves on
    EXPECT_FALSE(form.isNull());
    EXPECT_EQ(form->focusWidget(), form->passwordEdit);
    PressKey(form, Qt::Key_Return); // Enter in the password field signs in
    EXPECT_TRUE(SignedIn());
}

TEST_F(LoginFormTest, F2SignsInFromEitherField)
{
    // Each pass signs in and so deletes the form; a new form is created and RunState is reset to 1
    // every time.
    for (const bool fromName : {true, false}) {
        TheRunContext->RunState = 1;
        form = new LoginForm();
        Type("admin", "1234");
        (fromName ? form->userEdit : form->passwordEdit)->setFocus();
        PressKey(form, Qt::Key_F2);
        EXPECT_TRUE(SignedIn()) << (fromName ? "from the name" : "from the password");
        EXPECT_EQ(TheRunContext->RunState, 0);
    }
}

TEST_F(LoginFormTest, EscapeAndVazgecCloseWithoutSigningIn)
{
    PressKey(form, Qt::Key_Escape);
    // SignedIn only waits for the form to go; RunState staying at 1 shows that this was a cancel.
    EXPECT_TRUE(SignedIn()); // closed
    EXPECT_EQ(TheRunContext->RunState, 1);
    form = new LoginForm();
    QTest::mouseClick(form->cancelButton, Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([this] { return form.isNull(); }));
    EXPECT_EQ(TheRunContext->RunState, 1);
}

TEST_F(LoginFormTest, FailingQueryIsShownAndTheFormStaysOpen)
{
    // With the table dropped, the query error, whose text names the table, goes to the error
    // display.
    QSqlQuery(TheDatabaseStore->Connection.Database()).exec("drop table yonetici");
    Type("admin", "1234");
    form->onOkClicked();
    ASSERT_EQ(dialogs.Errors().size(), 1);
    EXPECT_TRUE(dialogs.Errors()[0].contains("yonetici"));
    EXPECT_FALSE(form.isNull());
    EXPECT_EQ(TheRunContext->RunState, 1);
}

TEST_F(LoginFormTest, HintStripAndTabOrder)
{
    form->activateWindow();
    // The hint strip is not filled at once, so the test waits for it after activating the window.
    QApplication::setActiveWindow(form);
    EXPECT_TRUE(WaitUntil([this] { return !form->hintStrip->text().isEmpty(); }));
    EXPECT_EQ(form->hintStrip->text(), " [F2] Tamam   [Esc] Vazgeç");
    form->userEdit->setFocus();
    PressKey(form, Qt::Key_Tab);
    EXPECT_EQ(form->focusWidget(), form->passwordEdit);
    PressKey(form, Qt::Key_Tab); // the buttons are skipped
    EXPECT_EQ(form->focusWidget(), form->userEdit);
    // Neither button takes tab focus, so Tab cycles between the two fields only.
    EXPECT_EQ(form->okButton->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_EQ(form->cancelButton->focusPolicy() & Qt::TabFocus, 0);
}

} // namespace
