/*
 * Checks T-SQL texts against sqlfluff's tsql grammar. Each text is written to a numbered file in a
 * temporary folder, and a single sqlfluff parse runs over the whole folder with JSON output. Each
 * file's tree is matched back to its text by the number in the file name. Leaves flattens a JSON
 * segment into type-and-text strings, and CollectUnparsed searches a tree for unparsable or
 * unlexable segments and renders them with Leaves. Every failure to write, start, finish or read
 * the answer goes through Fail, which throws.
 */
#include "support/TsqlGrammar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(const QString& what)
{
    // Each message is prefixed with "sqlfluff: " so that a failing test names the tool.
    throw std::runtime_error(("sqlfluff: " + what).toStdString());
}

// The leaves of a segment of sqlfluff's tree as type and text ("numeric_literal '5'"), line breaks and
// tabs spelled out. The order of
// the pieces is sqlfluff's where it lists them, else that of their types' names.
QStringList Leaves(const QString& type, const QJsonValue& segment)
{
    // A string is a leaf, and its type is the key of the object that held it, handed down by the
    // caller.
    if (segment.isString()) {
        QString text = segment.toString();
        text.replace('\r', QLatin1String("\\r"))
            .replace('\n', QLatin1String("\\n"))
            .replace('\t', QLatin1String("\\t"));
        return {QStringLiteral("%1 '%2'").arg(type, text)};
    }
    QStringList leaves;
    if (segment.isArray()) {
        // Array elements have no key of their own, so they keep the type of the array.
        for (const QJsonValue& child : segment.toArray())
            leaves << Leaves(type, child);
    } else if (segment.isObject()) {
        const QJsonObject object = segment.toObject();
        for (auto child = object.begin(); child != object.end(); ++child)
            leaves << Leaves(child.key(), child.value());
    }
    return leaves;
}

// The texts of the segments that sqlfluff marks as unparsable or unlexable, outermost first.
void CollectUnparsed(const QJsonValue& segment, QStringList& unparsed)
{
    if (segment.isArray()) {
        for (const QJsonValue& child : segment.toArray())
            CollectUnparsed(child, unparsed);
    } else if (segment.isObject()) {
        const QJsonObject object = segment.toObject();
        for (auto child = object.begin(); child != object.end(); ++child) {
            // A marked segment is reported whole and not searched further. A plain string gives
            // one leaf such as unparsable 'FOO'. An object gives its key, a colon and its leaves
            // joined by commas.
            if (child.key() == QLatin1String("unparsable") || child.key() == QLatin1String("unlexable"))
                unparsed << (child.value().isString()
                                 ? Leaves(child.key(), child.value()).join(QString())
                                 : child.key() + QStringLiteral(": ") + Leaves(child.key(), child.value()).join(", "));
            else
                CollectUnparsed(child.value(), unparsed);
        }
    }
}

QString FileName(int index)
{
    // The number is zero-padded to four digits, so 7 becomes 0007.sql; rebuilding the name from a
    // parsed number checks it exactly.
    return QStringLiteral("%1.sql").arg(index, 4, 10, QLatin1Char('0'));
}

} // namespace

QList<QStringList> UnparsedTsql(const QStringList& texts, int timeoutMs)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        Fail(QStringLiteral("no temporary folder for the statements"));
    for (int i = 0; i < texts.size(); ++i) {
        QFile file(folder.filePath(FileName(i)));
        if (!file.open(QIODevice::WriteOnly) || file.write(texts[i].toUtf8()) < 0)
            Fail(QStringLiteral("cannot write %1").arg(file.fileName()));
    }

    QProcess sqlfluff;
    sqlfluff.setWorkingDirectory(folder.path());
    // The raw templater reads each file exactly as written; no configuration of this machine takes part.
    sqlfluff.start(QStringLiteral(SQLFLUFF_PROGRAM),
                   {"parse", "--dialect", "tsql", "--templater", "raw", "--ignore-local-config", "--nocolor",
                    "--format", "json", folder.path()});
    // The ten seconds allowed for starting are separate from timeoutMs, which only bounds the run
    // itself.
    if (!sqlfluff.waitForStarted(10000))
        Fail(QStringLiteral("cannot be started (scripts/install-deps installs it): ") + sqlfluff.errorString());
    if (!sqlfluff.waitForFinished(timeoutMs)) {
        // A run past its time is killed and awaited for up to five seconds before the throw.
        sqlfluff.kill();
        sqlfluff.waitForFinished(5000);
        Fail(QStringLiteral("did not finish within %1 ms").arg(timeoutMs));
    }
    const QByteArray errors = sqlfluff.readAllStandardError();
    QJsonParseError parseError;
    const QJsonDocument answer = QJsonDocument::fromJson(sqlfluff.readAllStandardOutput(), &parseError);
    // The exit code itself is not checked: only an abnormal exit or output that is not a JSON
    // array fails here.
    if (sqlfluff.exitStatus() != QProcess::NormalExit || !answer.isArray())
        Fail(QStringLiteral("no parse trees (exit code %1, %2): %3")
                 .arg(sqlfluff.exitCode())
                 .arg(parseError.errorString(), QString::fromUtf8(errors)));

    QList<QStringList> unparsed(texts.size());
    // Records which texts received a tree, so a file that sqlfluff left out is caught after the
    // loop.
    QList<bool> answered(texts.size(), false);
    for (const QJsonValue& entry : answer.array()) {
        const QString name = QFileInfo(entry[QStringLiteral("filepath")].toString()).fileName();
        bool isNumber = false;
        const int index = QFileInfo(name).completeBaseName().toInt(&isNumber);
        // Rebuilding the name rejects files whose number parses but whose name differs. For
        // example, 7.sql gives 7, but FileName(7) is 0007.sql.
        if (!isNumber || index < 0 || index >= texts.size() || name != FileName(index))
            Fail(QStringLiteral("a parse tree of an unknown file \"%1\"").arg(name));
        const QJsonValue segments = entry[QStringLiteral("segments")];
        // A missing or non-object segments entry means no tree for that file; sqlfluff's standard
        // error is attached to explain why.
        if (!segments.isObject())
            Fail(QStringLiteral("no parse tree for %1: %2").arg(name, QString::fromUtf8(errors)));
        CollectUnparsed(segments, unparsed[index]);
        answered[index] = true;
    }
    // indexOf(false) finds the first text that no entry in the answer covered.
    if (const int missing = int(answered.indexOf(false)); missing >= 0)
        Fail(QStringLiteral("no parse tree for %1: %2").arg(FileName(missing), QString::fromUtf8(errors)));
    return unparsed;
}
