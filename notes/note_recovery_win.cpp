/*
 * Appends the program's folder name to the local application-data folder, which CSIDL_FLAG_CREATE
 * has the shell create if missing; empty when that lookup fails.
 */
#include "notes/note_recovery_win.h"

#include <windows.h>

#include <shlobj.h>

std::wstring RecoveryFolder() {
    wchar_t local[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                                SHGFP_TYPE_CURRENT, local))) {
        return {};
    }
    return std::wstring(local) + L"\\Flipsum";
}
