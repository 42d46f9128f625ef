#pragma once
// The child window that covers the main window's client area: it shows the current
// off-screen picture and hands stylus and command messages to the main window.
#include "shell/button_host.h"

#include <windows.h>

constexpr wchar_t BlockWindowClass[] = L"QuorvaneCalcBlW";

// Registers a class of the program's windows: redrawn whole on a resize, with a white
// background, no icon, cursor or menu. A class that exists already is left as it is.
void RegisterShellWindowClass(const wchar_t* name, WNDPROC procedure);

struct BlockWindow {
    HWND hwnd = nullptr;
    HWND parentHwnd = nullptr;
    ButtonHost* owner = nullptr;

    // Registers the class when needed and creates the window over the parent's client area.
    HWND Create(HWND parent, ButtonHost* host);
};
