#include "shell/main_window_win.h"
#include "window_fixture_win.h"

#include <gtest/gtest.h>

namespace {

// A client point in the title strip where no button lies.
constexpr POINT Header{80, 5};

DWORD StoredDword(const wchar_t* name) {
    DWORD value = 0;
    DWORD size = sizeof value;
    RegGetValueW(HKEY_CURRENT_USER, SettingsKeyPath, name, RRF_RT_REG_DWORD, nullptr, &value,
                 &size);
    return value;
}

TEST(Taps, QuickStillTapOnTheHeaderFoldsAndOnTheButtonUnfolds) {
    DrivenApp run;
    run.Drag(Header, {{182, 71}}, 499); // moved by 2 px, released within 500 ms
    EXPECT_EQ(run.app->settings.Minimized, 1);
    EXPECT_EQ(run.Size().cx, 15);
    EXPECT_EQ(StoredDword(L"Minimized"), 1u); // saved at the end of the tap
    run.Drag({7, 8}, {}, 10);
    EXPECT_EQ(run.app->settings.Minimized, 0);
    EXPECT_EQ(run.Size().cx, 125);
    EXPECT_EQ(run.Place().x, 102); // where the 2-pixel move had left it
}

TEST(Taps, SlowOrMovedPressesDoNotFold) {
    const struct {
        const char* what;
        POINT to; // screen point the stylus reaches; the press is at (180, 70)
        DWORD duration;
    } cases[] = {
        {"held 500 ms", {180, 70}, 500},
        {"moved 3 px across", {183, 70}, 10},
        {"moved 3 px down", {180, 73}, 10},
    };
    for (const auto& c : cases) {
        DrivenApp run;
        run.Drag(Header, {c.to}, c.duration);
        EXPECT_EQ(run.app->settings.Minimized, 0) << c.what;
        EXPECT_EQ(run.Place().x, 100 + c.to.x - 180) << c.what;
        EXPECT_EQ(run.Place().y, 65 + c.to.y - 70) << c.what;
    }
}

TEST(Taps, BelowTheHeaderAPressMovesButNeverFolds) {
    DrivenApp run;
    run.Drag({110, 120}, {}, 10); // bottom bar, right of OPEN
    EXPECT_EQ(run.app->settings.Minimized, 0);
    run.Drag({110, 120}, {{260, 270}});
    EXPECT_EQ(run.Place().x, 150);
    EXPECT_EQ(run.Place().y, 150);
    EXPECT_EQ(StoredDword(L"MaxPosCalcX"), 150u);
    EXPECT_EQ(StoredDword(L"MaxPosCalcY"), 150u);
}

TEST(Drags, TheKeypadBandNeitherMovesNorTaps) {
    DrivenApp run;
    // The inner border beside the keys, inside the band and at its edges.
    for (int y : {28, 60, 110}) {
        run.Drag({1, y}, {{200, 200}}, 10);
        EXPECT_EQ(run.Place().x, 100) << y;
        EXPECT_EQ(run.app->settings.Minimized, 0) << y;
    }
    // y = 27 is the display frame, outside the band: it moves.
    run.Drag({1, 27}, {{111, 102}}, 10);
    EXPECT_EQ(run.Place().x, 110);
}

TEST(Drags, OpenWindowKeepsItsMarginsInTheWorkArea) {
    DrivenApp run(nullptr, {0, 26, 240, 294});
    run.Drag(Header, {{-400, 75}});
    EXPECT_EQ(run.Place().x, -115);
    run.Drag(Header, {{900, 75}});
    EXPECT_EQ(run.Place().x, 230);
    run.Drag(Header, {{310, -100}});
    EXPECT_EQ(run.Place().y, 20);
    run.Drag(Header, {{310, 900}});
    EXPECT_EQ(run.Place().y, 288);
    EXPECT_EQ(run.app->settings.MaxPosCalcX, 230);
    EXPECT_EQ(run.app->settings.MaxPosCalcY, 288);
}

TEST(Drags, FoldedButtonStaysOutOfTheCornerZone) {
    DrivenApp run(nullptr, {0, 26, 240, 294});
    run.app->Fold();
    // Along the bottom edge towards the right: stops at the zone's left side.
    run.app->settings.MinimizedPosX = 100;
    run.app->settings.MinimizedPosY = 270;
    run.app->Fold();
    run.Drag({7, 8}, {{207, 278}, {250, 278}});
    EXPECT_EQ(run.Place().x, 192);
    EXPECT_EQ(run.Place().y, 270);
    // Down the right edge from above: stops at the zone's top side.
    run.app->settings.MinimizedPosX = 220;
    run.app->settings.MinimizedPosY = 100;
    run.app->Fold();
    run.Drag({7, 8}, {{227, 300}});
    EXPECT_EQ(run.Place().x, 220);
    EXPECT_EQ(run.Place().y, 252);
    // Past the top-left corner: held inside the work area.
    run.Drag({7, 8}, {{-500, -500}});
    EXPECT_EQ(run.Place().x, 0);
    EXPECT_EQ(run.Place().y, 26);
    EXPECT_EQ(run.app->settings.Minimized, 1);
    EXPECT_EQ(StoredDword(L"MinimizedPosY"), 26u);
}

TEST(Drags, ResizeFromTheCornerKeepsTheSmallestSize) {
    DrivenApp run([] {
        Settings s;
        s.CalcMode = 0;
        s.NoteSizeX = 200;
        s.NoteSizeY = 160;
        s.MaxPosNoteX = 100;
        s.MaxPosNoteY = 100;
        SaveSettings(s);
    });
    // Pressed at client (195, 155), screen (295, 255).
    run.Send(WM_LBUTTONDOWN, 195, 155);
    EXPECT_TRUE(run.app->resizeDrag);
    run.AtScreen(WM_MOUSEMOVE, 345, 275);
    EXPECT_EQ(run.Size().cx, 250);
    EXPECT_EQ(run.Size().cy, 180);
    run.AtScreen(WM_MOUSEMOVE, 100, 275); // far too small: held at 125
    EXPECT_EQ(run.Size().cx, 125);
    run.AtScreen(WM_MOUSEMOVE, 300, 275); // not yet back past where it stopped
    EXPECT_EQ(run.Size().cx, 125);
    run.AtScreen(WM_MOUSEMOVE, 355, 275);
    EXPECT_EQ(run.Size().cx, 135);
    run.AtScreen(WM_LBUTTONUP, 355, 275);
    EXPECT_EQ(run.Place().x, 100);
    EXPECT_EQ(StoredDword(L"NoteSizeX"), 135u);
    EXPECT_EQ(StoredDword(L"NoteSizeY"), 180u);
    // The note picture was made anew at the new size, frame and all.
    const Pixels p(run.app->backBuffers.SlotDC(NotePicture), 135, 180);
    EXPECT_EQ(p.At(134, 179), RGB(0, 0, 0));
    EXPECT_EQ(run.app->buttons[DeleteButton].x, 135 - 44);
    // Outside the corner a press moves the window.
    run.Drag(Header, {{300, 250}});
    EXPECT_EQ(run.Size().cx, 135);
}

TEST(Activation, OnlyAnActiveActivationStartsTheHandOff) {
    DrivenApp run;
    KillTimer(run.hwnd, HandOffTimer); // from the activation when the window was shown
    SendMessageW(run.hwnd, WM_ACTIVATE, WA_CLICKACTIVE, 0);
    EXPECT_FALSE(KillTimer(run.hwnd, HandOffTimer));
    SendMessageW(run.hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(KillTimer(run.hwnd, HandOffTimer));
}

TEST(Activation, TheHandOffTickGivesTheForegroundToTheTitledWindowBelow) {
    DrivenApp run;
    // The editor lies under a tool window and an untitled window, which are passed over.
    HWND editor = CreateWindowExW(0, L"STATIC", L"Editor", WS_OVERLAPPEDWINDOW, 300, 300, 100, 100,
                                  nullptr, nullptr, nullptr, nullptr);
    ShowWindow(editor, SW_SHOWNOACTIVATE);
    HWND untitled = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                    nullptr, nullptr, nullptr);
    HWND tool = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"Tool", WS_POPUP | WS_VISIBLE, 0, 0,
                                50, 50, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(run.hwnd);
    SendMessageW(run.hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
    SendMessageW(run.hwnd, WM_TIMER, HandOffTimer, 0);
    EXPECT_EQ(GetForegroundWindow(), editor);
    EXPECT_FALSE(KillTimer(run.hwnd, HandOffTimer)); // the tick stopped it
    DestroyWindow(editor);
    DestroyWindow(untitled);
    DestroyWindow(tool);
}

HWND CreateTitledWindow(const wchar_t* title, HWND above, HWND parent = nullptr) {
    const DWORD style = (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE;
    HWND w = CreateWindowExW(0, L"STATIC", title, style, 0, 0, 800, 600, parent, nullptr, nullptr,
                             nullptr);
    SetWindowPos(w, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return w;
}

TEST(DesktopBelow, FoundOnlyWhenItIsTheFirstVisibleWindowUnder) {
    DrivenApp run;
    HWND desktop = CreateTitledWindow(L"Desktop", run.hwnd);
    EXPECT_EQ(DesktopBelow(run.hwnd), desktop);
    HWND hidden = CreateTitledWindow(L"Hidden", run.hwnd);
    ShowWindow(hidden, SW_HIDE);
    EXPECT_EQ(DesktopBelow(run.hwnd), desktop); // invisible windows are passed over
    // Another program's window between them hides the desktop.
    HWND other = CreateTitledWindow(L"Notes", run.hwnd);
    EXPECT_EQ(DesktopBelow(run.hwnd), nullptr);
    EXPECT_FALSE(RefreshDesktopBelow(run.hwnd));
    DestroyWindow(other);
    DestroyWindow(hidden);
    DestroyWindow(desktop);
    // No window of that title at all.
    EXPECT_EQ(DesktopBelow(run.hwnd), nullptr);
}

TEST(Closing, CloseDestroysTheWindowAndQuits) {
    DrivenApp run;
    SendMessageW(run.hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(run.hwnd));
    MSG msg;
    EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0u);
}

TEST(Autosave, TheTimerClearsTheChangedFlagOfTheNotePane) {
    DrivenApp run;
    PaneStandIn pane(run.hwnd);
    SendMessageW(NotePaneHandle, EM_SETMODIFY, TRUE, 0);
    SendMessageW(run.hwnd, WM_TIMER, AutosaveTimer, 0);
    EXPECT_EQ(SendMessageW(NotePaneHandle, EM_GETMODIFY, 0, 0), 0);
    // The save went to the Documents folder of the test's prefix; it is not kept there.
    EXPECT_FALSE(run.app->notes.notePath.empty());
    DeleteFileW(run.app->notes.notePath.c_str());
}

} // namespace
