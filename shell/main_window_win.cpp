// The main window's procedure: stylus presses on buttons, drags that move the window or
// resize the note window, taps that fold and unfold it, and the hand-off of the foreground.
#include "shell/calc_app_win.h"

#include "shell/drag_rules.h"
#include "shell/main_window_win.h"
#include "shell/settings_store_win.h"

#include <cwchar>

namespace {

// Client coordinates of a mouse message as the buttons take them: unsigned 16-bit.
POINT ButtonPoint(LPARAM lParam) {
    return {static_cast<int>(LOWORD(lParam)), static_cast<int>(HIWORD(lParam))};
}

// Screen coordinates of a mouse message, the client coordinates taken as signed 16-bit.
POINT ScreenPointOf(HWND hwnd, LPARAM lParam) {
    POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(hwnd, &p);
    return p;
}

SIZE ClientSize(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    return {client.right, client.bottom};
}

ScreenPoint ToRule(POINT p) {
    return {p.x, p.y};
}
POINT FromRule(ScreenPoint p) {
    return {p.x, p.y};
}

// Title text of a window, at most 255 characters.
void WindowTitle(HWND hwnd, wchar_t (&title)[256]) {
    title[0] = L'\0';
    GetWindowTextW(hwnd, title, 256);
}

void OnLButtonDown(CalcApp& app, HWND hwnd, LPARAM lParam) {
    const POINT p = ButtonPoint(lParam);
    if (app.PressButtonAt(p.x, p.y)) {
        return;
    }
    app.downTime = app.tickCount();
    const SIZE client = ClientSize(hwnd);
    const bool open = !app.settings.Minimized;
    SetCapture(hwnd);
    POINT screen = p;
    ClientToScreen(hwnd, &screen);
    if (open && !app.settings.CalcMode && InResizeCorner(p.x, p.y, client.cx, client.cy)) {
        app.resizeDrag = true;
        app.lastPoint = screen;
        return;
    }
    app.moveDrag = true;
    app.downPoint = app.lastPoint = screen;
    if (!open) {
        app.tapCandidate = true;
        return;
    }
    if (app.settings.CalcMode && InKeypadBand(p.y, client.cy)) {
        app.moveDrag = false; // the press stays captured until it is lifted
    }
    if (InHeaderStrip(p.y)) {
        app.tapCandidate = true;
    }
}

void MoveWindowBy(CalcApp& app, HWND hwnd, const RECT& window, POINT stylus) {
    const WorkArea area = app.workArea();
    MoveStep step{window.left + stylus.x - app.lastPoint.x, window.top + stylus.y - app.lastPoint.y,
                  ToRule(stylus)};
    Settings& s = app.settings;
    if (s.Minimized) {
        step = MoveFoldedButton(step, ToRule(app.lastPoint), s.MinimizedPosX, area);
        s.MinimizedPosX = step.left;
        s.MinimizedPosY = step.top;
    } else if (s.CalcMode) {
        step = MoveOpenWindow(step, CalcWidth, area);
        s.MaxPosCalcX = step.left;
        s.MaxPosCalcY = step.top;
    } else {
        step = MoveOpenWindow(step, s.NoteSizeX, area);
        s.MaxPosNoteX = step.left;
        s.MaxPosNoteY = step.top;
    }
    SetWindowPos(hwnd, nullptr, step.left, step.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    app.lastPoint = FromRule(step.stylus);
}

void ResizeWindowBy(CalcApp& app, HWND hwnd, const RECT& window, POINT stylus) {
    const ResizeStep step = ResizeNoteWindow(window.right - window.left, window.bottom - window.top,
                                             ToRule(stylus), ToRule(app.lastPoint));
    app.lastPoint = FromRule(step.last);
    app.settings.NoteSizeX = step.width;
    app.settings.NoteSizeY = step.height;
    app.backBuffers.CreateSlot(NotePicture, app.blockHwnd, step.width, step.height, nullptr);
    app.PaintFrame(NoteMode);
    SetWindowPos(hwnd, nullptr, 0, 0, step.width, step.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(app.blockHwnd, nullptr, FALSE);
    UpdateWindow(app.blockHwnd);
}

void OnMouseMove(CalcApp& app, HWND hwnd, LPARAM lParam) {
    if (app.heldButton) {
        const POINT p = ButtonPoint(lParam);
        app.TrackHeldButton(p.x, p.y);
        return;
    }
    if (!app.moveDrag && !app.resizeDrag) {
        return;
    }
    const POINT stylus = ScreenPointOf(hwnd, lParam);
    if (MovedBeyondTap(ToRule(app.downPoint), ToRule(stylus))) {
        app.tapCandidate = false;
    }
    RECT window{};
    GetWindowRect(hwnd, &window);
    if (stylus.x == app.lastPoint.x && stylus.y == app.lastPoint.y) {
        return;
    }
    if (app.moveDrag) {
        MoveWindowBy(app, hwnd, window, stylus);
    } else {
        ResizeWindowBy(app, hwnd, window, stylus);
    }
}

void OnLButtonUp(CalcApp& app, HWND hwnd, LPARAM lParam) {
    ReleaseCapture();
    if (app.heldButton) {
        const POINT p = ButtonPoint(lParam);
        app.ReleaseHeldButton(p.x, p.y);
        return;
    }
    if (!app.moveDrag && !app.resizeDrag) {
        return;
    }
    app.moveDrag = app.resizeDrag = false;
    if (app.tapCandidate && QuickEnoughForTap(app.downTime, app.tickCount())) {
        if (app.settings.Minimized) {
            app.Unfold();
        } else {
            app.Fold();
        }
    } else {
        RefreshDesktopBelow(hwnd);
    }
    app.tapCandidate = false;
    SaveSettings(app.settings);
}

void OnTimer(CalcApp& app, HWND hwnd, WPARAM id) {
    if (id == HandOffTimer) {
        KillTimer(hwnd, HandOffTimer);
        HandOffForeground();
        return;
    }
    if (id == RecoveryTimer) {
        app.notes.WriteRecoveryCopy();
        return;
    }
    app.notes.Autosave();
}

void OnClose(CalcApp& app, HWND hwnd) {
    if (app.notes.SaveBeforeClose()) {
        DestroyWindow(hwnd);
    }
}

// Windows asks before it logs off, shuts down or restarts: what a close would save is saved
// now, as the program may be ended without another message.
LRESULT OnQueryEndSession(CalcApp& app) {
    app.notes.SaveForSessionEnd();
    SaveSettings(app.settings);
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
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_ACTIVE) {
            SetTimer(hwnd, HandOffTimer, HandOffDelay, nullptr);
        }
        return 0;
    case WM_PAINT: ValidateRect(hwnd, nullptr); return 0; // the children cover the client area
    case WM_CLOSE: OnClose(app, hwnd); return 0;
    case WM_QUERYENDSESSION: return OnQueryEndSession(app);
    case WM_ENDSESSION: OnEndSession(hwnd, wParam); return 0;
    case WM_ERASEBKGND: return 1;
    // A tap on the keys, the bars or the folded button is no reason to take the foreground
    // from the application the user works in; the note pane asks for it itself.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETWORKAREA) {
            ClampToWorkArea(app.settings, app.workArea()); // takes effect at the next move
        }
        return 0;
    case WM_COMMAND:
        app.DispatchCommand(LOWORD(wParam), lParam);
        app.ShowChanges();
        return 0;
    case WM_TIMER: OnTimer(app, hwnd, wParam); return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(app, hwnd, lParam);
        app.ShowChanges();
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(app, hwnd, lParam);
        app.ShowChanges();
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(app, hwnd, lParam);
        app.ShowChanges();
        return 0;
    case WM_CALC_RESTORE:
        if (app.settings.Minimized) {
            app.Unfold();
        }
        return 0;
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
