/*
 * Keeps text settings under a key of HKEY_CURRENT_USER that the constructor opens or creates and
 * the destructor closes. Reads open a subkey only for reading and give empty text when the subkey
 * or the value is missing; ReadStoredValue does the same by path, without a store. Writes check
 * and convert every value first, then set each one and read it back. At the first failure they put
 * all values written so far back as they were, in reverse order, and then throw.
 */
#include "platform/error_text.h"
#include "platform/settings_store.h"
#include "platform/win_text.h"

#include <optional>
#include <stdexcept>
#include <windows.h>

namespace platform {

namespace {

[[noreturn]] void Fail(const std::string& message)
{
    throw std::runtime_error(message);
}

// A string value as the registry holds it, or nothing when it is missing.
std::optional<std::wstring> StoredValue(HKEY key, const std::wstring& name)
{
    DWORD type = 0;
    DWORD size = 0;
    // The first query passes no buffer, so it only reports the type and the size in bytes; a
    // missing value or any error gives nothing.
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    // One wchar_t more than the reported size leaves room for an odd byte count: 10 bytes give 6
    // wchar_t, 12 bytes.
    std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
    // Only the size seen by the first query is offered, so a value that grew in between makes the
    // second query fail and gives nothing.
    DWORD bytes = size;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // Keeps only the bytes actually read; an odd last byte is dropped by the division.
    buffer.resize(bytes / sizeof(wchar_t));
    // The stored string may or may not carry its terminating zero; the text ends at the first one.
    const auto end = buffer.find(L'\0');
    if (end != std::wstring::npos)
        buffer.resize(end);
    // A value of another type counts as present but empty, not as missing.
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return std::wstring();
    return buffer;
}

LSTATUS SetString(HKEY key, const std::wstring& name, const std::wstring& text)
{
    // The size counts the terminating zero: "ab" is written as (2 + 1) * 2 = 6 bytes.
    return RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// What a value held before it was written, to give it back when a later value fails.
struct Earlier {
    std::wstring name;
    bool existed = false;
    DWORD type = 0;
    // Raw bytes of the value as read, of any type, kept in a byte string.
    std::string data;
};

// existed turns true only when both queries succeed; otherwise Restore deletes the value instead
// of rewriting it.
Earlier Remember(HKEY key, const std::wstring& name)
{
    Earlier earlier;
    earlier.name = name;
    DWORD size = 0;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &earlier.type, nullptr, &size) != ERROR_SUCCESS)
        return earlier;
    earlier.data.resize(size);
    DWORD bytes = size;
    earlier.existed = RegQueryValueExW(key, name.c_str(), nullptr, &earlier.type,
                                       reinterpret_cast<BYTE*>(earlier.data.data()), &bytes) == ERROR_SUCCESS;
    earlier.data.resize(bytes);
    return earlier;
}

// Results are ignored: restoring is a best effort made just before the failure is thrown.
void Restore(HKEY key, const Earlier& earlier)
{
    if (!earlier.existed) {
        RegDeleteValueW(key, earlier.name.c_str());
        return;
    }
    RegSetValueExW(key, earlier.name.c_str(), 0, earlier.type, reinterpret_cast<const BYTE*>(earlier.data.data()),
                   static_cast<DWORD>(earlier.data.size()));
}

// The UTF-16 text of a value, or a refusal when the registry would hold it altered: a NUL ends a
// string value there, and text that is not UTF-8 cannot be converted unchanged.
std::wstring CarriedText(const std::string& name, const std::string& value)
{
    // A NUL would end the stored string early, so the read-back check would fail after the write.
    if (value.find('\0') != std::string::npos)
        Fail(name + " değeri kaydedilemez: NUL (0) karakteri içeriyor.");
    std::wstring text = Utf8ToWide(value);
    // The round trip must give back the same bytes; otherwise the value is refused before anything
    // is written.
    if (WideToUtf8(text) != value)
        Fail(name + " değeri kaydedilemez: geçerli bir UTF-8 metni değil.");
    return text;
}

} // namespace

