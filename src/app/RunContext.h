#pragma once

#include "app/ConnectionSettings.h"

#include <QString>

// The run context: what start-up learns about this run and hands to the windows that need it, the
// folder of the program and the connection settings stored for this workstation. `main` owns it.
class RunContext {
public:
    // `appFolder` is the folder of the program's executable, with a trailing separator.
    explicit RunContext(QString appFolder);

    ConnectionSettings Settings; // as last loaded, with the defaults filled in
    QString Administrator;       // who signed in at the login form; empty while nobody has

    const QString& AppFolder() const { return m_appFolder; }
    // The application folder joined with a file or folder name, with the platform's separator.
    QString InAppFolder(const QString& name) const;

    // Makes sure the report folder exists, reads the five stored values and fills in the defaults.
    // Throws std::runtime_error when the report folder cannot be created.
    void LoadSettings();
    void ApplyNumberFormat();
    void ApplyDateFormat();

private:
    QString m_appFolder;
};
