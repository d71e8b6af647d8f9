/*
 * Answers TDS SQL batches and RPC calls by running their statements on an SQLite database and
 * turning each statement's result into response tokens. For a call, Describe works out the
 * statement and its parameter declarations from the procedure's positional parameters. AnswerCall
 * then names the remaining values through DeclaredNames and Bound, Run prepares and steps each
 * statement with Bind, and WriteOutcomes writes result sets and DONE tokens. Handles from
 * sp_prepare and sp_prepexec live in m_prepared for the session's lifetime, so a later sp_execute
 * or sp_unprepare can find them. A StatementError thrown on the way becomes an ERROR token
 * followed by a DONE token with the error flag.
 */
#include "support/TdsSession.h"

#include "db/SqliteCollation.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace {

using tds::Tokens;

// An error of a statement, with SQL Server's message number where one fits.
struct StatementError {
    // Reported as the ERROR token's message number; SQLite's own failures all use 50000.
    qint32 number;
    QString text;
};

// What one statement gave: a result set, or the rows it changed when it counts them.
struct Outcome {
    QList<tds::Column> columns; // empty: no result set
    QList<QVariantList> rows;
    // When set, the DONE token carries the Count flag and `count`.
    bool counted = false;
    qint64 count = 0;
};

// A statement's parameters by name ("@P1"), as bound to it.
using Bindings = QList<QPair<QString, QVariant>>;

// The names of the parameters that "@P1 nvarchar(12),@P2 decimal(9,2)" declares, in order.
QStringList DeclaredNames(const QString& declarations)
{
    // A name counts only at the start or right after a comma, so the commas that separate
    // declarations are what this relies on.
    static const QRegularExpression name(QStringLiteral("(?:^|,)\\s*(@\\w+)"));
    QStringList names;
    // Parenthesised text is blanked (the closing parenthesis stays) so that the comma in
    // "decimal(9,2)" cannot start a name: "@P1 nvarchar(12),@P2 decimal(9,2)" becomes "@P1
    // nvarchar   ),@P2 decimal    )", giving @P1 and @P2.
    QString outsideParentheses;
    int depth = 0;
    for (const QChar c : declarations) {
        depth += c == QLatin1Char('(') ? 1 : c == QLatin1Char(')') ? -1 : 0;
        outsideParentheses += depth > 0 ? QLatin1Char(' ') : c;
    }
    for (auto match = name.globalMatch(outsideParentheses); match.hasNext();)
        names << match.next().captured(1);
    return names;
}

// LEN: the number of characters without the trailing blanks.
void Length(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(arguments[0])));
    qsizetype end = text.size();
    // Only spaces are trimmed, and the count is in UTF-16 code units: 'ab  ' gives 2, and an
    // all-blank text gives 0.
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    sqlite3_result_int64(context, end);
}

// Turkish_BIN2: the texts' bytes compared, which for UTF-8 is the order of the code points.
int CompareBinary(void*, int leftLength, const void* left, int rightLength, const void* right)
{
    const int common = std::min(leftLength, rightLength);
    const int compared = std::memcmp(left, right, size_t(common));
    // Equal common prefixes fall back to the lengths, so "ab" sorts before "abc".
    return compared != 0 ? compared : leftLength - rightLength;
}

// The values of the call from parameter `first` on, named as the declarations name them.
Bindings Bound(const SqlServerRequest& request, const tds::ProcedureCall& call, int first)
{
    const QStringList names = DeclaredNames(request.parameterDeclarations);
    Bindings bindings;
    for (int at = first; at < call.parameters.size(); ++at) {
        const tds::Parameter& parameter = call.parameters[at];
        // A value sent without a name takes the declared name at its position counted from
        // `first`: for sp_executesql (first 2), parameter 2 gets the first declared name. When
        // there are fewer declarations than values, the name is empty.
        bindings.append({parameter.name.isEmpty() ? names.value(at - first) : parameter.name, parameter.value});
    }
    return bindings;
}

