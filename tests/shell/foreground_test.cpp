// Taps as the window system delivers them, through the input queue: a tap on the program must
// leave the foreground with the application the user works in.
#include "shell/command_ids.h"
#include "window_fixture_win.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Clicks the screen point with real input, then handles what it brings until `done` holds
// or two seconds have passed: the input reaches the queue asynchronously.
template <typename Done> void ClickAt(POINT screen, Done done) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3]{};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = (screen.x * 65536 + width / 2) / width;
        input.mi.dy = (screen.y * 65536 + height / 2) / height;
        input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    }
    inputs[1].mi.dwFlags |= MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags |= MOUSEEVENTF_LEFTUP;
    SendInput(3, inputs, sizeof(INPUT));
    for (int i = 0; i < 200 && !done(); ++i) {
        Sleep(10);
        PumpMessages();
    }
    // Whatever else the click brings (an activation would come now) is handled too.
    for (int i = 0; i < 5; ++i) {
        Sleep(10);
        PumpMessages();
    }
}

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

// The application the user types into, lying below the always-on-top program.
class Editor {
public:
    Editor() {
        hwnd = CreateWindowExW(0, L"EDIT", L"Editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 250,
                               300, 200, nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(hwnd);
        SetFocus(hwnd);
        PumpMessages();
    }
    ~Editor() { DestroyWindow(hwnd); }
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;
    HWND hwnd;
};

POINT ScreenPoint(HWND hwnd, POINT client) {
    ClientToScreen(hwnd, &client);
    return client;
}

POINT CentreOf(const KeyButton& button) {
    return {button.x + button.width / 2, button.y + button.height / 2};
}

TEST(Foreground, TapsOnKeysBarsAndTheFoldedButtonLeaveItWithTheApplication) {
    DrivenApp run;
    Editor editor;
    ASSERT_EQ(GetForegroundWindow(), editor.hwnd);

    ClickAt(ScreenPoint(run.hwnd, CentreOf(run.app->core.Buttons()[FirstKeypadButton + 1])), // 7
            [&] { return run.Display() == u"7"; });
    EXPECT_EQ(run.Display(), u"7");
    EXPECT_EQ(GetForegroundWindow(), editor.hwnd);
    EXPECT_EQ(GetFocus(), editor.hwnd);

    // A quick tap on the header folds the window; one on the folded button unfolds it.
    ClickAt(ScreenPoint(run.hwnd, {80, 5}),
            [&] { return run.app->core.CurrentSettings().Minimized == 1; });
    EXPECT_EQ(run.app->core.CurrentSettings().Minimized, 1);
    EXPECT_EQ(GetForegroundWindow(), editor.hwnd);
    ClickAt(ScreenPoint(run.hwnd, {7, 8}),
            [&] { return run.app->core.CurrentSettings().Minimized == 0; });
    EXPECT_EQ(run.app->core.CurrentSettings().Minimized, 0);
    EXPECT_EQ(GetForegroundWindow(), editor.hwnd);

    // The note icon of the bottom bar switches to the note window, still in the background.
    ClickAt(ScreenPoint(run.hwnd, CentreOf(run.app->core.Buttons()[NoteIconButton])),
            [&] { return run.app->core.CurrentSettings().CalcMode == 0; });
    EXPECT_EQ(run.app->core.CurrentSettings().CalcMode, 0);
    EXPECT_EQ(GetForegroundWindow(), editor.hwnd);
    EXPECT_EQ(GetFocus(), editor.hwnd);
}

TEST(Foreground, TheNotePaneTakesTheFocusForTyping) {
    DrivenApp run([] {
        Settings s;
        s.CalcMode = 0;
        SaveSettings(s);
    });
    Editor editor;
    ClickAt(ScreenPoint(run.hwnd, {60, 50}),
            [&] { return GetFocus() == run.app->notes.PaneWindow(); });
    EXPECT_EQ(GetForegroundWindow(), run.hwnd) << ClassOf(GetForegroundWindow());
    EXPECT_EQ(GetFocus(), run.app->notes.PaneWindow());
}

} // namespace
