#pragma once
// Helpers for driving the main window as the stylus does: a clock and a work area the test
// controls, drags in screen coordinates, and a stand-in for the note pane's window.
#include "app_fixture_win.h"

#include <windows.h>

inline DWORD FakeTicks = 0;
inline DWORD ReadFakeTicks() {
    return FakeTicks;
}

inline WorkArea FakeWorkArea{0, 26, 240, 294};
inline WorkArea ReadFakeWorkArea() {
    return FakeWorkArea;
}

// A running application on the test's clock and work area.
class DrivenApp : public RunningApp {
public:
    explicit DrivenApp(void (*prepare)() = nullptr, WorkArea area = {0, 0, 800, 600}, UINT dpi = 0)
        : RunningApp(prepare, dpi) {
        FakeTicks = 100000;
        FakeWorkArea = area;
        app->tickCount = ReadFakeTicks;
        app->workArea = ReadFakeWorkArea;
    }

    RECT Window() const {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return r;
    }
    POINT Place() const { return {Window().left, Window().top}; }
    SIZE Size() const {
        const RECT r = Window();
        return {r.right - r.left, r.bottom - r.top};
    }

    // Mouse messages take client coordinates, so a screen point is translated through the
    // window's current place, negative values included.
    void AtScreen(UINT msg, int x, int y) {
        const POINT place = Place();
        SendMessageW(hwnd, msg, 0,
                     MAKELPARAM(static_cast<WORD>(x - place.x), static_cast<WORD>(y - place.y)));
    }
    // Press at a client point, move through screen points, release at the last one.
    void Drag(POINT clientStart, std::initializer_list<POINT> screenPath, DWORD duration = 100) {
        Send(WM_LBUTTONDOWN, clientStart.x, clientStart.y);
        POINT last{Place().x + clientStart.x, Place().y + clientStart.y};
        for (POINT p : screenPath) {
            AtScreen(WM_MOUSEMOVE, p.x, p.y);
            last = p;
        }
        FakeTicks += duration;
        AtScreen(WM_LBUTTONUP, last.x, last.y);
    }
};

// The note pane of a running program, whose place and visibility are read.
class PaneOf {
public:
    explicit PaneOf(const CalcApp& app) : pane(app.notes.PaneWindow()) {}

    RECT Rect() const {
        RECT r{};
        GetWindowRect(pane, &r);
        MapWindowPoints(nullptr, GetParent(pane), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    bool Visible() const { return IsWindowVisible(pane) != FALSE; }

private:
    HWND pane;
};