// The tokens of the statements' outcomes: each result set, each followed by its DONE token.
void WriteOutcomes(Tokens& tokens, const QList<Outcome>& outcomes, Tokens::Done kind)
{
    for (int i = 0; i < outcomes.size(); ++i) {
        const Outcome& outcome = outcomes[i];
        if (!outcome.columns.isEmpty()) {
            tokens.ColumnMetadata(outcome.columns);
            for (const QVariantList& row : outcome.rows)
                tokens.Row(outcome.columns, row);
        }
        // Inside a procedure every DONEINPROC keeps the More flag, because the procedure's own
        // DONE follows. In a batch only the last DONE clears it: two statements give DONE(More)
        // then DONE(0).
        const bool last = i + 1 == outcomes.size() && kind == Tokens::Done::Statement;
        tokens.DoneToken(kind, quint16((last ? 0 : Tokens::More) | (outcome.counted ? Tokens::Count : 0)),
                         quint64(outcome.count));
    }
}

// Binds the values of the parameters that the statement names.
void Bind(sqlite3_stmt* statement, const Bindings& bindings)
{
    // SQLite numbers parameters from 1, and its names keep the "@", so "@p1" in the statement
    // matches a binding "@P1" without regard to case.
    for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i) {
        const QString name = QString::fromUtf8(sqlite3_bind_parameter_name(statement, i));
        const auto bound = std::find_if(bindings.begin(), bindings.end(), [&name](const auto& binding) {
            return binding.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (bound == bindings.end())
            throw StatementError{137, QStringLiteral("Must declare the scalar variable \"%1\".").arg(name)};
        const QVariant& value = bound->second;
        if (value.isNull()) {
            sqlite3_bind_null(statement, i);
        } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(statement, i, value.toLongLong());
        } else {
            const QByteArray text = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because `text` is destroyed at the end
            // of this iteration.
            sqlite3_bind_text(statement, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }
}

// The value of a column of the current row: a whole number, a text or NULL.
QVariant ColumnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return QVariant();
    default:
        // Text and blob values both come here and are read as UTF-8 text.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
    }
}

// The columns of a result: "int" in the declared type makes an int column, a computed whole number
// a bigint, everything else text as wide as the declared length or the longest value.
QList<tds::Column> Columns(sqlite3_stmt* statement, const QList<QVariantList>& rows)
{
    static const QRegularExpression length(QStringLiteral("\\((\\d+)\\)"));
    QList<tds::Column> columns;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        tds::Column column;
        column.name = QString::fromUtf8(sqlite3_column_name(statement, i));
        const QString declared = QString::fromUtf8(sqlite3_column_decltype(statement, i));
        // A computed column's type is judged from the first row alone; an empty result leaves such
        // a column as text.
        const QVariant first = rows.isEmpty() ? QVariant() : rows.first().value(i);
        // Any declared type containing "int", such as INTEGER, gives the 4-byte int column.
        if (declared.contains(QLatin1String("int"), Qt::CaseInsensitive))
            column.type = tds::Column::Type::Int;
        else if (declared.isEmpty() && first.typeId() == QMetaType::LongLong)
            column.type = tds::Column::Type::BigInt;
        // The width starts at 1, is raised to a declared "(n)" and then to the longest value, and
        // is capped at 4000: "varchar(20)" whose longest value has 25 characters gives 25.
        int characters = 1;
        if (const auto match = length.match(declared); match.hasMatch())
            characters = match.captured(1).toInt();
        for (const QVariantList& row : rows)
            characters = std::max(characters, int(row.value(i).toString().size()));
        column.characters = std::min(characters, 4000);
        columns.append(column);
    }
    return columns;
}

