#pragma once

#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A private world for one test: its own config folder (the settings store), runtime folder (the
// single-instance lock), connector folder and embedded database folder, all in one temporary folder
// that is removed afterwards. Sets XDG_CONFIG_HOME, XDG_RUNTIME_DIR, LORVANE_HOME and RAVENDO_DB for
// this process and the programs it starts, and points the network search (RAVENDO_SSRP_TARGET,
// RAVENDO_SSRP_TIMING) at a silent loopback port with short waits; restores them, and the ODBC
// variables a test may set (RAVENDO_ODBC_*, ODBCSYSINI, ODBCINSTINI, ODBCINI, FREETDSCONF), when
// destroyed. On Windows the settings store is the current user's registry key, which no variable
// moves: it is removed when the test world is made and again when it ends (the tests there run one
// at a time).
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();

    QString Root() const;            // the temporary folder
    QString ConfigHome() const;      // XDG_CONFIG_HOME
    QString RuntimeDir() const;      // XDG_RUNTIME_DIR
    QString ConnectorFolder() const; // LORVANE_HOME (created)
    QString DatabaseRoot() const;    // the folder of RAVENDO_DB=sqlite:<folder> (created)
    QString SettingsFile() const;    // the INI file of the settings store (not on Windows)

    // Whether the settings key exists (the INI file; on Windows the registry key).
    bool SettingsKeyExists() const;
    // Removes every stored setting, as if the program had never run.
    void RemoveStoredSettings() const;
    // Makes writing a setting fail from now on (on Windows the key can hold no lasting subkey).
    void BreakSettingsStore() const;
    // Makes storing settings fail from now on while they can still be read: on Windows as
    // BreakSettingsStore, elsewhere the settings folder becomes a link, which the store reads through
    // but never writes into.
    void BreakSettingsWriting() const;

    // The values of the settings subkey as the settings store holds them, by name.
    QMap<QString, QString> StoredSettings() const;

    // Writes connection values into the settings store (name, value pairs).
    void StoreSettings(std::initializer_list<std::pair<const char*, const char*>> values) const;

private:
    QTemporaryDir m_root;
    struct Saved;
    std::unique_ptr<Saved> m_saved;
};
