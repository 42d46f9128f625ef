#pragma once
// Operations of the main window that other parts of the program use too.
#include <windows.h>

// Gives the foreground to the topmost visible, titled, non-tool top-level window other
// than the main window; does nothing when there is none.
void HandOffForeground();

// The window titled "Desktop" when it, or a window inside it, is the first visible window
// under `window`; null otherwise.
HWND DesktopBelow(HWND window);

// Posts that desktop window a settings-change notice (wParam 242) so that it repaints what
// the moved window uncovered; returns whether the notice was posted.
bool RefreshDesktopBelow(HWND window);
