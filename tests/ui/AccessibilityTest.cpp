// Every form and page as a screen reader meets it: read and driven through the accessibility interface
// only, as an assistive program would. Controls are found by their objectName.
#include "support/GuiDriver.h"
#include "support/QtPrinting.h"
#include "support/Wait.h"
#include "ui/AddRegisterDialog.h"
#include "ui/ConnectionSettingsForm.h"
#include "ui/FormParts.h"
#include "ui/LoginForm.h"
#include "ui/MessageDialog.h"
#include "ui/WizardFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTextEdit>
#include <gmock/gmock.h>

namespace {

// The non-null check uses EXPECT_NE, so a control without an accessibility interface shows up as a
// failure of the running test, and the pointer is returned either way.
QAccessibleInterface* Accessible(QObject* object)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(node, nullptr);
    return node;
}

QString Name(QObject* object)
{
    // The accessible name is what a screen reader speaks for the control.
    return Accessible(object)->text(QAccessible::Name);
}

// Runs an action of the control's accessibility interface ("Press", "Toggle", ...).
void Act(QObject* control, const QString& action)
{
    // The ASSERTs below end only this helper on failure, not the calling test. The requested
    // action must appear among the interface's own action names, so the test shows that the action
    // is offered and not only that it works.
    QAccessibleActionInterface* actions = Accessible(control)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(action)) << action.toStdString();
    actions->doAction(action);
}

// The label whose buddy `field` is, if there is one.
const QLabel* BuddyLabel(const QWidget* field)
{
    // All labels of the window are searched, since a label may sit in another panel than its
    // field; the first label whose buddy is the field wins.
    for (const QLabel* label : field->window()->findChildren<QLabel*>())
        if (label->buddy() == field)
            return label;
    return nullptr;
}

QString Describe(const QWidget* widget)
{
    // Problems name a control by its objectName, or by its class name, such as QLineEdit, when it
    // has none.
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Walks the accessibility tree below `node` and reports every shown control whose accessible name is
// empty or differs from what the control shows: a button's or radio's caption, a label's text, a
// field's label (without its colon). A combo box's value is its current entry.
void CheckNames(QAccessibleInterface* node, QStringList& problems)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        // Invisible children are skipped, so controls of other wizard pages or hidden panels never
        // count.
        if (!child || child->state().invisible)
            continue;
        auto* widget = qobject_cast<QWidget*>(child->object());
        if (!widget)
            continue; // the cells of a grid: checked on their own
        const QString name = child->text(QAccessible::Name);
        // An empty name is a problem even when the expected text is empty too. For example, a
        // button proceedButton captioned "Devam" but with an empty name reports: proceedButton:
        // named "", shows the caption "Devam".
        const auto expect = [&](const QString& expected, const char* what) {
            if (name.isEmpty() || name != expected)
                problems << QStringLiteral("%1: named \"%2\", shows %3 \"%4\"")
                                .arg(Describe(widget), name, QLatin1String(what), expected);
        };
        // A field with a buddy label must carry the label's text as its name. A field without one
        // only needs some name, whatever it is.
        const auto expectNamed = [&] {
            const QLabel* label = BuddyLabel(widget);
            if (label)
                expect(form_parts::FieldName(label->text()), "the label");
            else if (name.isEmpty())
                problems << Describe(widget) + QStringLiteral(": no name");
        };

        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // Ampersands mark mnemonics and are not spoken, so "&Kaydet" is expected to be named
            // "Kaydet".
            expect(QString(button->text()).remove(QLatin1Char('&')), "the caption");
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (!label->text().isEmpty()) // a picture has no text
                expect(label->text(), "the text");
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            expectNamed();
            const QString value = child->text(QAccessible::Value);
            // The value a screen reader reads for a combo box must match the entry it shows.
            if (value != list->currentText())
                problems << QStringLiteral("%1: value \"%2\", shows \"%3\"")
                                .arg(Describe(widget), value, list->currentText());
            // An editable combo box holds a line edit of its own, which must be named as well.
            if (list->isEditable() && Name(list->lineEdit()).isEmpty())
                problems << Describe(widget) + QStringLiteral(": its text field has no name");
        } else if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractItemView*>(widget) ||
                   qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget)) {
            expectNamed();
        } else {
            // Only widgets of no known kind are searched deeper; buttons, labels, combo boxes and
            // fields end the walk.
            CheckNames(child, problems); // a panel or page: what it holds
        }
    }
}

