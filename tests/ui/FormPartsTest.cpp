// Pieces shared by the small forms.
#include "ui/FormParts.h"

#include "support/Wait.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QColor FocusedField(0xFF, 0xFF, 0xBF);
const QColor Field(0xEE, 0xEE, 0xEE);

// The field is coloured by its focus, and a part of a window deleted while its field has the focus
// goes quietly: the field loses the focus when it is half destroyed, no longer a QLineEdit (which
// the sanitizer build checks).
TEST(FormParts, AFieldShowsItsFocusAndMayBeDeletedWhileItHasIt)
{
    QWidget window;
    auto* part = new QWidget(&window);
    QLineEdit* field = form_parts::InputField(part, "field", QStringLiteral("Alan"), true);
    QLineEdit* other = form_parts::InputField(&window, "other", QStringLiteral("Diğer"), true);
    other->move(0, 40);
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return field->hasFocus(); }));
    EXPECT_EQ(field->palette().color(QPalette::Base), FocusedField);
    EXPECT_EQ(other->palette().color(QPalette::Base), Field);
    delete part;
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

} // namespace
