/*
 * Creates the widgets the small forms share, each named through setObjectName so it can be found
 * by name. Fields start light grey and, when asked, get a FocusColour filter parented to the
 * field, which repaints the Base colour on focus in and out and is deleted with the field.
 */
#include "ui/FormParts.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace form_parts {

namespace {

const QColor FieldGrey(0xEE, 0xEE, 0xEE);
const QColor FieldYellow(0xFF, 0xFF, 0xBF);

// Colours a field by its focus: light yellow while focused, light grey otherwise.
class FocusColour : public QObject {
public:
    using QObject::QObject;

    // Only Base changes, so text and other roles keep the field's palette.
    static void Paint(QLineEdit* field, const QColor& colour)
    {
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, colour);
        field->setPalette(palette);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A field being destroyed loses its focus when it is no longer a QLineEdit: nothing to paint.
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (!field)
            return false;
        if (event->type() == QEvent::FocusIn)
            Paint(field, FieldYellow);
        else if (event->type() == QEvent::FocusOut)
            Paint(field, FieldGrey);
        // Always returns false, so the field still receives every focus event.
        return false;
    }
};

} // namespace

QWidget* HeaderStrip(QWidget* form, const char* name)
{
    auto* strip = new QWidget(form);
    strip->setObjectName(QLatin1String(name));
    // Spans the form's width as it is at this call; a later resize of the form does not widen it.
    strip->setGeometry(0, 0, form->width(), 60);
    strip->setAutoFillBackground(true);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, Qt::white);
    strip->setPalette(palette);
    return strip;
}

QLabel* ArialLabel(QWidget* parent, const char* name, const QString& text, int pixelSize, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QLineEdit* InputField(QWidget* parent, const char* name, const QString& accessibleName, bool focusColour)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setAccessibleName(accessibleName);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    field->setFont(font);
    // Painted grey here even without a filter, so every field starts grey.
    FocusColour::Paint(field, FieldGrey);
    if (focusColour)
        field->installEventFilter(new FocusColour(field));
    return field;
}

// Trims, drops one closing colon, trims again: "Server :" gives "Server", "Ad::" gives "Ad:".
QString FieldName(const QString& labelText)
{
    QString name = labelText.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // ClickFocus: a click can focus the button but Tab skips it.
    button->setFocusPolicy(Qt::ClickFocus);
    return button;
}

QLabel* HintStrip(QWidget* form)
{
    auto* strip = new QLabel(form);
    strip->setObjectName(QStringLiteral("hintStrip"));
    // Placed 19 pixels high along the bottom, from the form's size at this call.
    strip->setGeometry(0, form->height() - 19, form->width(), 19);
    strip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    strip->setFont(QFont(QStringLiteral("Tahoma"), 8));
    return strip;
}

} // namespace form_parts
