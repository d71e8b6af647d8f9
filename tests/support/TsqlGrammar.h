#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// T-SQL's grammar as sqlfluff knows it (`sqlfluff parse --dialect tsql`, Debian's package), run once
// over many texts, each in a file of its own so that one text's fault cannot swallow the next.
// For each text, in order, the parts that the grammar could neither lex nor parse: empty when the
// whole text parsed. Throws std::runtime_error when sqlfluff cannot be run, does not finish within
// `timeoutMs`, or answers in a way that cannot be read.
QList<QStringList> UnparsedTsql(const QStringList& texts, int timeoutMs = 45000);
