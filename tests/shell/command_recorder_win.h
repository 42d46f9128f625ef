/*
 * Installs a WH_CALLWNDPROC hook on the current thread while the recorder is alive and collects
 * the low word of each WM_COMMAND sent to the main window handle. The hook reaches the recorder
 * through one static pointer, so the recorder built most recently receives the ids.
 */
#pragma once
// Records every WM_COMMAND the main window receives, through a hook on this thread.
#include "shell/calc_app_win.h"

#include <windows.h>

#include <vector>

class CommandRecorder {
public:
    CommandRecorder() {
        instance = this;
        hook = SetWindowsHookExW(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
    }
    ~CommandRecorder() {
        UnhookWindowsHookEx(hook);
        instance = nullptr;
    }
    CommandRecorder(const CommandRecorder&) = delete;
    CommandRecorder& operator=(const CommandRecorder&) = delete;

    // Swaps the list out, so each call returns only the ids recorded since the previous call.
    std::vector<int> TakeIds() {
        std::vector<int> taken;
        taken.swap(ids);
        return taken;
    }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && instance && message->message == WM_COMMAND &&
            message->hwnd == MainWindowHandle) {
            instance->ids.push_back(LOWORD(message->wParam));
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline CommandRecorder* instance = nullptr;
    HHOOK hook = nullptr;
    std::vector<int> ids;
};
