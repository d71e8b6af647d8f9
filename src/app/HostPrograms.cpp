#include "app/HostPrograms.h"

#include "platform/connector_folder.h"
#include "platform/process.h"

void OpenHostProgram(const QString& fileName)
{
    const std::string path = platform::ConnectorFolder() + platform::PathSeparator() + fileName.toStdString();
    platform::ShellOpen(path); // a missing program is not reported
}
