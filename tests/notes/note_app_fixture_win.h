#pragma once
// The running program with a fresh, private note folder of real files, and helpers that
// write into the note pane, look at the folder and answer the program's dialogs.
#include "tests/shell/app_fixture_win.h"

#include "ink/rich_ink.h"
#include "notes/note_messages_win.h"
#include "notes/note_pad_win.h"
#include "tests/notes/remove_tree_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

// Answers every dialog and message box that activates on this thread, once per window.
class DialogAnswerer {
public:
    using Answer = std::function<void(HWND dialog)>;
    explicit DialogAnswerer(Answer respond) : answer(std::move(respond)) {
        instance = this;
        hook = SetWindowsHookExW(WH_CBT, Hook, nullptr, GetCurrentThreadId());
    }
    ~DialogAnswerer() {
        UnhookWindowsHookEx(hook);
        instance = nullptr;
    }
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

    int Count() const { return static_cast<int>(seen.size()); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE && instance) {
            const HWND window = reinterpret_cast<HWND>(wParam);
            wchar_t cls[32] = {};
            GetClassNameW(window, cls, 32);
            if (std::wstring(cls) == L"#32770" && instance->seen.insert(window).second) {
                instance->answer(window);
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline DialogAnswerer* instance = nullptr;
    HHOOK hook = nullptr;
    Answer answer;
    std::set<HWND> seen;
};

// The text of a message box (its static control 0xFFFF).
inline std::wstring MessageBoxText(HWND box) {
    wchar_t text[400] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 400);
    return text;
}

// Answers message boxes as a user would and keeps their texts: a question with `answer`
// (IDYES or IDNO), any other box with OK.
class BoxAnswers {
public:
    explicit BoxAnswers(int answer = IDNO)
        : answerer([this, answer](HWND box) {
              texts.push_back(MessageBoxText(box));
              PostMessageW(box, WM_COMMAND, GetDlgItem(box, IDYES) ? answer : IDOK, 0);
          }) {}
    std::vector<std::wstring> texts;
    DialogAnswerer answerer;
};

class NoteApp : public testing::Test {
protected:
    void SetUp() override {
        running = std::make_unique<RunningApp>();
        ASSERT_NE(running->hwnd, nullptr);
        ASSERT_NE(App().notes.PaneWindow(), nullptr);
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        folder = std::wstring(temp) + L"flipsum notes " + std::to_wstring(GetCurrentProcessId());
        RemoveTree(folder);
        CreateDirectoryW(folder.c_str(), nullptr);
        SetNoteDir(folder);
        // Corrections made by a test teach forms of its own, not the user's.
        formsFile = folder + L".forms";
        ToPane(RIM_SETFORMSFILE, 0, reinterpret_cast<LPARAM>(formsFile.c_str()));
    }
    void TearDown() override {
        running.reset();
        RemoveTree(folder);
        DeleteFileW(formsFile.c_str());
    }

    CalcApp& App() { return *running->app; }
    NotePad& Notes() { return running->app->notes; }
    HWND Pane() { return App().notes.PaneWindow(); }
    LRESULT ToPane(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(Pane(), msg, wParam, lParam);
    }

    void SetNoteDir(const std::wstring& dir) {
        wcscpy_s(App().core.NoteOptions().NoteDir, dir.c_str());
    }

    // Typing as the user would: the text replaces the note's text and counts as a change.
    void Type(const std::wstring& text) {
        ToPane(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        ToPane(EM_SETMODIFY, 1);
    }
    std::wstring PaneText() {
        wchar_t text[1000] = {};
        GetWindowTextW(Pane(), text, 1000);
        return text;
    }
    bool Modified() { return ToPane(EM_GETMODIFY) != 0; }

    // A stroke drawn with the stylus across the pane, in writing mode.
    void DrawStroke(int x0, int y0, int x1, int y1) {
        const LRESULT mode = ToPane(RIM_GETINPUTMODE);
        ToPane(RIM_SETINPUTMODE, 0);
        ToPane(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y0));
        for (int i = 1; i <= 8; ++i) {
            ToPane(WM_MOUSEMOVE, MK_LBUTTON,
                   MAKELPARAM(x0 + (x1 - x0) * i / 8, y0 + (y1 - y0) * i / 8));
        }
        ToPane(WM_LBUTTONUP, 0, MAKELPARAM(x1, y1));
        ToPane(RIM_SETINPUTMODE, mode);
    }

    std::wstring Path(const std::wstring& relative) const { return folder + L"\\" + relative; }
    static bool Exists(const std::wstring& path) {
        return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    static std::string Bytes(const std::wstring& path) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return "<missing>";
        }
        std::string bytes;
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) {
            bytes.append(buffer, read);
        }
        CloseHandle(file);
        return bytes;
    }
    static void WriteBytes(const std::wstring& path, const std::string& bytes) {
        HANDLE file =
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    // The file names of a folder, sorted.
    static std::vector<std::wstring> FilesIn(const std::wstring& dir) {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((dir + L"\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            return names;
        }
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
                names.push_back(found.cFileName);
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
        std::sort(names.begin(), names.end());
        return names;
    }
    // The note "<title>", saved, then changed after its file became read-only: a note whose
    // changes cannot be saved.
    void ChangeAReadOnlyNote(const std::wstring& title) {
        Type(title + L"\r\nfirst");
        ASSERT_TRUE(Notes().SaveNote());
        SetFileAttributesW(Path(title + L".pwi").c_str(), FILE_ATTRIBUTE_READONLY);
        Type(title + L"\r\nchanged");
    }
    // Saves a note with `text` under `name` in the note folder, through the program.
    std::string SaveNoteAs(const std::wstring& relative, const std::wstring& text) {
        Notes().NewNote(false);
        Type(text);
        EXPECT_TRUE(Notes().Keeper().SaveAs(U16(Path(relative))));
        return Bytes(Path(relative));
    }

    std::unique_ptr<RunningApp> running;
    std::wstring folder;
    std::wstring formsFile;
};
