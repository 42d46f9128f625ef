/*
 * Checks that the core's layout reaches the real windows: the note pane, the block window and the
 * main window's place and size as modes change, as the window folds and unfolds, as the work area
 * shrinks, and at start. Each DrivenApp is given a callable that saves settings before the program
 * starts, so each test begins from the stored values it names. Results are read back from the
 * windows, from the core's settings and from the registry.
 */
#include "window_fixture_win.h"

#include <gtest/gtest.h>

namespace {

// Saves a Settings with only the note size and the note window's place set; every other field
// keeps the Settings default.
void NoteSize(int width, int height, POINT notePlace) {
    Settings s;
    s.NoteSizeX = width;
    s.NoteSizeY = height;
    s.MaxPosNoteX = notePlace.x;
    s.MaxPosNoteY = notePlace.y;
    SaveSettings(s);
}

// The core's layout reaches the real windows: the note pane and the block window follow
// the note window's size.
TEST(Modes, ThePaneAndTheBlockWindowFollowTheNoteWindow) {
    DrivenApp run([] { NoteSize(300, 200, {20, 20}); });
    PaneOf pane(*run.app);
    run.app->core.SetMode(Mode::Note);
    // With the note window 300 by 200, the pane starts 2 pixels in from the left and 15 from the
    // top and is 296 wide, leaving 2 pixels on the right; its 149 rows end at 164, 36 rows above
    // the bottom edge.
    const RECT r = pane.Rect();
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.top, 15);
    EXPECT_EQ(r.right - r.left, 296);
    EXPECT_EQ(r.bottom - r.top, 149);
    EXPECT_TRUE(pane.Visible());
    RECT block{};
    // The block window's client area is the main window's whole size: 300 by 200 in the note
    // window, then 125 by 128 in the calculator.
    GetClientRect(run.app->blockHwnd, &block);
    EXPECT_EQ(block.right, 300);
    EXPECT_EQ(block.bottom, 200);

    run.app->core.SetMode(Mode::Calculator);
    EXPECT_FALSE(pane.Visible());
    GetClientRect(run.app->blockHwnd, &block);
    EXPECT_EQ(block.right, 125);
    EXPECT_EQ(block.bottom, 128);
}

TEST(Modes, FoldingHidesEverythingAndUnfoldingRestoresTheNoteWindow) {
    DrivenApp run([] { NoteSize(200, 160, {30, 40}); });
    PaneOf pane(*run.app);
    run.app->core.SetMode(Mode::Note);
    // Folding from the note window hides the pane and every button, shrinks the window to the 15
    // by 17 folded button and shows the folded back buffer.
    run.app->core.Fold();
    EXPECT_EQ(run.app->core.CurrentSettings().Minimized, 1);
    EXPECT_FALSE(pane.Visible());
    EXPECT_EQ(run.Place().x, 190);
    EXPECT_EQ(run.Place().y, 285);
    EXPECT_EQ(run.Size().cx, 15);
    EXPECT_EQ(run.Size().cy, 17);
    EXPECT_EQ(run.app->backBuffers.Current(), FoldedPicture);
    for (const KeyButton& b : run.app->core.Buttons()) {
        EXPECT_EQ(b.visible, 0) << b.index;
    }
    // Unfolding brings back the note window at its stored place and width, not the calculator's.
    run.app->core.Unfold();
    EXPECT_EQ(run.app->core.CurrentSettings().Minimized, 0);
    EXPECT_TRUE(pane.Visible());
    EXPECT_EQ(run.Place().x, 30);
    EXPECT_EQ(run.Place().y, 40);
    EXPECT_EQ(run.Size().cx, 200);
    EXPECT_EQ(run.app->backBuffers.Current(), NotePicture);
}

TEST(Modes, UnfoldGoesToThePlaceTheWorkAreaClampLeft) {
    DrivenApp run([] {
        Settings s;
        s.MaxPosCalcX = 500;
        SaveSettings(s);
    });
    ASSERT_EQ(run.app->core.CurrentSettings().MaxPosCalcX, 500);
    run.app->core.Fold();
    // The work area shrinks to 240 by 294 while the window is folded. The folded window is not
    // moved, but the stored places are clamped to the new area: 277 is the bottom 294 less the
    // folded height 17.
    FakeWorkArea = {0, 0, 240, 294};
    SendMessageW(run.hwnd, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    EXPECT_EQ(run.Place().x, 190); // the clamp does not move the window
    EXPECT_EQ(run.app->core.CurrentSettings().MinimizedPosY, 277);
    EXPECT_EQ(run.app->core.CurrentSettings().MaxPosCalcX, 230);
    // Unfolding then uses the clamped calculator place, not the 500 stored at start.
    SendMessageW(run.hwnd, WM_CALC_RESTORE, 0, 0);
    EXPECT_EQ(run.Place().x, 230);
    EXPECT_EQ(run.Place().y, 65);
}

TEST(Modes, SettingTheShownModeAgainWritesItAgain) {
    DrivenApp run;
    // With the stored mode removed first, a value read back after the call can only have come from
    // this SetMode, even though the calculator was already shown.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, SettingsKeyPath, L"CalcMode");
    run.app->core.SetMode(Mode::Calculator);
    DWORD mode = 7;
    DWORD size = sizeof mode;
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, SettingsKeyPath, L"CalcMode", RRF_RT_REG_DWORD,
                           nullptr, &mode, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(mode, 1u);
    EXPECT_EQ(run.Place().x, 100);
}

// Two starts: one stored as folded opens at the folded place and size and visible; one stored in
// note mode opens at the note window's stored place and size.
TEST(Start, StoredFoldedOrNoteModeIsWhereTheProgramStarts) {
    {
        DrivenApp run([] {
            Settings s;
            s.Minimized = 1;
            s.MinimizedPosX = 50;
            s.MinimizedPosY = 60;
            SaveSettings(s);
        });
        EXPECT_EQ(run.Place().x, 50);
        EXPECT_EQ(run.Place().y, 60);
        EXPECT_EQ(run.Size().cx, 15);
        EXPECT_TRUE(IsWindowVisible(run.hwnd));
    }
    {
        DrivenApp run([] {
            Settings s;
            s.CalcMode = 0;
            s.NoteSizeX = 220;
            s.NoteSizeY = 180;
            s.MaxPosNoteX = 70;
            s.MaxPosNoteY = 80;
            SaveSettings(s);
        });
        EXPECT_EQ(run.Place().x, 70);
        EXPECT_EQ(run.Place().y, 80);
        EXPECT_EQ(run.Size().cx, 220);
        EXPECT_EQ(run.Size().cy, 180);
    }
}

} // namespace
