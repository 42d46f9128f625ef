// Measures OPEN on a large note folder: 10,000 notes in 100 folders, from the command to
// the list's first paint on screen. Prints the figures; run it under Wine by hand:
//   tools/wine-session.sh build/win64 wine build/win64/tests/notes/note_list_bench.exe
#include "notes/note_pad_win.h"
#include "shell/calc_app_win.h"
#include "shell/command_ids.h"
#include "shell/settings_store_win.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int Folders = 100;
constexpr int NotesPerFolder = 100;

LARGE_INTEGER shownAt{};
HHOOK hook = nullptr;

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

// The list's first paint is the moment it is on screen; the list is then closed.
LRESULT CALLBACK OnMessage(int code, WPARAM wParam, LPARAM lParam) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == WM_PAINT &&
        shownAt.QuadPart == 0) {
        wchar_t cls[32] = {};
        GetClassNameW(msg->hwnd, cls, 32);
        if (std::wstring(cls) == L"MListWin") {
            // Count the paint itself, then end the list.
            DispatchMessageW(msg);
            QueryPerformanceCounter(&shownAt);
            msg->message = WM_NULL;
            PostMessageW(msg->hwnd, WM_CANCELMODE, 0, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void MakeNotes(const std::wstring& root) {
    CreateDirectoryW(root.c_str(), nullptr);
    for (int f = 0; f < Folders; ++f) {
        const std::wstring folder = root + L"\\Folder " + std::to_wstring(f);
        CreateDirectoryW(folder.c_str(), nullptr);
        for (int n = 0; n < NotesPerFolder; ++n) {
            const std::wstring path =
                folder + L"\\Note " + std::to_wstring((n * 7919) % NotesPerFolder) + L".pwi";
            HANDLE file =
                CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            CloseHandle(file);
        }
    }
}

void RemoveNotes(const std::wstring& root) {
    for (int f = 0; f < Folders; ++f) {
        const std::wstring folder = root + L"\\Folder " + std::to_wstring(f);
        for (int n = 0; n < NotesPerFolder; ++n) {
            DeleteFileW((folder + L"\\Note " + std::to_wstring(n) + L".pwi").c_str());
        }
        RemoveDirectoryW(folder.c_str());
    }
    RemoveDirectoryW(root.c_str());
}

} // namespace

int main() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring root = std::wstring(temp) + L"flipsum note bench";
    MakeNotes(root);

    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyPath);
    std::vector<double> runs;
    {
        CalcApp app;
        if (!app.Init()) {
            std::fprintf(stderr, "the program did not start\n");
            return 1;
        }
        wcscpy_s(app.settings.NoteDir, root.c_str());
        hook = SetWindowsHookExW(WH_GETMESSAGE, OnMessage, nullptr, GetCurrentThreadId());
        for (int run = 0; run < 7; ++run) {
            shownAt.QuadPart = 0;
            LARGE_INTEGER start;
            QueryPerformanceCounter(&start);
            app.notes.ShowNoteList();
            if (shownAt.QuadPart != 0) {
                runs.push_back(Milliseconds(start, shownAt));
            }
        }
        UnhookWindowsHookEx(hook);
        DestroyWindow(MainWindowHandle);
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyPath);
    RemoveNotes(root);

    if (runs.empty()) {
        std::fprintf(stderr, "the list never showed\n");
        return 1;
    }
    std::sort(runs.begin(), runs.end());
    std::printf("OPEN, %d notes in %d folders, command to list on screen: median %.1f ms, "
                "best %.1f ms, worst %.1f ms (%zu runs)\n",
                Folders * NotesPerFolder, Folders, runs[runs.size() / 2], runs.front(), runs.back(),
                runs.size());
    return 0;
}
