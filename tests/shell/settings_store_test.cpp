/*
 * Tests how settings travel between the registry key at SettingsKeyPath and Settings, both through
 * LoadSettings and SaveSettings called directly and through a RunningApp starting and closing. The
 * fixture deletes the key before and after each test, so every test starts as a first start and
 * leaves nothing behind. Put writes a value of any type and size straight to the key. That lets
 * tests store values of the wrong type, too short, or without a terminating zero, while ReadDword
 * checks what the program itself wrote.
 */
#include "app_fixture_win.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>

namespace {

// RegCreateKeyExW creates the key when it is missing, so Put works on an empty store.
HKEY OpenKey() {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, SettingsKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &key, nullptr);
    return key;
}

void Put(const wchar_t* name, DWORD type, const void* data, DWORD bytes) {
    HKEY key = OpenKey();
    RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), bytes);
    RegCloseKey(key);
}

// RRF_RT_REG_DWORD makes a missing value, or one of another type, read as false.
bool ReadDword(const wchar_t* name, DWORD& value) {
    DWORD size = sizeof value;
    return RegGetValueW(HKEY_CURRENT_USER, SettingsKeyPath, name, RRF_RT_REG_DWORD, nullptr, &value,
                        &size) == ERROR_SUCCESS;
}

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override { DeleteSettingsKey(); }
    void TearDown() override { DeleteSettingsKey(); }
};

