#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The current user's store of named string values under a key such as
// "Software\\Lorvane\\AppEventsControlValues": the registry's current-user hive on Windows, an
// INI file under the user's config folder elsewhere ("Lorvane/AppEventsControlValues.ini", one
// group per subkey; the file and its folder are readable by their owner only).
// Texts cross this interface as UTF-8. Errors are std::runtime_error with a Turkish text for the user.
class SettingsStore {
public:
    // Opens the key for reading and writing, creating it when missing.
    // Throws when it can be neither opened nor created, or when it is not a regular file (a pipe,
    // device or folder standing where the INI file belongs): it is never read then.
    explicit SettingsStore(const std::string& keyPath);
    ~SettingsStore(); // closes the key
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The value `name` of `subkey`; empty when the subkey or the value is missing or unreadable.
    std::string Read(const std::string& subkey, const std::string& name) const;

    // Writes string values, creating the subkey when missing: all of them or, when one fails, none
    // (the values written before it get their earlier state back). A value the store would hold
    // altered (a NUL, text that is not UTF-8) is refused before anything is written. Each value is
    // read back after writing. Throws on failure.
    void WriteValues(const std::string& subkey, const std::vector<std::pair<std::string, std::string>>& values);
    void Write(const std::string& subkey, const std::string& name, const std::string& value);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The value `name` of `subkey` of the key, read without opening the key for writing and without
// creating anything; empty when the key, the subkey or the value is missing or unreadable. For a look
// that must change nothing.
std::string ReadStoredValue(const std::string& keyPath, const std::string& subkey, const std::string& name);

} // namespace platform
