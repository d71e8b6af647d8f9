/*
 * Opens a file in the connector folder through the platform shell, joining folder, separator and
 * name into one path.
 */
#include "app/HostPrograms.h"

#include "platform/connector_folder.h"
#include "platform/process.h"

bool OpenHostProgram(const QString& fileName)
{
    const std::string path = platform::ConnectorFolder() + platform::PathSeparator() + fileName.toStdString();
    return platform::ShellOpen(path);
}
