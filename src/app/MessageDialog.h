#pragma once

#include <QString>
#include <functional>

// How the run context's ShowMessageDialog reaches a dialog. The forms library installs the real
// dialog; code under test can install a scripted responder instead.
using MessageDialogPresenter =
    std::function<quint8(const QString& title, const QString& line1, const QString& line2, quint8 kind)>;

// Installs `presenter` and returns the one it replaces.
MessageDialogPresenter SetMessageDialogPresenter(MessageDialogPresenter presenter);

// Shows a message through the installed presenter and returns its result (0 when none is installed).
// Over-long lines are shortened first (ShortenLongLines).
quint8 PresentMessageDialog(const QString& title, const QString& line1, const QString& line2, quint8 kind);
