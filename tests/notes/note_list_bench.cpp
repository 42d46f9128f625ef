// Measures OPEN on a large note folder: 10,000 notes in 100 folders, from the command to
// the list's first paint on screen, against a bare FindFirstFileW/FindNextFileW walk of the
// same tree, the two taking turns so that both meet the same file-system caches. Prints
// the figures; tools/measure-footprint.sh runs it, or by hand:
//   tools/wine-session.sh build/win64 wine build/win64/tests/notes/note_list_bench.exe
#include "notes/note_pad_win.h"
#include "shell/calc_app_win.h"
#include "shell/command_ids.h"
#include "shell/settings_store_win.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Together with NotesPerFolder this gives the 10,000 notes that the walk must count. The check
// near the end of main fails the program if the walk finds any other number.
constexpr int Folders = 100;
constexpr int NotesPerFolder = 100;
// An odd number of runs gives Median one middle value. With 9 runs it is the fifth smallest.
constexpr int Runs = 9;

// Zero means the list has not painted yet in the current run. main resets it before each OPEN, and
// the hook fills it only once per run.
LARGE_INTEGER shownAt{};
HHOOK hook = nullptr;

// Turns a difference in counter ticks into milliseconds. For example, 25,000,000 ticks at a
// frequency of 10,000,000 per second give 2500.0.
double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

// The list's first paint is the moment it is on screen; the list is then closed.
LRESULT CALLBACK OnMessage(int code, WPARAM wParam, LPARAM lParam) {
    // For a WH_GETMESSAGE hook, lParam points at the message just retrieved, and wParam says
    // whether it left the queue. Only removed messages are timed, so a mere peek at a WM_PAINT
    // does not stop the clock.
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == WM_PAINT &&
        shownAt.QuadPart == 0) {
        wchar_t cls[32] = {};
        // A name longer than 31 characters is cut to fit the buffer, which is still enough to tell
        // the list's class apart.
        GetClassNameW(msg->hwnd, cls, 32);
        if (std::wstring(cls) == L"MListWin") {
            // Count the paint itself, then end the list.
            DispatchMessageW(msg);
            QueryPerformanceCounter(&shownAt);
            // Making the message WM_NULL keeps the caller from dispatching the same paint a second
            // time.
            msg->message = WM_NULL;
            // The close is posted rather than sent, so the list receives it from its own message
            // loop after the hook returns. That ends ShowNoteList and finishes the run.
            PostMessageW(msg->hwnd, WM_CANCELMODE, 0, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The least a listing of the tree can do: every folder searched once, every file counted.
int WalkTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    // If the folder cannot be opened, for example because it is missing, the count is 0.
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return 0;
    }
    int files = 0;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            ++files;
        } else if (std::wcscmp(found.cFileName, L".") != 0 &&
                   std::wcscmp(found.cFileName, L"..") != 0) {
            files += WalkTree(folder + L"\\" + found.cFileName);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return files;
}

// The vector is taken by value, so sorting leaves the caller's runs in measured order. With an
// even count this picks the upper of the two middle values. main calls it only after checking that
// opens is not empty, and walks always holds one entry per run.
double Median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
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
            // The plain 0 to 99 loop covers every name MakeNotes produced. The folder must be
            // empty before RemoveDirectoryW can remove it.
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

    // Clearing the settings key before the program starts makes it begin from its defaults.
    // Clearing it again after the runs leaves no settings behind.
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyPath);
    std::vector<double> opens;
    std::vector<double> walks;
    int walked = 0;
    {
        CalcApp app;
        if (!app.Init()) {
            std::fprintf(stderr, "the program did not start\n");
            return 1;
        }
        // The note folder is set after Init, so it replaces whatever folder Init loaded.
        wcscpy_s(app.core.NoteOptions().NoteDir, root.c_str());
        hook = SetWindowsHookExW(WH_GETMESSAGE, OnMessage, nullptr, GetCurrentThreadId());
        // Each run walks the tree first and then opens the list, so each of the two meets the
        // caches the other has just left.
        for (int run = 0; run < Runs; ++run) {
            LARGE_INTEGER start;
            LARGE_INTEGER end;
            QueryPerformanceCounter(&start);
            walked = WalkTree(root);
            QueryPerformanceCounter(&end);
            walks.push_back(Milliseconds(start, end));

            shownAt.QuadPart = 0;
            QueryPerformanceCounter(&start);
            // This call returns once the hook has closed the list. A run in which the list never
            // painted leaves shownAt at zero and is left out of opens, so opens can hold fewer
            // than Runs entries.
            app.notes.ShowNoteList();
            if (shownAt.QuadPart != 0) {
                opens.push_back(Milliseconds(start, shownAt));
            }
        }
        UnhookWindowsHookEx(hook);
        DestroyWindow(MainWindowHandle);
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyPath);
    RemoveNotes(root);

    if (opens.empty()) {
        std::fprintf(stderr, "the list never showed\n");
        return 1;
    }
    // walked holds the count from the last run only.
    if (walked != Folders * NotesPerFolder) {
        std::fprintf(stderr, "the walk found %d of %d notes\n", walked, Folders * NotesPerFolder);
        return 1;
    }
    const double open = Median(opens);
    const double walk = Median(walks);
    std::printf("OPEN, %d notes in %d folders, command to list on screen: median %.1f ms "
                "(%zu runs)\n",
                Folders * NotesPerFolder, Folders, open, opens.size());
    std::printf("bare FindFirstFileW/FindNextFileW walk of the same tree: median %.1f ms "
                "(%zu runs)\n",
                walk, walks.size());
    // A ratio near 1 means OPEN costs little more than listing the files.
    std::printf("open-to-walk ratio %.2f\n", open / walk);
    return 0;
}
