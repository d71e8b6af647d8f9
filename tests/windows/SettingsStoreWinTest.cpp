#include "WinTestSupport.h"
#include "platform/settings_store.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

const std::string Key = "Software\\Lorvane\\AppEventsControlValues";
const std::wstring WideKey = L"Software\\Lorvane\\AppEventsControlValues";
const std::wstring DataPathKey = WideKey + L"\\DataPath";

class SettingsStoreWin : public testing::Test {
protected:
    void SetUp() override { wintest::DeleteUserKey(L"Software\\Lorvane"); }
    void TearDown() override { wintest::DeleteUserKey(L"Software\\Lorvane"); }

    // Stores a value the way another program may have: raw bytes of any type and length.
    static void StoreRaw(const std::wstring& name, DWORD type, const void* data, DWORD bytes)
    {
        HKEY key = nullptr;
        ASSERT_EQ(
            RegCreateKeyExW(HKEY_CURRENT_USER, DataPathKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), bytes), ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // The value as the registry holds it, read with the plain Win32 API.
    static std::wstring StoredString(const std::wstring& name, DWORD* type)
    {
        wchar_t buffer[256] = {};
        DWORD bytes = sizeof buffer;
        if (RegGetValueW(HKEY_CURRENT_USER, DataPathKey.c_str(), name.c_str(), RRF_RT_ANY, type, buffer, &bytes) !=
            ERROR_SUCCESS)
            return L"<missing>";
        return buffer;
    }
};

TEST_F(SettingsStoreWin, OpeningCreatesTheKeyAndMissingValuesReadAsEmpty)
{
    ASSERT_FALSE(wintest::UserKeyExists(WideKey));
    platform::SettingsStore store(Key);
    EXPECT_TRUE(wintest::UserKeyExists(WideKey));
    EXPECT_EQ(store.Read("DataPath", "Tur"), "");
    EXPECT_FALSE(wintest::UserKeyExists(DataPathKey)) << "reading must not create the subkey";

    store.Write("DataPath", "Tur", "1");
    EXPECT_EQ(store.Read("DataPath", "AnaMak"), "");
    EXPECT_EQ(store.Read("Other", "Tur"), "");
}

TEST_F(SettingsStoreWin, FiveValuesAreStoredAsRegistryStringsAndReadBack)
{
    struct Value {
        std::string name;
        std::string utf8;
        std::wstring stored;
    };
    const std::vector<Value> values = {
        {"Data_Name", "Lorvane", L"Lorvane"},
        {"Tur", "0", L"0"},
        {"AnaMak", "ECZANE-İŞLEM", L"ECZANE-İŞLEM"},
        {"User_Name", "sa", L"sa"},
        {"Pass_Name", " şifre ğüıöç ", L" şifre ğüıöç "},
    };
    {
        platform::SettingsStore store(Key);
        store.Write("DataPath", "Tur", "1"); // replaced below
        for (const Value& value : values)
            store.Write("DataPath", value.name, value.utf8);
    }
    platform::SettingsStore store(Key);
    for (const Value& value : values) {
        EXPECT_EQ(store.Read("DataPath", value.name), value.utf8) << value.name;
        DWORD type = 0;
        EXPECT_EQ(StoredString(std::wstring(value.name.begin(), value.name.end()), &type), value.stored) << value.name;
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << value.name;
    }
}

TEST_F(SettingsStoreWin, ValuesWrittenByOtherProgramsAreReadAsTheyAre)
{
    const std::wstring unterminated = L"SUNUCU"; // stored without its closing zero
    const std::wstring empty = L"";              // an empty string reads as missing
    const std::wstring longText(3000, L'ç');     // longer than any fixed buffer
    const DWORD number = 1;                      // not a string: reads as empty
    StoreRaw(L"AnaMak", REG_SZ, unterminated.c_str(), DWORD(unterminated.size() * sizeof(wchar_t)));
    StoreRaw(L"Data_Name", REG_SZ, empty.c_str(), sizeof(wchar_t));
    StoreRaw(L"Pass_Name", REG_SZ, longText.c_str(), DWORD((longText.size() + 1) * sizeof(wchar_t)));
    StoreRaw(L"Tur", REG_DWORD, &number, sizeof number);

    platform::SettingsStore store(Key);
    EXPECT_EQ(store.Read("DataPath", "AnaMak"), "SUNUCU");
    EXPECT_EQ(store.Read("DataPath", "Data_Name"), "");
    std::string expected;
    for (int i = 0; i < 3000; ++i)
        expected += "ç";
    EXPECT_EQ(store.Read("DataPath", "Pass_Name"), expected);
    EXPECT_EQ(store.Read("DataPath", "Tur"), "");
}

TEST_F(SettingsStoreWin, KeyOrValueTheRegistryRefusesIsReportedAsAnError)
{
    // Key names have at most 255 characters, value names at most 16,383.
    EXPECT_THROW(platform::SettingsStore(Key + "\\" + std::string(300, 'k')), std::runtime_error);
    platform::SettingsStore store(Key);
    EXPECT_THROW(store.Write("DataPath", std::string(20000, 'v'), "1"), std::runtime_error);
}

// A value the registry would store altered (cut at a NUL, or not UTF-8) is refused, and nothing is
// written.
TEST_F(SettingsStoreWin, ValueThatCannotBeCarriedIsRefused)
{
    platform::SettingsStore store(Key);
    store.Write("DataPath", "Pass_Name", "eski");
    const std::string cases[] = {std::string("a\0b", 3), "\xC5", "ab\xFF"};
    for (const std::string& value : cases) {
        try {
            store.Write("DataPath", "Pass_Name", value);
            ADD_FAILURE() << "stored";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()).rfind("Pass_Name değeri kaydedilemez: ", 0), 0u) << error.what();
        }
        EXPECT_EQ(store.Read("DataPath", "Pass_Name"), "eski");
    }
}

