/*
 * Keeps the start-up shortcut in the user's start-up folder. StartupShortcutExists only checks
 * that some file has the shortcut's path. ApplyStartupShortcut deletes that file and, when wanted,
 * writes a shortcut to this program's quoted path. Both stop when the shell reports no start-up
 * folder.
 */
#include "shell/startup_shortcut.h"

#include "compat/pocket_shell.h"

#include <shlobj.h>

#include <string>

namespace {

constexpr wchar_t ShortcutName[] = L"\\Flipsum.lnk";

// The shortcut's full path; empty when there is no start-up folder.
std::wstring ShortcutPath(HWND owner) {
    wchar_t folder[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(owner, folder, CSIDL_STARTUP, FALSE)) {
        return {};
    }
    return std::wstring(folder) + ShortcutName;
}

std::wstring QuotedProgramPath() {
    std::wstring path(32768, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // The returned length drops the unused zeros; on failure it is 0, leaving only the two quotes.
    path.resize(length);
    return L"\"" + path + L"\"";
}

} // namespace

bool StartupShortcutExists() {
    std::wstring path = ShortcutPath(nullptr);
    return !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void ApplyStartupShortcut(HWND owner, bool wanted) {
    std::wstring path = ShortcutPath(owner);
    if (path.empty()) {
        return;
    }
    DeleteFileW(path.c_str());
    if (wanted) {
        SHCreateShortcut(path.c_str(), QuotedProgramPath().c_str());
    }
}
