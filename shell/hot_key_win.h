#pragma once
// The system-wide hot key of the main window, read from the registry value "HotKey"
// (shell/hot_key.h describes it). The window receives WM_HOTKEY with id HotKeyId.
#include "shell/hot_key.h"

#include <windows.h>

#include <string>

constexpr int HotKeyId = 1;

class HotKey {
public:
    HotKey() = default;
    HotKey(const HotKey&) = delete;
    HotKey& operator=(const HotKey&) = delete;
    ~HotKey();

    // Registers the stored key for `window`; a missing value is stored as the default, so
    // that it can be found and changed. False only when another program holds the key.
    bool Register(HWND window);
    // The key as the keyboard names it, such as "Ctrl+Alt+Shift+C".
    std::wstring Name() const;

private:
    HWND owner = nullptr;
    HotKeyChoice choice{};
};
