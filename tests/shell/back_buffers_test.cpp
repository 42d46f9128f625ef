/*
 * Checks the off-screen picture slots. Recreating a slot must delete the bitmap it held. A
 * supplied bitmap must replace the requested size and be deleted along with the slot. A current
 * slot with no picture must leave the calculator picture untouched when painted. The last test
 * checks that the overlay window never erases its background, cannot be activated, and has exactly
 * the main window's screen rectangle.
 */
#include "app_fixture_win.h"

#include <gtest/gtest.h>

namespace {

HWND ScreenWindow() {
    return GetDesktopWindow();
}

TEST(BackBuffers, CreatingASlotAgainFreesTheOldPicture) {
    BackBuffers buffers;
    buffers.CreateSlot(NotePicture, ScreenWindow(), 40, 30, nullptr);
    HDC firstDC = buffers.SlotDC(NotePicture);
    auto firstBitmap = static_cast<HBITMAP>(GetCurrentObject(firstDC, OBJ_BITMAP));
    buffers.CreateSlot(NotePicture, ScreenWindow(), 60, 50, nullptr);
    // GetObjectType returns 0 for a handle that no longer names a GDI object, so this proves that
    // the 40x30 bitmap was deleted when the slot was rebuilt at 60x50.
    EXPECT_EQ(GetObjectType(firstBitmap), 0u); // deleted
    BITMAP info{};
    GetObjectW(GetCurrentObject(buffers.SlotDC(NotePicture), OBJ_BITMAP), sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 60);
    EXPECT_EQ(info.bmHeight, 50);
}

TEST(BackBuffers, AGivenBitmapIsUsedAtItsOwnSizeAndDeletedWithTheSlot) {
    BackBuffers buffers;
    HDC screen = GetDC(nullptr);
    HBITMAP given = CreateCompatibleBitmap(screen, 15, 17);
    ReleaseDC(nullptr, screen);
    // The 999 by 999 size is ignored: the slot selects the given 15x17 bitmap itself, which is
    // checked by comparing handles.
    buffers.CreateSlot(FoldedPicture, ScreenWindow(), 999, 999, given);
    EXPECT_EQ(GetCurrentObject(buffers.SlotDC(FoldedPicture), OBJ_BITMAP), given);
    buffers.ReleaseSlot(FoldedPicture);
    EXPECT_EQ(GetObjectType(given), 0u);
    EXPECT_EQ(buffers.SlotDC(FoldedPicture), nullptr);
    buffers.ReleaseSlot(FoldedPicture); // releasing again is harmless
}

TEST(BackBuffers, AnEmptyCurrentSlotDrawsAndShowsNothing) {
    RunningApp run;
    const Pixels before(run.app->backBuffers.SlotDC(CalcPicture), CalcWidth, CalcHeight);
    run.app->backBuffers.ReleaseSlot(NotePicture);
    run.app->backBuffers.SetCurrent(NotePicture);
    run.app->core.SetMode(Mode::Note);
    const KeyButton& copy = run.app->core.Buttons()[CopyButton];
    // Held down, COPY draws into the note window's empty slot.
    run.Send(WM_LBUTTONDOWN, copy.x + copy.width / 2, copy.y + copy.height / 2);
    ASSERT_EQ(copy.pressed, 1);
    // The slot was emptied before it was made current, so painting must add nothing. The COPY
    // area, x 2..33 by y 2..13 from its 32x12 place at (2,2), is compared with the picture taken
    // beforehand.
    InvalidateRect(run.app->blockHwnd, nullptr, FALSE);
    UpdateWindow(run.app->blockHwnd); // paints from it
    const Pixels after(run.app->backBuffers.SlotDC(CalcPicture), CalcWidth, CalcHeight);
    for (int y = 2; y < 14; ++y) {
        for (int x = 2; x < 34; ++x) {
            ASSERT_EQ(after.At(x, y), before.At(x, y)) << x << "," << y;
        }
    }
}

TEST(BlockWindow, NeverErasesAndCoversTheClientArea) {
    RunningApp run;
    HDC dc = GetDC(run.app->blockHwnd);
    EXPECT_EQ(SendMessageW(run.app->blockHwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
    ReleaseDC(run.app->blockHwnd, dc);
    EXPECT_TRUE(GetWindowLongW(run.app->blockHwnd, GWL_EXSTYLE) & WS_EX_NOACTIVATE);
    wchar_t name[64];
    GetClassNameW(run.app->blockHwnd, name, 64);
    EXPECT_STREQ(name, L"QuorvaneCalcBlW");
    RECT block{};
    GetWindowRect(run.app->blockHwnd, &block);
    RECT main{};
    GetWindowRect(run.hwnd, &main);
    EXPECT_TRUE(EqualRect(&block, &main));
}

} // namespace
