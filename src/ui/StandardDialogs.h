#pragma once

#include <QString>

class QWidget;

// The platform's standard message box with the buttons Yes and No; true for Yes.
bool AskYesNo(QWidget* parent, const QString& text, const QString& caption);
