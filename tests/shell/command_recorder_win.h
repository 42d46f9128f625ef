#pragma once
// Records every WM_COMMAND the main window receives, through a hook on this thread.
#include "shell/calc_app_win.h"

#include <windows.h>

#include <vector>

class CommandRecorder {
public:
    CommandRecorder() {
        instance_ = this;
        hook_ = SetWindowsHookExW(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
    }
    ~CommandRecorder() {
        UnhookWindowsHookEx(hook_);
        instance_ = nullptr;
    }
    CommandRecorder(const CommandRecorder&) = delete;
    CommandRecorder& operator=(const CommandRecorder&) = delete;

    std::vector<int> TakeIds() {
        std::vector<int> taken;
        taken.swap(ids_);
        return taken;
    }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && instance_ && message->message == WM_COMMAND &&
            message->hwnd == MainWindowHandle) {
            instance_->ids_.push_back(LOWORD(message->wParam));
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline CommandRecorder* instance_ = nullptr;
    HHOOK hook_ = nullptr;
    std::vector<int> ids_;
};
