#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The command file "KestroCmd" through which the wizard gives the connector program its commands: the
// command's lines in code page 1254, each followed by CR LF, packed into the "!HZL" container.
namespace command_file {

// The command that has the connector program download the register's departments: seven lines.
QStringList DepartmentCommand();

// The command text: each line followed by CR LF, in code page 1254; nothing when a line holds a
// character the code page cannot represent (the command would reach the connector altered).
std::optional<QByteArray> CommandText(const QStringList& lines);

// Stores the command as `folder`/KestroCmd, creating or replacing it. The container is built whole in
// memory and written to a temporary file in the same folder that is then renamed over the command
// file, so the connector program never sees a partial container. Returns whether the file is in
// place; on failure an earlier command file is left as it was and no temporary file remains.
bool WriteCommandFile(const QString& folder, const QStringList& lines);

} // namespace command_file