QStringList NameProblems(QWidget* window)
{
    QStringList problems;
    CheckNames(Accessible(window), problems);
    return problems;
}

class AccessibilityTest : public WizardFixture {
protected:
    // SCOPED_TRACE labels every failure with the page or step being checked. The window must be
    // visible, since CheckNames skips invisible children.
    void ExpectNamesFollowWhatIsShown(QWidget* window, const std::string& situation)
    {
        SCOPED_TRACE(situation);
        ASSERT_TRUE(window->isVisible());
        EXPECT_THAT(NameProblems(window), testing::IsEmpty());
    }
};

TEST_F(AccessibilityTest, EveryWizardPageNamesItsControlsAfterWhatTheyShow)
{
    AddRegisters({"AV0123456789"});
    // Pages are numbered from 1 to PageCount, and each is made current and checked in turn.
    for (int page = 1; page <= SetupWizard::PageCount; ++page) {
        wizard->SetCurrentPage(page);
        ExpectNamesFollowWhatIsShown(wizard, "page " + std::to_string(page));
    }
}

TEST_F(AccessibilityTest, SettingsFormNamesFollowItsStepsWhenDrivenThroughTheAccessibilityInterface)
{
    auto* form = new ConnectionSettingsForm();
    // The guard deletes the form even when an ASSERT returns from the test early.
    const auto close = qScopeGuard([form] { delete form; });
    form->show();
    // No "Data" folder here: a terminal, whose action button reads "Devam".
    ExpectNamesFollowWhatIsShown(form, "type choice");
    EXPECT_EQ(Name(form->proceedButton), "Devam");

    // The radio is toggled through its accessibility action rather than a click, so the caption of
    // the action button must follow that action alone.
    Act(form->manualRadio, QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(Name(form->proceedButton), "Ayrıntılar");
    Act(form->proceedButton, QAccessibleActionInterface::pressAction());
    // The manual panel shows only after the press is handled, so the test waits for it.
    ASSERT_TRUE(WaitUntil([form] { return form->manualPanel->isVisible(); }));
    EXPECT_EQ(Name(form->proceedButton), "Kaydet");
    EXPECT_EQ(Name(form->connectionStatus), "Başarısız");
    ExpectNamesFollowWhatIsShown(form, "manual details");

    Act(form->testButton, QAccessibleActionInterface::pressAction()); // the test pharmacy connects
    // The connection test ends asynchronously, so the status text is awaited before its accessible
    // name is compared.
    ASSERT_TRUE(WaitUntil([form] { return form->connectionStatus->text() == "Başarılı"; }));
    EXPECT_EQ(Name(form->connectionStatus), "Başarılı");
    EXPECT_EQ(Name(form->computerKindCombo), "Bu Bilgisayarın Türü");
    EXPECT_EQ(Accessible(form->computerKindCombo)->text(QAccessible::Value), "Ana Makine");

    Act(form->backButton, QAccessibleActionInterface::pressAction());
    Act(form->terminalRadio, QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(Name(form->proceedButton), "Devam");
    Act(form->proceedButton, QAccessibleActionInterface::pressAction()); // searches the (silent) network
    ASSERT_TRUE(WaitUntil([form] { return form->mainComputerPanel->isVisible(); }));
    ExpectNamesFollowWhatIsShown(form, "host name");
    EXPECT_EQ(Name(form->mainComputerCombo), "Ana Makine Adı");
}

TEST_F(AccessibilityTest, LoginMessageAndAddRegisterDialogsNameTheirControls)
{
    auto* login = new LoginForm();
    ExpectNamesFollowWhatIsShown(login, "login");
    delete login;

    // Both message kinds, 1 and 2, are shown and checked, each dialog deleted before the next is
    // made.
    for (const quint8 kind : {1, 2}) {
        auto* message = new MessageDialog();
        message->Prepare("Başlık", "Birinci satır", "İkinci satır", kind);
        message->show();
        ExpectNamesFollowWhatIsShown(message, "message kind " + std::to_string(kind));
        delete message;
    }

    auto* addRegister = new AddRegisterDialog(
        Registers(), [] {}, wizard);
    addRegister->show();
    ExpectNamesFollowWhatIsShown(addRegister, "add register");
    delete addRegister;
}

TEST_F(AccessibilityTest, AgreementChosenThroughTheAccessibilityActionOpensAndClosesTheGate)
{
    // On the first page, the next button stays disabled until the agreement is accepted through
    // the accept radio.
    ASSERT_FALSE(Control("nextButton")->isEnabled());
    Act(Control<QRadioButton>("acceptRadio"), QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(Control<QRadioButton>("acceptRadio")->isChecked());
    EXPECT_TRUE(Control("nextButton")->isEnabled());
    Act(Control<QRadioButton>("declineRadio"), QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(Control("nextButton")->isEnabled());
}

TEST_F(AccessibilityTest, RegisterGridAnnouncesOnlyTheColumnsItShows)
{
    AddRegisters({"AV001", "AV002"});
    wizard->SetCurrentPage(2);
    QAccessibleTableInterface* table = Accessible(Control("registerGrid"))->tableInterface();
    ASSERT_NE(table, nullptr);
    // The grid shows two columns, and the table interface must report exactly those and no hidden
    // ones.
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->columnDescription(0), "Sicil No");
    EXPECT_EQ(table->columnDescription(1), "Durumu");
    // Row 1 is the second register added, AV002, whose status cell reads "Aktif".
    ASSERT_NE(table->cellAt(1, 0), nullptr);
    EXPECT_EQ(table->cellAt(1, 0)->text(QAccessible::Name), "AV002");
    EXPECT_EQ(table->cellAt(1, 1)->text(QAccessible::Name), "Aktif");
}

TEST_F(AccessibilityTest, NextAndBackArePressedFromTheKeyboardWhereTheyAreShownAndEnabled)
{
    // Alt shortcuts reach the wizard only while it is the active window, so the test waits until
    // it is.
    wizard->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(wizard));
    QAccessibleActionInterface* next = Accessible(Control("nextButton"))->actionInterface();
    EXPECT_EQ(next->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{"Alt+Right"});
    EXPECT_EQ(Accessible(Control("backButton"))
                  ->actionInterface()
                  ->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              QStringList{"Alt+Left"});

    const auto press = [this](Qt::Key key) {
        PressKey(wizard, key, Qt::AltModifier);
        QTest::qWait(250); // a shortcut presses the button as a click would, shown for a moment
    };
    press(Qt::Key_Right); // "İleri" is disabled until the agreement is accepted
    EXPECT_EQ(wizard->CurrentPage(), 1);
    press(Qt::Key_Left); // "Geri" is hidden on page 1
    EXPECT_EQ(wizard->CurrentPage(), 1);

    // From page 3, one Alt+Right goes to page 4, and two Alt+Left presses return to page 2.
    wizard->SetCurrentPage(2);
    wizard->SetCurrentPage(3);
    press(Qt::Key_Right);
    EXPECT_EQ(wizard->CurrentPage(), 4);
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    EXPECT_EQ(wizard->CurrentPage(), 2);

    // From the address field the shortcut acts too, and the typing goes on where it was.
    wizard->SetCurrentPage(10);
    Control("ipAddressEdit")->setFocus();
    press(Qt::Key_Right);
    // Next with the address field empty shows the error dialog that dialogs records, and keyboard
    // focus stays in the field.
    EXPECT_EQ(dialogs.Last(), (ShownMessage{"Hata", "IP Adresini giriniz.", "", 2}));
    EXPECT_EQ(QApplication::focusWidget(), Control("ipAddressEdit"));
}

} // namespace
