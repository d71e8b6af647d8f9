#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

// The five stored connection values of this workstation, each named after its stored value.
class TBaglantiType {
public:
    QString Data_Name; // database name on the SQL Server
    QString AnaMak;    // server name used to connect
    QString Tur;       // machine type: "1" main computer, "0" terminal
    QString User_Name; // SQL Server login
    QString Pass_Name; // SQL Server password, plain text
};

// Where the connection settings are stored: the per-user key and its subkey.
inline constexpr const char* SettingsKeyPath = "Software\\Lorvane\\AppEventsControlValues";
inline constexpr const char* SettingsSubkey = "DataPath";

// The run context: the one object every form reaches through the process-wide reference `Vessa`.
class TVessa {
public:
    TVessa();
    ~TVessa();
    TVessa(const TVessa&) = delete;
    TVessa& operator=(const TVessa&) = delete;

    const std::unique_ptr<TBaglantiType> Baglanti; // owned, created empty with the run context
    quint8 DialogResult = 0;                       // 0 none, 1 "Evet", 2 "Hayır", 3 "Tamam"
    QString AppFolder;                             // executable's folder with a trailing separator
    qint32 RunState = 0;                           // 0 signed in, 1 stop, 3 settings present or saved

    // Makes sure the report folder exists, reads the five stored values and fills in the defaults.
    // Throws std::runtime_error when the report folder cannot be created.
    void LoadSettings();
    void ApplyNumberFormat();
    void ApplyDateFormat();

    // Connects the data module with the stored values; false on any failure, without a message.
    bool ConnectDatabase();
    // Creates the integration tables where missing and opens the register list.
    void PrepareDatabase();
    // Runs one statement on the data module's connection; an error reaches the caller.
    void ExecuteStatement(const QString& text);

    // Shows the message dialog (kind 1 question "Evet"/"Hayır", kind 2 notice "Tamam"), waits until it
    // closes and returns the dialog result.
    quint8 ShowMessageDialog(const QString& title, const QString& line1, const QString& line2, quint8 kind);
};

// The process-wide reference to the run context: set by start-up right after construction, cleared
// when it goes.
extern TVessa* Vessa;

// The application folder joined with a file or folder name, with the platform's separator.
QString InAppFolder(const QString& name);
