/*
 * Checks what the program draws into its back buffers by reading their pixels: the calculator
 * picture's frame, strips, display and buttons; the decimal key's image chosen by the locale's
 * mark; the note picture at a stored note size with its grip and buttons; and the folded buffer,
 * which holds the folded icon itself. Each test starts a RunningApp and reads a buffer's DC
 * through Pixels at the size that buffer is drawn at.
 */
#include "app_fixture_win.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Navy = RGB(0, 0, 95);
constexpr COLORREF Cyan = RGB(190, 255, 255);

TEST(CalculatorPicture, FrameStripsAndDisplay) {
    RunningApp run;
    // The calculator picture is 125 by 128, so the frame is two pixels thick on every side:
    // columns 0, 1, 123 and 124 and rows 0 and 127.
    Pixels p(run.app->backBuffers.SlotDC(CalcPicture), CalcWidth, CalcHeight);
    for (int x : {0, 1, 60, 123, 124}) {
        EXPECT_EQ(p.At(x, 0), Black) << x;
        EXPECT_EQ(p.At(x, 127), Black) << x;
    }
    for (int y : {0, 1, 50, 126, 127}) {
        EXPECT_EQ(p.At(0, y), Black) << y;
        EXPECT_EQ(p.At(1, y), Black) << y;
        EXPECT_EQ(p.At(123, y), Black) << y;
        EXPECT_EQ(p.At(124, y), Black) << y;
    }
    // Title strip between PASTE and the menu mark.
    EXPECT_EQ(p.At(70, 2), Navy);
    EXPECT_EQ(p.At(110, 13), Navy);
    // Display frame and background.
    EXPECT_EQ(p.At(60, 14), Black);
    EXPECT_EQ(p.At(3, 16), Cyan);
    EXPECT_EQ(p.At(20, 27), Cyan);
    // Bottom bar line and the strip right of OPEN.
    EXPECT_EQ(p.At(60, 110), Black);
    EXPECT_EQ(p.At(110, 120), Navy);
}

TEST(CalculatorPicture, EveryButtonImageAtItsRectangle) {
    RunningApp run;
    const Pixels p(run.app->backBuffers.SlotDC(CalcPicture), CalcWidth, CalcHeight);
    // In the calculator the calculator icon is drawn pressed and the note icon is not;
    // ExpectButtonsDrawn then checks each button from COPY to the last keypad key at its
    // rectangle.
    EXPECT_EQ(run.app->core.Buttons()[CalculatorIconButton].pressed, 1);
    EXPECT_EQ(run.app->core.Buttons()[NoteIconButton].pressed, 0);
    ExpectButtonsDrawn(run, p, CopyButton, LastKeypadButton);
}

// The user's decimal mark, set for one run of the program and put back afterwards.
wchar_t markForRun[2] = {};

// Sets the user locale's decimal mark to markForRun. Its second element stays 0, so the mark is
// one character; it is passed to RunningApp so that the mark is in place before the program reads
// it, as the check on decimalSeparator confirms.
void UseDecimalMark() {
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, markForRun);
}

TEST(CalculatorPicture, TheDecimalKeyShowsTheLocalesMark) {
    // Keeps the user's own mark, which is written back after both runs.
    wchar_t original[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, original, 8);
    const struct {
        wchar_t mark;
        int imageX; // in the keypad pictures
    } cases[] = {{L'.', 121}, {L',', 40}};
    for (const auto& c : cases) {
        markForRun[0] = c.mark;
        RunningApp run(UseDecimalMark);
        ASSERT_EQ(run.app->core.Calculator().decimalSeparator, c.mark);
        const KeyButton& key = run.app->core.Buttons()[DecimalButton];
        const Pixels picture(run.app->backBuffers.SlotDC(CalcPicture), CalcWidth, CalcHeight);
        const Pixels keypad(run.app->PictureDC(NormalPicture(key.group)), 141, 81);
        // Counts pixels of the decimal key's rectangle in the calculator picture that differ from
        // the chosen image in the keypad picture of the key's group; 0 means that image was drawn
        // unchanged.
        int differing = 0;
        for (int y = 0; y < key.height; ++y) {
            for (int x = 0; x < key.width; ++x) {
                differing += picture.At(key.x + x, key.y + y) != keypad.At(c.imageX + x, 60 + y);
            }
        }
        EXPECT_EQ(differing, 0) << "mark " << char(c.mark);
    }
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, original);
}

TEST(NotePicture, ToolbarGripAndButtonsAtTheNoteSize) {
    RunningApp run([] {
        Settings s;
        s.NoteSizeX = 200;
        s.NoteSizeY = 160;
        SaveSettings(s);
    });
    // The note picture is drawn at the stored 200 by 160, but the buttons are placed for the note
    // size only once the mode is set.
    run.app->core.SetMode(Mode::Note); // places the buttons for the note size
    const int w = 200;
    const int h = 160;
    const Pixels p(run.app->backBuffers.SlotDC(NotePicture), w, h);
    EXPECT_EQ(p.At(w - 1, h - 1), Black);
    EXPECT_EQ(p.At(w - 2, 50), Black);
    // Row 14 lies under the title strip, as the pane's top at 15 in the layout tests; h - 36 is
    // the line above the toolbar, where the pane's 149 rows end.
    EXPECT_EQ(p.At(100, 14), Black);                  // under the title strip
    EXPECT_EQ(p.At(100, h - 36), Black);              // above the toolbar
    EXPECT_EQ(p.At(100, h - 20), RGB(188, 188, 188)); // toolbar, right of the pencil
    EXPECT_EQ(p.At(100, h - 18), Black);              // above the bottom bar
    EXPECT_EQ(p.At(120, h - 10), Navy);               // bottom bar, right of OPEN
    EXPECT_EQ(p.At(120, 8), Navy);                    // title strip
    // The grip sits in the bottom-right corner of the bottom bar.
    HDC gripDC = CreateCompatibleDC(nullptr);
    // The grip bitmap is selected into a memory DC so that Pixels can read it; the DC's previous
    // bitmap is selected back before the DC is deleted.
    HGDIOBJ previous = SelectObject(gripDC, run.app->gripPicture);
    const Pixels grip(gripDC, 9, 8);
    SelectObject(gripDC, previous);
    DeleteDC(gripDC);
    // Each of the grip's 9 by 8 pixels must appear unchanged with its top-left corner at (w - 11,
    // h - 10), one pixel in from the bottom-right corner of the 200 by 160 note picture.
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 9; ++x) {
            EXPECT_EQ(p.At(w - 11 + x, h - 10 + y), grip.At(x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(run.app->core.Buttons()[DeleteButton].x, w - 44);
    ExpectButtonsDrawn(run, p, CopyButton, OpenButton);
    ExpectButtonsDrawn(run, p, EditButton, DeleteButton);
}

TEST(FoldedPicture, IsTheFoldedIconItself) {
    RunningApp run;
    HDC folded = run.app->backBuffers.SlotDC(FoldedPicture);
    ASSERT_NE(folded, nullptr);
    // The folded buffer draws nothing of its own: its DC has the folded icon bitmap selected, 15
    // by 17, the size of the folded window in the layout tests.
    EXPECT_EQ(GetCurrentObject(folded, OBJ_BITMAP), run.app->foldedIcon);
    BITMAP info{};
    GetObjectW(run.app->foldedIcon, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 15);
    EXPECT_EQ(info.bmHeight, 17);
}

} // namespace
