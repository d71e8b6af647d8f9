#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Pieces shared by the small forms (login, add-register dialog, connection settings).
namespace form_parts {

// A white header strip of 60 pixels across the top of `form`.
QWidget* HeaderStrip(QWidget* form, const char* name);

// A label in Arial of `pixelSize` pixels.
QLabel* ArialLabel(QWidget* parent, const char* name, const QString& text, int pixelSize, bool bold);

// A text field in Arial bold on light grey; with `focusColour` it turns light yellow while it has
// the focus.
QLineEdit* InputField(QWidget* parent, const char* name, const QString& accessibleName, bool focusColour);

// A field's accessible name: the text of its label without the closing colon ("Server :" -> "Server").
QString FieldName(const QString& labelText);

// A push button that the Tab key skips. Its accessible name is its caption, whatever it reads.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption);

// The one-line hint strip along the bottom edge (Tahoma).
QLabel* HintStrip(QWidget* form);

// The hint strip's text on the forms that sign in or add with F2 and cancel with Esc.
inline const QString OkCancelHint = QStringLiteral(" [F2] Tamam   [Esc] Vazgeç");

} // namespace form_parts
