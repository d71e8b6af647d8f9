#pragma once

#include <memory>
#include <string>

namespace platform {

// The current user's store of named string values under a key such as
// "Software\\Lorvane\\AppEventsControlValues": the registry's current-user hive on Windows, an
// INI file under the user's config folder elsewhere ("Lorvane/AppEventsControlValues.ini", one
// group per subkey; the file and its folder are readable by their owner only).
// Texts cross this interface as UTF-8.
class SettingsStore {
public:
    // Opens the key for reading and writing, creating it when missing.
    // Throws std::runtime_error when it can be neither opened nor created.
    explicit SettingsStore(const std::string& keyPath);
    ~SettingsStore(); // closes the key
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The value `name` of `subkey`; empty when the subkey or the value is missing or unreadable.
    std::string Read(const std::string& subkey, const std::string& name) const;

    // Writes a string value, creating the subkey when missing. Throws std::runtime_error on failure.
    void Write(const std::string& subkey, const std::string& name, const std::string& value);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