// Values are written all or none: when the registry refuses one of them, those written before it get
// their earlier state back (an earlier value, or none).
TEST_F(SettingsStoreWin, AFailedValueUndoesTheOnesWrittenBeforeIt)
{
    platform::SettingsStore store(Key);
    store.Write("DataPath", "Tur", "1");
    store.Write("DataPath", "AnaMak", "ESKI");
    EXPECT_THROW(store.WriteValues("DataPath", {{"Tur", "0"},
                                                {"AnaMak", "YENI"},
                                                {"Data_Name", "Lorvane"},
                                                {std::string(20000, 'v'), "1"},
                                                {"Pass_Name", "gizli"}}),
                 std::runtime_error);
    EXPECT_EQ(store.Read("DataPath", "Tur"), "1");
    EXPECT_EQ(store.Read("DataPath", "AnaMak"), "ESKI");
    DWORD type = 0;
    EXPECT_EQ(StoredString(L"Data_Name", &type), L"<missing>");
    EXPECT_EQ(StoredString(L"Pass_Name", &type), L"<missing>");

    store.WriteValues("DataPath", {{"Tur", "0"}, {"AnaMak", "YENI"}});
    EXPECT_EQ(store.Read("DataPath", "Tur"), "0");
    EXPECT_EQ(store.Read("DataPath", "AnaMak"), "YENI");
}

// A look that must change nothing: no key is created, and what is stored is read as it is.
TEST_F(SettingsStoreWin, ReadingAStoredValueCreatesNothing)
{
    EXPECT_EQ(platform::ReadStoredValue(Key, "DataPath", "Tur"), "");
    EXPECT_FALSE(wintest::UserKeyExists(WideKey));
    const std::wstring server = L"ECZANE-Ş";
    StoreRaw(L"AnaMak", REG_SZ, server.c_str(), static_cast<DWORD>((server.size() + 1) * sizeof(wchar_t)));
    EXPECT_EQ(platform::ReadStoredValue(Key, "DataPath", "AnaMak"), "ECZANE-Ş");
    EXPECT_EQ(platform::ReadStoredValue(Key, "DataPath", "Tur"), "");
}

} // namespace
