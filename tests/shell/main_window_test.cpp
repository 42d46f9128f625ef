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
    EXPECT_EQ(run.app->core.CurrentSettings().Minimized, 1);
    EXPECT_EQ(run.Size().cx, 15);
    EXPECT_EQ(StoredDword(L"Minimized"), 1u); // saved at the end of the tap
    run.Drag({7, 8}, {}, 10);
    EXPECT_EQ(run.app->core.CurrentSettings().Minimized, 0);
    EXPECT_EQ(run.Size().cx, 125);
    EXPECT_EQ(run.Place().x, 102); // where the 2-pixel move had left it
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
    EXPECT_TRUE(run.app->core.Dragging());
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
    EXPECT_EQ(run.app->core.Buttons()[DeleteButton].x, 135 - 44);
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
    const HWND pane = run.app->notes.PaneWindow();
    SendMessageW(pane, EM_SETMODIFY, TRUE, 0);
    SendMessageW(run.hwnd, WM_TIMER, AutosaveTimer, 0);
    EXPECT_EQ(SendMessageW(pane, EM_GETMODIFY, 0, 0), 0);
    // The save went to the Documents folder of the test's prefix; it is not kept there.
    EXPECT_FALSE(run.app->notes.NotePath().empty());
    DeleteFileW(run.app->notes.NotePath().c_str());
}

} // namespace
