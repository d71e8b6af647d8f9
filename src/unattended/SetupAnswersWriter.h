#pragma once

#include "unattended/SetupAnswers.h"

#include <QByteArray>
#include <QString>

// The text of an answer file for `answers`, as UTF-8 with a comment for each section, ready to be read
// back by ReadSetupAnswers: what the wizard records. Passwords are never written; comments say where
// they may be given instead. `heading` opens the file as a comment (one line per line).
QByteArray SetupAnswersText(const SetupAnswers& answers, const QString& heading);
