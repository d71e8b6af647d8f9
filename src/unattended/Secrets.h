#pragma once

#include "unattended/SetupAnswers.h"

#include <QStringList>
#include <functional>
#include <optional>

// The passwords of a set-up that the answer file leaves out: the administrator's, and the manual
// set-up's database password. Each is taken from its environment variable, else asked for.

// Asks for a password with `prompt`; nothing when it cannot be asked or was not given.
using AskSecret = std::function<std::optional<QString>(const QString& prompt)>;

// Fills in the missing passwords of `answers` from the environment, then through `ask` when one is
// given. Returns, in Turkish, what is still missing ("yönetici şifresi", ...), each with where it may
// be given.
QStringList CompleteSecrets(SetupAnswers& answers, const AskSecret& ask);

// Whether the answer file itself holds a password.
bool FileHoldsSecrets(const SetupAnswers& answers);

// The passwords the answers hold, for masking them in the log.
QStringList SecretsOf(const SetupAnswers& answers);