TEST_F(SettingsStore, FirstStartWithoutTheKey) {
    RunningApp run;
    const Settings& s = run.app->core.CurrentSettings();
    EXPECT_EQ(s.CalcMode, 1);
    EXPECT_EQ(s.Minimized, 0);
    EXPECT_STREQ(s.NoteName, L"Note");
    wchar_t documents[MAX_PATH];
    SHGetSpecialFolderPathW(nullptr, documents, CSIDL_PERSONAL, FALSE);
    EXPECT_STREQ(s.NoteDir, documents);
    EXPECT_NE(GetFileAttributesW(documents), INVALID_FILE_ATTRIBUTES);
    RECT window{};
    GetWindowRect(run.hwnd, &window);
    // Place and size match the defaults: 100 and 65, with 125 by 128.
    EXPECT_EQ(window.left, 100);
    EXPECT_EQ(window.top, 65);
    EXPECT_EQ(window.right - window.left, 125);
    EXPECT_EQ(window.bottom - window.top, 128);
    EXPECT_TRUE(GetWindowLongW(run.hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // Start-up wrote only the display mode.
    DWORD mode = 0;
    EXPECT_TRUE(ReadDword(L"CalcMode", mode));
    EXPECT_EQ(mode, 1u);
    DWORD other = 0;
    EXPECT_FALSE(ReadDword(L"MaxPosCalcX", other));
}

TEST_F(SettingsStore, EverySettingRoundTripsIncludingALongFolderAndNegativePlaces) {
    Settings written;
    // Starting at -40 and stepping by 37 gives each number field a different value, the first ones
    // negative, so a swapped or dropped field shows.
    int value = -40;
    for (const NumberSetting& setting : NumberSettings) {
        written.*setting.field = value;
        value += 37;
    }
    // Three characters plus 197 make 200, a long folder that still fits the 260 characters NoteDir
    // holds.
    const std::wstring folder = L"C:\\" + std::wstring(197, L'f');
    ASSERT_EQ(folder.size(), 200u);
    wcscpy(written.NoteDir, folder.c_str());
    wcscpy(written.NoteName, L"Einkauf");
    SaveSettings(written);

    Settings read;
    LoadSettings(read);
    for (const NumberSetting& setting : NumberSettings) {
        EXPECT_EQ(read.*setting.field, written.*setting.field) << setting.name;
    }
    EXPECT_EQ(std::wstring(read.NoteDir), folder);
    EXPECT_STREQ(read.NoteName, L"Einkauf");
}

TEST_F(SettingsStore, AValueOfAnotherTypeIsRawBytesWhenItFitsAndIgnoredOtherwise) {
    const BYTE four[] = {0x2C, 0x01, 0, 0};
    Put(L"NoteSizeX", REG_BINARY, four, sizeof four);
    Put(L"MaxPosCalcX", REG_SZ, L"200", 8);        // eight bytes: too big for a number
    Put(L"NoteDir", REG_DWORD, four, sizeof four); // not a text
    Settings s;
    wcscpy(s.NoteDir, L"C:\\Notes");
    // LoadSettings changes only fields whose stored value it accepts. The refused NoteDir keeps
    // the text set before it, and unwritten fields keep their defaults.
    LoadSettings(s);
    EXPECT_EQ(s.NoteSizeX, 300);
    EXPECT_EQ(s.MaxPosCalcX, 100);
    EXPECT_STREQ(s.NoteDir, L"C:\\Notes");
    const Settings defaults;
    EXPECT_EQ(s.NoteSizeY, defaults.NoteSizeY);
    EXPECT_EQ(s.MaxPosCalcY, defaults.MaxPosCalcY);
}

// Zero-length values, and a two-byte value for a number, are all skipped and leave the defaults in
// place.
TEST_F(SettingsStore, EmptyOrShortValuesLeaveTheirFieldsAlone) {
    const BYTE two[] = {0x2C, 0x01};
    Put(L"NoteSizeX", REG_DWORD, nullptr, 0);
    Put(L"MaxPosCalcX", REG_BINARY, two, sizeof two);
    Put(L"HideMsg", REG_DWORD, nullptr, 0);
    Put(L"NoteName", REG_SZ, nullptr, 0);
    Put(L"NoteDir", REG_SZ, nullptr, 0);
    Settings s;
    wcscpy(s.NoteDir, L"C:\\Notes");
    LoadSettings(s);
    const Settings defaults;
    EXPECT_EQ(s.NoteSizeX, defaults.NoteSizeX);
    EXPECT_EQ(s.MaxPosCalcX, defaults.MaxPosCalcX);
    EXPECT_EQ(s.HideMsg, defaults.HideMsg);
    EXPECT_STREQ(s.NoteName, defaults.NoteName);
    EXPECT_STREQ(s.NoteDir, L"C:\\Notes");
}

TEST_F(SettingsStore, HostilePlacesAndSizesStartAReachableWindow) {
    RunningApp run([] {
        const DWORD huge = 0x7FFFFFFF;
        const DWORD lowest = 0x80000000;
        Put(L"CalcMode", REG_DWORD, "\0\0\0\0", 4); // the note window
        Put(L"NoteSizeX", REG_DWORD, &huge, 4);
        Put(L"NoteSizeY", REG_DWORD, &lowest, 4);
        Put(L"MaxPosNoteX", REG_DWORD, &lowest, 4);
        Put(L"MaxPosNoteY", REG_DWORD, &huge, 4);
    });
    // The width clamps to the work area's width and the lowest height rises to the 128 minimum.
    // The position keeps 10 pixels of the window on screen at the left and 6 at the bottom.
    const WorkArea area = run.app->workArea();
    RECT window{};
    GetWindowRect(run.hwnd, &window);
    EXPECT_EQ(window.right - window.left, area.right - area.left);
    EXPECT_EQ(window.bottom - window.top, 128);
    EXPECT_EQ(window.right, area.left + 10);
    EXPECT_EQ(window.top, area.bottom - 6);
}

TEST_F(SettingsStore, TextsWithoutTerminatingZeroOrTooLong) {
    // Four characters with no zero are still read as Memo. A text filling all of NoteDirCapacity
    // has no room for the zero and is refused.
    Put(L"NoteName", REG_SZ, L"Memo", 4 * sizeof(wchar_t)); // no terminating zero
    const std::wstring tooLong(NoteDirCapacity, L'x');      // no room for the zero
    Put(L"NoteDir", REG_SZ, tooLong.c_str(), tooLong.size() * sizeof(wchar_t));
    Settings s;
    wcscpy(s.NoteDir, L"C:\\Notes");
    LoadSettings(s);
    EXPECT_STREQ(s.NoteName, L"Memo");
    EXPECT_STREQ(s.NoteDir, L"C:\\Notes");

    // One character short of the capacity leaves room for the zero, so the longest name fits
    // whole.
    const std::wstring fits(NoteNameCapacity - 1, L'n');
    Put(L"NoteName", REG_SZ, fits.c_str(), (fits.size() + 1) * sizeof(wchar_t));
    LoadSettings(s);
    EXPECT_EQ(std::wstring(s.NoteName), fits);
}

TEST_F(SettingsStore, StoredPlacesAreClampedAtStartAndClosingSavesEverything) {
    {
        RunningApp run([] {
            const DWORD farLeft = static_cast<DWORD>(-20000);
            Put(L"MaxPosCalcX", REG_DWORD, &farLeft, 4);
        });
        // -20000 is pulled in to -115, where the 125-pixel calculator still shows 10 pixels at the
        // left edge.
        EXPECT_EQ(run.app->core.CurrentSettings().MaxPosCalcX, -115);
        RECT window{};
        GetWindowRect(run.hwnd, &window);
        EXPECT_EQ(window.left, -115);
        run.app->core.NoteOptions().NoteScale2 = 150;
        // Destroying the window and pumping its messages before dropping the app lets closing
        // write every setting, including the changed NoteScale2 and the clamped place.
        DestroyWindow(run.hwnd);
        PumpMessages();
        run.app.reset();
        DWORD scale = 0;
        EXPECT_TRUE(ReadDword(L"NoteScale2", scale));
        EXPECT_EQ(scale, 150u);
        DWORD left = 0;
        EXPECT_TRUE(ReadDword(L"MaxPosCalcX", left));
        EXPECT_EQ(static_cast<int>(left), -115);
    }
}

} // namespace
