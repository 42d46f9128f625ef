#pragma once
// Drives the modal parts of the program from inside a test: popup menus are inspected
// and answered from a timer once they are open, message boxes are answered by a hook.
#include <windows.h>

#include <functional>
#include <string>

// Runs `action` with the open popup menu's window once a menu is open. The action usually
// posts keys to choose an item, or closes the menu with EndMenu().
class MenuDriver {
public:
    explicit MenuDriver(std::function<void(HWND menuWindow)> action) {
        // A pointer resting over the menu would select the item under it.
        SetCursorPos(0, GetSystemMetrics(SM_CYSCREEN) - 1);
        Current() = std::move(action);
        timer = SetTimer(nullptr, 0, 30, OnTimer);
    }
    ~MenuDriver() {
        KillTimer(nullptr, timer);
        Current() = nullptr;
    }

    // Chooses an item by keys: `downs` presses of the down arrow, then Enter.
    static void Choose(HWND menuWindow, int downs) {
        for (int i = 0; i < downs; ++i) {
            PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
        }
        PostMessageW(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
    }

private:
    static std::function<void(HWND)>& Current() {
        static std::function<void(HWND)> action;
        return action;
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        HWND menu = FindWindowW(L"#32768", nullptr);
        if (!menu || !IsWindowVisible(menu) || !Current()) {
            return;
        }
        auto action = std::move(Current());
        Current() = nullptr;
        action(menu);
    }
    UINT_PTR timer;
};

// Answers every message box shown while it lives with `answer`, once per box, and keeps
// the text and number of the boxes.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(int answer) {
        State() = {answer, 0, L"", nullptr};
        hook = SetWindowsHookExW(WH_CBT, OnCbt, nullptr, GetCurrentThreadId());
    }
    ~MessageBoxAnswerer() { UnhookWindowsHookEx(hook); }

    int Shown() const { return State().shown; }
    std::wstring LastText() const { return State().text; }

private:
    struct Record {
        int answer;
        int shown;
        std::wstring text;
        HWND last;
    };
    static Record& State() {
        static Record record;
        return record;
    }
    static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_ACTIVATE) {
            HWND box = reinterpret_cast<HWND>(wParam);
            wchar_t className[16] = {};
            GetClassNameW(box, className, 16);
            if (std::wstring(className) == L"#32770" && box != State().last) {
                State().last = box;
                ++State().shown;
                wchar_t text[512] = {};
                GetDlgItemTextW(box, 0xFFFF, text, 512);
                State().text = text;
                PostMessageW(box, WM_COMMAND, State().answer, 0);
            }
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK hook;
};
