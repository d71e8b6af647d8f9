#pragma once

#include <QString>
#include <functional>

class QWidget;

// The platform's standard message box with the buttons Yes and No; true for Yes.
bool AskYesNo(QWidget* parent, const QString& text, const QString& caption);

// For tests: answers AskYesNo instead of the message box; returns the previous responder.
using YesNoResponder = std::function<bool(const QString& text, const QString& caption)>;
YesNoResponder SetYesNoResponder(YesNoResponder responder);
