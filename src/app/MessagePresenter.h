#pragma once

#include <QString>
#include <functional>

// How the run context's ShowMessageDialog reaches the message dialog, which the forms library
// installs (tests answer it through next_answers instead).
using MessagePresenter =
    std::function<quint8(const QString& title, const QString& line1, const QString& line2, quint8 kind)>;

// Installs `presenter`, once at start.
void SetMessagePresenter(MessagePresenter presenter);

// Shows a message through the installed presenter and returns its result (0 when none is installed).
// Over-long lines are shortened first (ShortenLongLines).
quint8 PresentMessage(const QString& title, const QString& line1, const QString& line2, quint8 kind);
