#include "platform/settings_store.h"
#include "platform/win_text.h"

#include <stdexcept>
#include <windows.h>

namespace platform {

struct SettingsStore::Impl {
    HKEY key = nullptr;
};

SettingsStore::SettingsStore(const std::string& keyPath) : m_impl(std::make_unique<Impl>())
{
    const LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, Utf8ToWide(keyPath).c_str(), 0, nullptr,
                                           REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &m_impl->key,
                                           nullptr);
    if (status != ERROR_SUCCESS)
        throw std::runtime_error("Cannot open the registry key HKEY_CURRENT_USER\\" + keyPath + " (error " +
                                 std::to_string(status) + ")");
}

SettingsStore::~SettingsStore()
{
    if (m_impl->key)
        RegCloseKey(m_impl->key);
}

std::string SettingsStore::Read(const std::string& subkey, const std::string& name) const
{
    HKEY sub = nullptr;
    if (RegOpenKeyExW(m_impl->key, Utf8ToWide(subkey).c_str(), 0, KEY_READ, &sub) != ERROR_SUCCESS)
        return {};
    const std::wstring valueName = Utf8ToWide(name);
    DWORD type = 0;
    DWORD size = 0;
    std::string result;
    if (RegQueryValueExW(sub, valueName.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && size > 0) {
        std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
        DWORD bytes = size;
        if (RegQueryValueExW(sub, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                             &bytes) == ERROR_SUCCESS) {
            buffer.resize(bytes / sizeof(wchar_t));
            // The stored string may or may not carry its terminating zero; the text ends at the first one.
            const auto end = buffer.find(L'\0');
            if (end != std::wstring::npos)
                buffer.resize(end);
            result = WideToUtf8(buffer);
        }
    }
    RegCloseKey(sub);
    return result;
}

void SettingsStore::Write(const std::string& subkey, const std::string& name, const std::string& value)
{
    HKEY sub = nullptr;
    LSTATUS status = RegCreateKeyExW(m_impl->key, Utf8ToWide(subkey).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_WRITE, nullptr, &sub, nullptr);
    if (status == ERROR_SUCCESS) {
        const std::wstring text = Utf8ToWide(value);
        status = RegSetValueExW(sub, Utf8ToWide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(sub);
    }
    if (status != ERROR_SUCCESS)
        throw std::runtime_error("Cannot write the registry value " + name + " (error " + std::to_string(status) +
                                 ")");
}

} // namespace platform
