#pragma once

#include "db/SqliteCollation.h"

#include <QSqlDatabase>
#include <QStringList>
#include <sqlite3.h>

// Looks at an open QSQLITE connection from below Qt: the statements its driver receives, and a
// stand-in for a login without the right to create or alter tables.
class SqliteProbe {
public:
    explicit SqliteProbe(const QSqlDatabase& db) : m_handle(SqliteHandle(db)) {}
    ~SqliteProbe()
    {
        if (m_handle) {
            sqlite3_trace_v2(m_handle, 0, nullptr, nullptr);
            sqlite3_set_authorizer(m_handle, nullptr, nullptr);
        }
    }

    bool Valid() const { return m_handle != nullptr; }

    // Records the text of every statement from now on, as the driver prepared it.
    void RecordStatements()
    {
        sqlite3_trace_v2(
            m_handle, SQLITE_TRACE_STMT,
            [](unsigned, void* context, void* statement, void*) {
                auto* self = static_cast<SqliteProbe*>(context);
                self->statements << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
                return 0;
            },
            this);
    }

    // Refuses CREATE TABLE and ALTER TABLE from now on, as SQL Server does for a login without rights.
    void DenySchemaChanges()
    {
        sqlite3_set_authorizer(
            m_handle,
            [](void*, int action, const char*, const char*, const char*, const char*) {
                return (action == SQLITE_CREATE_TABLE || action == SQLITE_ALTER_TABLE) ? SQLITE_DENY : SQLITE_OK;
            },
            nullptr);
    }

    QStringList statements;

private:
    sqlite3* m_handle;
};
