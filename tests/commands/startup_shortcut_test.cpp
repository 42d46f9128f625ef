/*
 * Tests ApplyStartupShortcut and StartupShortcutExists against the real Startup folder of the
 * current user. The fixture deletes the shortcut file before and after each test, LinkTarget opens
 * the written link through the COM shell-link interfaces to read its program path, and ProgramPath
 * gives this test executable's path to compare with. Comparisons use _wcsicmp because the two
 * paths may differ in case.
 */
#include "shell/startup_shortcut.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>

#include <string>

namespace {

std::wstring StartupFolder() {
    wchar_t folder[MAX_PATH] = {};
    // The last argument TRUE has the shell create the Startup folder if it does not exist yet.
    SHGetSpecialFolderPathW(nullptr, folder, CSIDL_STARTUP, TRUE);
    return folder;
}

std::wstring ShortcutFile() {
    return StartupFolder() + L"\\Flipsum.lnk";
}

bool FileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Reads the program path a shell link starts.
std::wstring LinkTarget(const std::wstring& file) {
    // COM is set up on entry and undone before returning, so each call stands alone.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::wstring target;
    IShellLinkW* link = nullptr;
    IPersistFile* persist = nullptr;
    // The && chain stops at the first failing step, and the empty target is then returned.
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link))) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist))) &&
        SUCCEEDED(persist->Load(file.c_str(), STGM_READ))) {
        wchar_t path[MAX_PATH] = {};
        if (SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, 0))) {
            target = path;
        }
    }
    // Both interfaces are released before CoUninitialize.
    if (persist) {
        persist->Release();
    }
    if (link) {
        link->Release();
    }
    CoUninitialize();
    return target;
}

std::wstring ProgramPath() {
    wchar_t path[MAX_PATH] = {};
    // A null module handle gives the path of the running test executable, the program the link
    // must start.
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

class StartupShortcut : public testing::Test {
protected:
    // Each test starts without the file and leaves none behind; DeleteFileW failing on an absent
    // file is ignored.
    void SetUp() override { DeleteFileW(ShortcutFile().c_str()); }
    void TearDown() override { DeleteFileW(ShortcutFile().c_str()); }
};

TEST_F(StartupShortcut, WantedWritesALinkToThisProgramAndUnwantedRemovesIt) {
    EXPECT_FALSE(StartupShortcutExists());

    ApplyStartupShortcut(nullptr, true);
    ASSERT_TRUE(FileExists(ShortcutFile()));
    EXPECT_TRUE(StartupShortcutExists());
    EXPECT_EQ(_wcsicmp(LinkTarget(ShortcutFile()).c_str(), ProgramPath().c_str()), 0);

    ApplyStartupShortcut(nullptr, false);
    EXPECT_FALSE(FileExists(ShortcutFile()));
    EXPECT_FALSE(StartupShortcutExists());
}

// A ten-byte plain file already counts as a shortcut, so existence is judged by name alone, and
// applying true must overwrite it with a readable link.
TEST_F(StartupShortcut, AnyFileOfThatNameCountsAndIsReplaced) {
    HANDLE file = CreateFileW(ShortcutFile().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "not a link", 10, &written, nullptr);
    CloseHandle(file);
    EXPECT_TRUE(StartupShortcutExists());

    ApplyStartupShortcut(nullptr, true);
    EXPECT_EQ(_wcsicmp(LinkTarget(ShortcutFile()).c_str(), ProgramPath().c_str()), 0);
}

// Removing when nothing is there must not create a file.
TEST_F(StartupShortcut, RemovingAMissingFileLeavesNoFile) {
    ApplyStartupShortcut(nullptr, false);
    EXPECT_FALSE(FileExists(ShortcutFile()));
}

} // namespace
