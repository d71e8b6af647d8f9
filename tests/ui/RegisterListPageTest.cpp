/*
 * Drives the wizard's register list page, page 2, through its controls: adding serial numbers in
 * the add dialog, refusing empty, unstorable or already listed numbers, deleting after a question,
 * and the grid's layout and selection. Each test starts from WizardFixture on a fresh database,
 * seeds rows with AddRegisters, and checks the result both in the table read straight from the
 * database and in the page's current register. Scripted dialogs record every message and question
 * and give the answers queued with AnswerNext before the click that asks.
 */
#include "db/DepartmentMapping.h"
#include "support/GuiDriver.h"
#include "support/Wait.h"
#include "ui/AddRegisterDialog.h"
#include "ui/QtTranslation.h"
#include "ui/WizardFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class RegisterListPageTest : public WizardFixture {
protected:
    // Presses "Ekle" and, once the dialog is open, types `serial` and acts on it with `finish`.
    void AddThroughDialog(const QString& serial, const std::function<void(AddRegisterDialog*)>& finish = {})
    {
        // The callback is queued before the click so it is waiting when the click opens the
        // dialog; it types the number, then runs finish or presses F2, which the tests expecting a
        // stored row rely on to confirm.
        WhenIdle([serial, finish] {
            ASSERT_FALSE(TheAddRegisterDialog.isNull());
            TheAddRegisterDialog->serialEdit->setText(serial);
            if (finish)
                finish(TheAddRegisterDialog);
            else
                PressKey(TheAddRegisterDialog, Qt::Key_F2);
            if (TheAddRegisterDialog)
                TheAddRegisterDialog->reject(); // a refused number leaves the dialog open: close it here
        });
        Click(Control("addButton"));
        // Passes only once the dialog object is destroyed, not merely hidden.
        EXPECT_TRUE(WaitUntil([] { return TheAddRegisterDialog.isNull(); }));
    }
    void SetUp() override
    {
        WizardFixture::SetUp();
        // Every test here works on page 2; ShowPage also arms the navigation buttons on the way.
        ShowPage(2);
    }
    QTableView* Grid() { return Control<QTableView>("registerGrid"); }
    // Reads the serial column straight from the table, past the page's model; there is no order
    // clause, so the expected lists follow insertion order.
    QStringList StoredSerials()
    {
        QSqlQuery query(TheDatabaseStore->Connection.Database());
        query.exec(QStringLiteral("select SeriNo from Incenico"));
        QStringList serials;
        while (query.next())
            serials << query.value(0).toString();
        return serials;
    }
    // The serial of the page's current register, which moves with the grid selection.
    QString SelectedSerial() { return Registers().FieldByName("SeriNo"); }
};

