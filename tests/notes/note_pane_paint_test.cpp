// The note pane as the screen shows it: whatever order the windows repaint in, the block
// window's picture never covers the pane.
#include "tests/shell/window_fixture_win.h"

#include "shell/command_ids.h"

#include <gtest/gtest.h>

namespace {

// Started in note mode at 200 x 180, at (100, 100) on the screen.
void NoteModeAtStart() {
    Settings s;
    s.CalcMode = 0;
    s.NoteSizeX = 200;
    s.NoteSizeY = 180;
    s.MaxPosNoteX = 100;
    s.MaxPosNoteY = 100;
    SaveSettings(s);
}

// Lets every pending paint happen.
void Settle() {
    for (int i = 0; i < 5; ++i) {
        PumpMessages();
        Sleep(20);
    }
}

// Checks what the screen shows of the (empty) pane: a white page, and a scroll bar column
// that is a scroll bar, not the block window's picture (black where nothing was drawn).
void ExpectPaneShowsItself(const char* after) {
    SCOPED_TRACE(after);
    Settle();
    ASSERT_TRUE(IsWindowVisible(TheApp->notes.PaneWindow()));
    RECT window{}, client{};
    GetWindowRect(TheApp->notes.PaneWindow(), &window);
    GetClientRect(TheApp->notes.PaneWindow(), &client);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    HDC dc = GetWindowDC(TheApp->notes.PaneWindow());
    const Pixels shown(dc, width, height);
    ReleaseDC(TheApp->notes.PaneWindow(), dc);
    int notWhite = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            notWhite += shown.At(x, y) != RGB(255, 255, 255);
    EXPECT_EQ(notWhite, 0);
    int black = 0;
    for (int y = 0; y < height; ++y)
        for (int x = client.right; x < width; ++x)
            black += shown.At(x, y) == RGB(0, 0, 0);
    // The arrows of the scroll bar are the only black there.
    EXPECT_LT(black, (width - client.right) * height / 10);
}

TEST(NotePanePainting, NoRepaintOfTheBlockWindowCoversThePane) {
    DrivenApp run(NoteModeAtStart);
    ASSERT_EQ(run.app->core.CurrentSettings().CalcMode, 0);
    ExpectPaneShowsItself("start-up in note mode");

    InvalidateRect(run.app->blockHwnd, nullptr, FALSE);
    UpdateWindow(run.app->blockHwnd);
    ExpectPaneShowsItself("a repaint of the block window alone");

    RedrawWindow(run.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ExpectPaneShowsItself("a repaint of the whole window");

    run.app->core.SetMode(Mode::Calculator);
    run.app->core.SetMode(Mode::Note);
    ExpectPaneShowsItself("calculator and back to note mode");

    run.app->core.Fold();
    Settle();
    run.app->core.Unfold();
    ExpectPaneShowsItself("fold and unfold");

    // A drag at the lower right corner resizes the note window.
    run.Send(WM_LBUTTONDOWN, 195, 175);
    ASSERT_TRUE(run.app->core.Dragging());
    run.AtScreen(WM_MOUSEMOVE, 335, 305);
    run.AtScreen(WM_LBUTTONUP, 335, 305);
    ASSERT_EQ(run.Size().cx, 240);
    ExpectPaneShowsItself("a resize");
}

} // namespace