// Whether a statement changes rows, whose number its DONE token then carries.
bool CountsRows(sqlite3_stmt* statement)
{
    static const QRegularExpression changing(QStringLiteral("^\\s*(insert|update|delete)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    return changing.match(QString::fromUtf8(sqlite3_sql(statement))).hasMatch();
}

// Runs every statement of `text`; throws StatementError with SQLite's message.
QList<Outcome> Run(sqlite3* database, const QString& text, const Bindings& bindings)
{
    // sqlite3_prepare_v2 moves `at` past the statement it compiled. Each statement is stepped to
    // the end before the next is prepared, so later statements see earlier changes.
    const QByteArray utf8 = text.toUtf8();
    const char* at = utf8.constData();
    const char* const end = at + utf8.size();
    QList<Outcome> outcomes;
    while (at < end) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, at, int(end - at), &statement, &at) != SQLITE_OK)
            throw StatementError{50000, QString::fromUtf8(sqlite3_errmsg(database))};
        // `at` has already moved past the blanks, so the loop still advances.
        if (!statement)
            continue; // only blanks or a comment were left
        // The statement is finalized even when Bind or a step throws.
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalize(statement, &sqlite3_finalize);
        // Every statement gets the same bindings and binds only the names it uses; a name missing
        // from them throws 137.
        Bind(statement, bindings);
        QList<QVariantList> rows;
        int stepped;
        while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) {
            QVariantList row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                row << ColumnValue(statement, i);
            rows << row;
        }
        if (stepped != SQLITE_DONE)
            throw StatementError{50000, QString::fromUtf8(sqlite3_errmsg(database))};
        Outcome outcome;
        if (sqlite3_column_count(statement) > 0) {
            outcome.columns = Columns(statement, rows);
            outcome.rows = rows;
            outcome.counted = true;
            // A result set also counts its rows, which its DONE token reports.
            outcome.count = rows.size();
        } else if (CountsRows(statement)) {
            outcome.counted = true;
            // sqlite3_changes gives the rows changed by the most recent insert, update or delete
            // on this handle.
            outcome.count = sqlite3_changes(database);
        }
        outcomes << outcome;
    }
    return outcomes;
}

} // namespace

