#pragma once
#include <windows.h>

// The resolution, in dots per inch, of the screen `window` is on. For a null window, and on
// systems without a resolution per window, the resolution every window of the program gets.
UINT WindowDpi(HWND window);
