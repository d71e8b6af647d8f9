#pragma once

#include <QList>
#include <QStringList>

class DatabaseConnection;

// The program's own tables in the pharmacy database: Incenico, one row per cash register with the
// department of each of its six sales categories, and IncenicoKSM, the departments the connector
// program last downloaded from a register.

// The statements that create them, in the order they run, each as the lines sent (joined with CR LF):
// Incenico with five category columns, the sixth column added on its own (so that a table an older
// version created without it gains it), and IncenicoKSM.
QList<QStringList> IntegrationTableStatements();

// Runs those statements on `connection`, each on its own: an error (the object exists, no right to
// create, a lost connection) is dropped and the next statement runs regardless. Creates what is
// missing and so also upgrades an older table.
void CreateIntegrationTables(const DatabaseConnection& connection);
