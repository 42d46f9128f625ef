#pragma once
// Where the program lies for tests that start it: two folders above the test, in shell/.
#include <windows.h>

#include <string>

inline std::wstring ProgramPath() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p = path;
    for (int i = 0; i < 3; ++i) {
        p.resize(p.find_last_of(L'\\'));
    }
    return p + L"\\shell\\flipsum.exe";
}
