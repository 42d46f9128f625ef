// The main window's procedure: each message goes to the application core or to a small
// handler here; and the window-system side of the hand-off of the foreground and of the
// desktop refresh after a drag.
#include "shell/calc_app_win.h"

#include "shell/main_window_win.h"
#include "shell/screen_scale.h"

#include <cwchar>

namespace {

// Title text of a window, at most 255 characters.
void WindowTitle(HWND hwnd, wchar_t (&title)[256]) {
    title[0] = L'\0';
    GetWindowTextW(hwnd, title, 256);
}

// A client coordinate of the stylus, negative left of or above the window, in the art's
// pixels and packed again in 16 bits as the core takes it.
std::uint16_t ArtCoordinate(WORD coordinate, int scale) {
    return static_cast<std::uint16_t>(ToDesignPixels(static_cast<std::int16_t>(coordinate), scale));
}

void OnStylus(CalcApp& app, UINT msg, LPARAM lParam) {
    const std::uint16_t x = ArtCoordinate(LOWORD(lParam), app.Scale());
    const std::uint16_t y = ArtCoordinate(HIWORD(lParam), app.Scale());
    switch (msg) {
    case WM_LBUTTONDOWN: app.core.StylusDown(x, y); break;
    case WM_MOUSEMOVE: app.core.StylusMove(x, y); break;
    default:
        ReleaseCapture();
        app.core.StylusUp(x, y);
        break;
    }
    app.ShowChanges();
}

void OnDpiChanged(CalcApp& app, WPARAM wParam, LPARAM lParam) {
    app.ChangeScreenScale(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
}

void OnTimer(CalcApp& app, HWND hwnd, WPARAM id) {
    if (id == HandOffTimer) {
        KillTimer(hwnd, HandOffTimer);
        HandOffForeground();
        return;
    }
    if (id == BriefPressTimer) {
        app.EndBriefPress();
        return;
    }
    if (id == RecoveryTimer) {
        app.notes.WriteRecoveryCopy();
        return;
    }
    app.core.Keeper().Autosave();
}

void OnClose(CalcApp& app, HWND hwnd) {
    if (app.core.Keeper().SaveBeforeClose()) {
        DestroyWindow(hwnd);
    }
}

// Windows asks before it logs off, shuts down or restarts: what a close would save is saved
// now, as the program may be ended without another message.
LRESULT OnQueryEndSession(CalcApp& app) {
    app.core.Keeper().SaveForSessionEnd();
    app.core.SaveSettings();
    return TRUE;
}

void OnEndSession(HWND hwnd, WPARAM ending) {
    if (ending) {
        DestroyWindow(hwnd);
    }
}

LRESULT Dispatch(CalcApp& app, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_SIZE: MoveWindow(app.blockHwnd, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE); return 0;
    case WM_ACTIVATE: app.Activated(LOWORD(wParam)); return 0;
    case WM_SETFOCUS: app.FocusGained(); return 0;
    // The program has the user again: the note file may have changed meanwhile. Looked at
    // once the activation is over, as what is found may need a message box.
    case WM_ACTIVATEAPP:
        if (wParam) {
            PostMessageW(hwnd, WM_NOTES_LOOK_AGAIN, 0, 0);
        }
        return 0;
    case WM_NOTES_LOOK_AGAIN: app.core.Keeper().FocusReturned(); return 0;
    case WM_PAINT: ValidateRect(hwnd, nullptr); return 0; // the children cover the client area
    case WM_CLOSE: OnClose(app, hwnd); return 0;
    case WM_QUERYENDSESSION: return OnQueryEndSession(app);
    case WM_ENDSESSION: OnEndSession(hwnd, wParam); return 0;
    case WM_ERASEBKGND: return 1;
    // A tap on the keys, the bars or the folded button is no reason to take the foreground
    // from the application the user works in; the note pane asks for it itself, and a click
    // on the display takes the keyboard.
    case WM_MOUSEACTIVATE: return app.MouseActivation();
    case WM_HOTKEY:
        if (wParam == HotKeyId) {
            app.ToggleKeyboard();
        }
        return 0;
    case WM_CHAR:
        return app.Typed(static_cast<wchar_t>(wParam)) ? 0
                                                       : DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_KEYDOWN: return app.KeyDown(wParam) ? 0 : DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_GETOBJECT: return app.AccessibleObject(wParam, lParam);
    case WM_PRESS_BUTTON: app.PressBriefly(static_cast<int>(wParam)); return 0;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETWORKAREA) {
            app.core.WorkAreaChanged();
        }
        return 0;
    // Each stylus message and command is shown in one update, whatever it changed. A
    // command may change the mode or the open note, and an autosave names a new note.
    case WM_COMMAND:
        if (const std::optional<Command> command = CommandFromId(LOWORD(wParam))) {
            app.core.SendCommand(*command);
        }
        app.ShowChanges();
        app.ShowTitle();
        return 0;
    case WM_TIMER:
        OnTimer(app, hwnd, wParam);
        app.ShowTitle();
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: OnStylus(app, msg, lParam); return 0;
    case WM_DPICHANGED: OnDpiChanged(app, wParam, lParam); return 0;
    case WM_CALC_RESTORE: app.core.Restore(); return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* app = reinterpret_cast<CalcApp*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!app) {
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    return Dispatch(*app, hwnd, msg, wParam, lParam);
}

void HandOffForeground() {
    for (HWND w = GetWindow(MainWindowHandle, GW_HWNDFIRST); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == MainWindowHandle || !IsWindow(w) || !IsWindowVisible(w)) {
            continue;
        }
        wchar_t title[256];
        WindowTitle(w, title);
        if (!title[0] || (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
            continue;
        }
        OutputDebugStringW(L"Set Foreground Window\r\n");
        SetForegroundWindow(w);
        SetActiveWindow(w);
        return;
    }
}

HWND DesktopBelow(HWND window) {
    if (!FindWindowW(nullptr, L"Desktop")) {
        return nullptr;
    }
    HWND below = GetWindow(window, GW_HWNDNEXT);
    while (below && (below == window || !IsWindow(below) || !IsWindowVisible(below))) {
        below = GetWindow(below, GW_HWNDNEXT);
    }
    for (HWND w = below; w; w = GetParent(w)) {
        wchar_t title[256];
        WindowTitle(w, title);
        if (_wcsicmp(title, L"Desktop") == 0) {
            return w;
        }
    }
    return nullptr;
}

bool RefreshDesktopBelow(HWND window) {
    HWND desktop = DesktopBelow(window);
    return desktop && PostMessageW(desktop, WM_SETTINGCHANGE, 0xF2, 0);
}
