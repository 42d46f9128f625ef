#pragma once
// Operations of the main window that other parts of the program use too.
#include <windows.h>

// Gives the foreground to the topmost visible, titled, non-tool top-level window other
// than the main window; does nothing when there is none.
void HandOffForeground();

// Posts the window titled "Desktop" a settings-change notice when it, or a window inside
// it, lies directly under `window`; returns whether it did.
bool RefreshDesktopBelow(HWND window);
