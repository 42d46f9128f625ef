/*
 * Finds a window's resolution in three steps: GetDpiForWindow when the system has it and it
 * answers nonzero, else the screen's horizontal pixels per inch, else the standard default.
 */
#include "shell/window_dpi_win.h"

namespace {

using DpiForWindowFunction = UINT(WINAPI*)(HWND);

// Looked up once: systems before Windows 10 1607 have no resolution per window.
DpiForWindowFunction DpiForWindow() {
    static const auto function = reinterpret_cast<DpiForWindowFunction>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return function;
}

} // namespace

UINT WindowDpi(HWND window) {
    if (window && DpiForWindow()) {
        if (const UINT dpi = DpiForWindow()(window)) {
            return dpi;
        }
    }
    HDC screen = GetDC(nullptr);
    // A missing screen context or a nonpositive answer falls through to the default.
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) {
        ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}
