#pragma once

#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Everything a set-up leaves behind on a workstation, to compare two set-ups: the stored connection
// settings, the rows of Incenico, IncenicoKSM and its (NULL spelled out, in the order stored),
// GMP.XML's bytes and the programs started.
struct SetupState {
    QMap<QString, QString> settings;
    QList<QStringList> registers;
    QList<QStringList> departments;
    QList<QStringList> hostRows;
    QByteArray gmpConfig; // empty when there is none
    QStringList startedPrograms;
    bool operator==(const SetupState&) const = default;
};

// The state in `env`, the pharmacy database being `database` on `server`.
SetupState ReadSetupState(const TestEnvironment& env, const QString& server, const QString& database = "Lorvane");

// The rows of a query on that database, NULL spelled out; none when the query fails.
QList<QStringList> QueryRows(const TestEnvironment& env, const QString& server, const QString& sql,
                             const QString& database = "Lorvane");

// Runs statements on that database (to prepare a fault); false when one fails.
bool ExecuteStatements(const TestEnvironment& env, const QString& server, const QStringList& statements,
                       const QString& database = "Lorvane");

void PrintTo(const SetupState& state, std::ostream* out);