TEST_F(RegisterListPageTest, AddedRegisterIsStoredActiveAndSelected)
{
    AddRegisters({"AV001"});
    AddThroughDialog("AV002");
    EXPECT_EQ(StoredSerials(), (QStringList{"AV001", "AV002"}));
    // AV002 goes in after AV001, so it lands on row 1 and must become both the current register
    // and the grid's current row.
    EXPECT_EQ(SelectedSerial(), "AV002");
    EXPECT_EQ(Registers().FieldByName("Durumu"), "Aktif");
    EXPECT_EQ(Registers().FieldByName("TumBil"), "1");
    EXPECT_EQ(Registers().FieldByName("KIS1"), "");
    EXPECT_EQ(Grid()->currentIndex().row(), 1);
    EXPECT_EQ(Grid()->model()->index(1, Registers().ColumnIndex("Durumu")).data().toString(), "Aktif");
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(RegisterListPageTest, SerialNumbersAreComparedExactlyAsTyped)
{
    AddRegisters({"AV001"});
    AddThroughDialog("  AV001 "); // surrounding blanks are kept and make another number
    AddThroughDialog("av001");    // so does letter case
    // Three distinct rows result, and no message was shown, so neither variant counted as a
    // duplicate of AV001.
    EXPECT_EQ(StoredSerials(), (QStringList{"AV001", "  AV001 ", "av001"}));
    EXPECT_TRUE(dialogs.Messages().isEmpty());
}

TEST_F(RegisterListPageTest, ListedNumberIsSelectedAndRefused)
{
    AddRegisters({"AV001", "AV002", "AV003"});
    ASSERT_EQ(SelectedSerial(), "AV001");
    // AV002 is already listed: OK keeps the dialog open, moves the selection from AV001 to AV002
    // on row 1 and shows a message; the helper's reject then closes the dialog, so no row is
    // written and the count stays 3.
    AddThroughDialog("AV002", [](AddRegisterDialog* dialog) {
        dialog->onOkClicked();
        EXPECT_TRUE(dialog->isVisible()); // stays open with the text unchanged
        EXPECT_EQ(dialog->serialEdit->text(), "AV002");
    });
    EXPECT_EQ(SelectedSerial(), "AV002");
    EXPECT_EQ(Grid()->currentIndex().row(), 1);
    EXPECT_EQ(dialogs.Last(),
              (ShownMessage{"Sicil No", "Bu Seri No listenizde kayıtlı.", "Lütfen önce onu siliniz !", 2}));
    EXPECT_EQ(StoredSerials().size(), 3);
}

TEST_F(RegisterListPageTest, EmptyOrUnstorableNumbersAreRefused)
{
    const QString empty = QStringLiteral("Sicil numarasını giriniz.");
    const QString invalid = QStringLiteral("Sicil numarası geçersiz bir karakter içeriyor.");
    const std::pair<QString, QString> cases[] = {
        {QString(), empty},
        {QStringLiteral("   "), empty},
        {QStringLiteral("\t"), empty},
        {QString::fromUtf8("AV\xD0\x96"), invalid}, // Cyrillic
        {QStringLiteral("AV\x01\x1b\t"), invalid},
        {QStringLiteral("\x1b[2JAV01"), invalid},
        {QStringLiteral("AV01\r\n23"), invalid},
        {QStringLiteral("AV\x7f"
                        "01"),
         invalid},
    };
    // Each case forgets earlier messages first, so exactly one message must come from this
    // attempt, and its first line separates an empty number (blanks and a tab count as empty) from
    // one holding a character that is refused.
    for (const auto& [serial, line1] : cases) {
        SCOPED_TRACE(serial.toStdString());
        dialogs.Forget();
        AddThroughDialog(serial, [](AddRegisterDialog* dialog) { dialog->onOkClicked(); });
        ASSERT_EQ(dialogs.Messages().size(), 1);
        EXPECT_EQ(dialogs.Messages()[0].line1, line1);
    }
    // No case stored anything; the last add confirms with F2 and shows that letters outside ASCII
    // are not refused for that alone.
    EXPECT_TRUE(StoredSerials().isEmpty());
    AddThroughDialog(QStringLiteral("ĞÜŞİÖÇ-12")); // Turkish letters are fine
    EXPECT_EQ(StoredSerials(), QStringList{"ĞÜŞİÖÇ-12"});
}

TEST_F(RegisterListPageTest, DialogKeysAndLimits)
{
    // Uses its own callback rather than AddThroughDialog because it must inspect the dialog before
    // any text is set.
    WhenIdle([] {
        AddRegisterDialog* dialog = TheAddRegisterDialog;
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->focusWidget(), dialog->serialEdit);
        EXPECT_EQ(dialog->serialEdit->maxLength(), 14);
        EXPECT_EQ(dialog->okButton->focusPolicy() & Qt::TabFocus, 0);
        // Eighteen digits typed against a limit of 14 leave only the first 14.
        QTest::keyClicks(dialog->serialEdit, "123456789012345678");
        EXPECT_EQ(dialog->serialEdit->text(), "12345678901234");
        PressKey(dialog, Qt::Key_Escape); // Vazgeç: nothing written
    });
    Click(Control("addButton"));
    EXPECT_TRUE(WaitUntil([] { return TheAddRegisterDialog.isNull(); }));
    EXPECT_TRUE(StoredSerials().isEmpty());
}

TEST_F(RegisterListPageTest, TerminalMayDeleteButNotAdd)
{
    AddRegisters({"AV001", "AV002"});
    // With computer kind "0" the add button shows a message and opens no dialog, while delete,
    // answered 1, still removes the current first row.
    TheRunContext->Settings->computerKind = "0";
    Click(Control("addButton"));
    EXPECT_TRUE(TheAddRegisterDialog.isNull());
    EXPECT_EQ(dialogs.Last(), (ShownMessage{"Ana Makine", "Lütfen ana makinede ekleyiniz !", "", 2}));

    dialogs.AnswerNext(1);
    Click(Control("deleteButton"));
    EXPECT_EQ(dialogs.Questions(), QStringList{"Bu Seri No silinsin mi?"});
    EXPECT_EQ(StoredSerials(), QStringList{"AV002"});
    // Deleting AV001, the first and current row, leaves AV002 current.
    EXPECT_EQ(SelectedSerial(), "AV002");
}