// key is owned by the store and closed in its destructor; keyPath is kept only for error messages.
struct SettingsStore::Impl {
    HKEY key = nullptr;
    std::string keyPath;
};

SettingsStore::SettingsStore(const std::string& keyPath) : m_impl(std::make_unique<Impl>())
{
    m_impl->keyPath = keyPath;
    const LSTATUS status =
        RegCreateKeyExW(HKEY_CURRENT_USER, Utf8ToWide(keyPath).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, &m_impl->key, nullptr);
    if (status != ERROR_SUCCESS)
        Fail("Kayıt defteri anahtarı açılamadı: HKEY_CURRENT_USER\\" + keyPath + " (" + ErrorText(status) + ")");
}

SettingsStore::~SettingsStore()
{
    if (m_impl->key)
        RegCloseKey(m_impl->key);
}

std::string SettingsStore::Read(const std::string& subkey, const std::string& name) const
{
    HKEY sub = nullptr;
    // A missing subkey is not created here and reads as empty text, the same as a missing or empty
    // value.
    if (RegOpenKeyExW(m_impl->key, Utf8ToWide(subkey).c_str(), 0, KEY_READ, &sub) != ERROR_SUCCESS)
        return {};
    const std::optional<std::wstring> value = StoredValue(sub, Utf8ToWide(name));
    RegCloseKey(sub);
    return value ? WideToUtf8(*value) : std::string();
}

void SettingsStore::Write(const std::string& subkey, const std::string& name, const std::string& value)
{
    // A single value takes the same all-or-nothing path as a batch.
    WriteValues(subkey, {{name, value}});
}

void SettingsStore::WriteValues(const std::string& subkey,
                                const std::vector<std::pair<std::string, std::string>>& values)
{
    std::vector<std::pair<std::wstring, std::wstring>> texts;
    // Every value is converted before the subkey is opened, so a refused value throws before
    // anything is created or written.
    for (const auto& [name, value] : values)
        texts.emplace_back(Utf8ToWide(name), CarriedText(name, value));

    HKEY sub = nullptr;
    // The subkey is created when it is missing, and it stays even when the values are later rolled
    // back.
    const LSTATUS opened = RegCreateKeyExW(m_impl->key, Utf8ToWide(subkey).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                           KEY_READ | KEY_WRITE, nullptr, &sub, nullptr);
    if (opened != ERROR_SUCCESS)
        Fail("Kayıt defteri anahtarı açılamadı: HKEY_CURRENT_USER\\" + m_impl->keyPath + "\\" + subkey + " (" +
             ErrorText(opened) + ")");

    std::vector<Earlier> written;
    std::string failure;
    for (std::size_t i = 0; i < texts.size() && failure.empty(); ++i) {
        const auto& [name, text] = texts[i];
        // The earlier state is taken before the write, so the value that fails is restored as
        // well.
        written.push_back(Remember(sub, name));
        const LSTATUS status = SetString(sub, name, text);
        if (status != ERROR_SUCCESS)
            failure = "Ayar kaydedilemedi: " + values[i].first + " (" + ErrorText(status) + ")";
        else if (StoredValue(sub, name) != text)
            failure = "Ayar doğrulanamadı: " + values[i].first + " değeri geri okunamadı.";
    }
    // Reverse order matters for a name given twice: its first snapshot, the state before the
    // batch, is restored last.
    if (!failure.empty())
        for (auto earlier = written.rbegin(); earlier != written.rend(); ++earlier)
            Restore(sub, *earlier);
    // The subkey is closed before throwing, so a failure does not leak the handle.
    RegCloseKey(sub);
    if (!failure.empty())
        Fail(failure);
}

std::string ReadStoredValue(const std::string& keyPath, const std::string& subkey, const std::string& name)
{
    HKEY sub = nullptr;
    const std::wstring path = Utf8ToWide(keyPath + "\\" + subkey);
    // Only query rights are asked for, and nothing is created when the path is missing.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, &sub) != ERROR_SUCCESS)
        return {};
    const std::optional<std::wstring> value = StoredValue(sub, Utf8ToWide(name));
    RegCloseKey(sub);
    return value ? WideToUtf8(*value) : std::string();
}

} // namespace platform
