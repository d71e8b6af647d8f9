#pragma once

#include <QString>

class QWidget;

// The platform's standard message box with the buttons Yes and No; true for Yes. `name` tells the
// question from every other (Message::name), for the queue of next answers.
bool AskYesNo(QWidget* parent, const QString& name, const QString& text, const QString& caption);