TEST_F(RegisterListPageTest, DeleteAnsweredNoStillRefreshesAndEmptyListAsksNothing)
{
    // With no rows the delete button returns without asking.
    Click(Control("deleteButton"));
    EXPECT_TRUE(dialogs.Questions().isEmpty());

    AddRegisters({"AV001"});
    // UnlockAfterDownload makes the mapping editable and a refresh of the department page makes it
    // not editable again, which is how the test sees the refresh although answer 2 kept the row.
    DepartmentMapping* mapping = wizard->findChild<DepartmentMapping*>();
    mapping->UnlockAfterDownload(); // as after a department download
    dialogs.AnswerNext(2);
    Click(Control("deleteButton"));
    EXPECT_EQ(StoredSerials(), QStringList{"AV001"});
    EXPECT_FALSE(mapping->Editable()); // the department page was refreshed
}

// The delete question is Qt's standard box: with Qt's Turkish texts loaded as at start-up, its
// buttons are "Evet" and "Hayır", Hayır the default, and Evet deletes.
TEST_F(RegisterListPageTest, RealDeleteQuestionOffersEvetAndHayir)
{
    ASSERT_FALSE(InstallQtTranslation().isEmpty());
    AddRegisters({"AV001", "AV002"});
    // With scripting off the page opens a real QMessageBox; the idle callback reads it and clicks
    // Evet.
    next_answers::SetScripted(false); // the real box this time
    QStringList buttons;
    QString defaultButton;
    WhenIdle([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Bu Seri No silinsin mi?");
        for (QAbstractButton* button : box->buttons())
            buttons << button->text().remove('&');
        defaultButton = box->defaultButton()->text().remove('&');
        box->button(QMessageBox::Yes)->click();
    });
    Click(Control("deleteButton"));
    // Sorted because QMessageBox orders its buttons by platform conventions.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Evet", "Hayır"}));
    EXPECT_EQ(defaultButton, "Hayır");
    EXPECT_EQ(StoredSerials(), QStringList{"AV002"});
}

TEST_F(RegisterListPageTest, ClickingARowSelectsTheRegister)
{
    AddRegisters({"AV001", "AV002", "AV003"});
    QTableView* grid = Grid();
    const int serial = Registers().ColumnIndex("SeriNo");
    // Clicks the centre of row 2's serial cell through the viewport, as a mouse user would.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, serial)).center());
    EXPECT_EQ(SelectedSerial(), "AV003");
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1);
}

TEST_F(RegisterListPageTest, GridShowsTwoTitledColumnsAndCannotBeEdited)
{
    AddRegisters({"AV001"});
    QTableView* grid = Grid();
    QStringList shown;
    // Hidden columns are skipped, so only the headers a user sees are compared.
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        if (!grid->isColumnHidden(column))
            shown << grid->model()->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(shown, (QStringList{"Sicil No", "Durumu"}));
    EXPECT_EQ(grid->size(), QSize(239, 328));
    // The header length is compared only once the grid is on screen, when the columns have been
    // stretched to the viewport.
    EXPECT_TRUE(WaitUntil([grid] { return grid->isVisible(); }));
    EXPECT_EQ(grid->horizontalHeader()->length(), grid->viewport()->width()) << "the two columns fill the grid";
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_FALSE(grid->verticalHeader()->isVisible());
}

TEST_F(RegisterListPageTest, ConfirmationNamesTheSelectedRegister)
{
    AddRegisters({"AV001", "AV002"});
    // Row 1 is made current directly, so the confirmation after Next must name AV002 rather than
    // the first row; answer 1 lets the wizard move on to page 3.
    Registers().SetCurrentRow(1);
    dialogs.AnswerNext(1);
    Click(Control("nextButton"));
    EXPECT_EQ(wizard->CurrentPage(), 3);
    EXPECT_EQ(dialogs.Last(),
              (ShownMessage{"Sicil No", "AV002 seçili sicil numaralı", "yazarkasaya işlem yapılacaktır.", 1}));
}

} // namespace