TdsSession::TdsSession(const QString& databaseFile)
{
    const QByteArray path = databaseFile.toUtf8();
    // sqlite3_open_v2 can hand back a handle even when it fails, so it is closed before throwing.
    // Without SQLITE_OPEN_CREATE, a missing file is an error.
    if (sqlite3_open_v2(path.constData(), &m_database, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(m_database);
        throw std::runtime_error("the stand-in SQL Server cannot open its database file");
    }
    // Other sessions open the same file with their own handles, so a locked database makes this
    // one wait up to 5 s instead of failing at once.
    sqlite3_busy_timeout(m_database, 5000);
    RegisterTurkishCollation(m_database);
    sqlite3_create_collation_v2(m_database, "Turkish_BIN2", SQLITE_UTF8, nullptr, &CompareBinary, nullptr);
    // LEN takes exactly one argument and is marked deterministic.
    sqlite3_create_function_v2(m_database, "LEN", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &Length, nullptr,
                               nullptr, nullptr);
}

TdsSession::~TdsSession()
{
    sqlite3_close_v2(m_database);
}

// Parameter positions: sp_executesql has the statement at 0 and declarations at 1; sp_prepare and
// sp_prepexec have the handle at 0, declarations at 1 and the statement at 2; sp_cursoropen has
// the statement at 1; sp_execute looks its handle at 0 up. Missing positions give empty texts.
SqlServerRequest TdsSession::Describe(const tds::ProcedureCall& call) const
{
    SqlServerRequest request;
    request.procedure = call.procedure;
    request.parameters = call.parameters;
    const auto text = [&call](int at) {
        return call.parameters.value(at).value.toString();
    };
    if (call.procedure == QLatin1String("sp_executesql")) {
        request.statement = text(0);
        request.parameterDeclarations = text(1);
    } else if (call.procedure == QLatin1String("sp_prepexec") || call.procedure == QLatin1String("sp_prepare")) {
        request.parameterDeclarations = text(1);
        request.statement = text(2);
    } else if (call.procedure == QLatin1String("sp_cursoropen")) {
        request.statement = text(1);
    } else if (call.procedure == QLatin1String("sp_execute")) {
        // An unknown handle leaves the statement empty, which AnswerCall answers with error 8179.
        const auto prepared = m_prepared.find(call.parameters.value(0).value.toInt());
        if (prepared != m_prepared.end()) {
            request.parameterDeclarations = prepared->second.first;
            request.statement = prepared->second.second;
        }
    }
    return request;
}

QByteArray TdsSession::AnswerBatch(const QString& text)
{
    Tokens tokens;
    try {
        // A batch has no bindings, so a statement that names a variable fails with error 137.
        const QList<Outcome> outcomes = Run(m_database, text, {});
        WriteOutcomes(tokens, outcomes, Tokens::Done::Statement);
        // An empty batch still needs its closing DONE token.
        if (outcomes.isEmpty())
            tokens.DoneToken(Tokens::Done::Statement, 0);
    } catch (const StatementError& error) {
        tokens.ErrorMessage(error.number, error.text);
        tokens.DoneToken(Tokens::Done::Statement, Tokens::Error);
    }
    return tokens.Bytes();
}

QByteArray TdsSession::AnswerCall(const tds::ProcedureCall& call)
{
    Tokens tokens;
    const QString& procedure = call.procedure;
    const SqlServerRequest request = Describe(call);
    try {
        if (procedure == QLatin1String("sp_executesql")) {
            WriteOutcomes(tokens, Run(m_database, request.statement, Bound(request, call, 2)),
                          Tokens::Done::InProcedure);
            tokens.ReturnStatus(0);
        } else if (procedure == QLatin1String("sp_prepexec") || procedure == QLatin1String("sp_prepare")) {
            // Handles count up from 1 over the session and are never reused; sp_prepare stores the
            // statement without running it.
            const qint32 handle = ++m_lastHandle;
            m_prepared[handle] = {request.parameterDeclarations, request.statement};
            if (procedure == QLatin1String("sp_prepexec"))
                WriteOutcomes(tokens, Run(m_database, request.statement, Bound(request, call, 3)),
                              Tokens::Done::InProcedure);
            tokens.ReturnStatus(0);
            // The handle goes back as an output value named like the call's first parameter.
            tokens.ReturnValue(0, call.parameters.value(0).name, handle);
        } else if (procedure == QLatin1String("sp_execute")) {
            if (request.statement.isEmpty())
                throw StatementError{8179, QStringLiteral("Could not find prepared statement with handle %1.")
                                               .arg(call.parameters.value(0).value.toInt())};
            WriteOutcomes(tokens, Run(m_database, request.statement, Bound(request, call, 1)),
                          Tokens::Done::InProcedure);
            tokens.ReturnStatus(0);
        } else if (procedure == QLatin1String("sp_cursoropen")) {
            // Qt opens one for a statement of its own when it connects (SET QUOTED_IDENTIFIER ON)
            // and goes on without it; the program reads every result forward only.
            throw StatementError{16937, QStringLiteral("A server cursor cannot be opened on the given statement or "
                                                       "statements. Use a default result set or client cursor.")};
        } else if (procedure == QLatin1String("sp_unprepare")) {
            // Erasing a handle that is not stored does nothing.
            m_prepared.erase(call.parameters.value(0).value.toInt());
            tokens.ReturnStatus(0);
        } else {
            throw StatementError{2812, QStringLiteral("Could not find stored procedure '%1'.").arg(procedure)};
        }
        // A call that succeeds ends with a DONEPROC, after its return status and any return value.
        tokens.DoneToken(Tokens::Done::Procedure, 0);
    } catch (const StatementError& error) {
        tokens.ErrorMessage(error.number, error.text);
        tokens.DoneToken(Tokens::Done::Procedure, Tokens::Error);
    }
    return tokens.Bytes();
}
