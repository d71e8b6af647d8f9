#pragma once

#include "app/ConnectionSettings.h"

#include <QString>
#include <QtGlobal>
#include <memory>

// The run context: the one object every form reaches through the process-wide reference
// `TheRunContext`.
class RunContext {
public:
    RunContext();
    ~RunContext();
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    const std::unique_ptr<ConnectionSettings> Settings; // owned, created empty with the run context
    quint8 DialogResult = 0;                            // 0 none, 1 "Evet", 2 "Hayır", 3 "Tamam"
    QString AppFolder;                                  // executable's folder with a trailing separator
    qint32 RunState = 0;                                // 0 signed in, 1 stop, 3 settings present or saved

    // Makes sure the report folder exists, reads the five stored values and fills in the defaults.
    // Throws std::runtime_error when the report folder cannot be created.
    void LoadSettings();
    void ApplyNumberFormat();
    void ApplyDateFormat();

    // Connects the database store with the stored values; false on any failure, without a message.
    // The reason goes to `error` when one is given.
    bool ConnectDatabase(QString* error = nullptr);
    // Creates the integration tables where missing and opens the register list.
    void PrepareDatabase();
    // Runs one statement on the database store's connection; an error reaches the caller.
    void ExecuteStatement(const QString& text);

    // Shows the message dialog (kind 1 question "Evet"/"Hayır", kind 2 notice "Tamam"), waits until it
    // closes and returns the dialog result.
    quint8 ShowMessageDialog(const QString& title, const QString& line1, const QString& line2, quint8 kind);
};

// The process-wide reference to the run context: set by start-up right after construction, cleared
// when it goes.
extern RunContext* TheRunContext;

// The application folder joined with a file or folder name, with the platform's separator.
QString InAppFolder(const QString& name);
