/*
 * Taps keypad buttons on a running application and reads the calculator picture back to check the
 * display strip. The tests cover right alignment, text staying clear of the memory mark, a plain
 * background for empty text, the mark appearing and clearing with memory, and exponent forms drawn
 * whole. Ink means any pixel in the strip that is not the background colour.
 */
#include "app_fixture_win.h"
#include "calc/display_format.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF Cyan = RGB(190, 255, 255);
constexpr int MemoryAdd = 25;
constexpr int MemoryClear = 13;

// Starts inverted (left 1000, right -1) so that the first ink pixel sets both ends; unchanged
// values mean no ink was found.
struct InkExtent {
    int left = 1000;
    int right = -1;
};

// Columns of the display strip that hold anything but the background.
InkExtent DisplayInk(const Pixels& p, int fromX) {
    InkExtent ink;
    // The strip covers rows 15..28 and columns up to 122. A fromX of 11 skips the memory mark's
    // columns 4..8.
    for (int y = 15; y < 29; ++y) {
        for (int x = fromX; x < 123; ++x) {
            if (p.At(x, y) != Cyan) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        }
    }
    return ink;
}

Pixels CalcPixels(const RunningApp& run) {
    return Pixels(run.app->backBuffers.SlotDC(CalcPicture), CalcWidth, CalcHeight);
}

TEST(Display, TextIsRightAlignedInsideItsRectangle) {
    RunningApp run;
    for (int index : {14, 22, 15}) { // 4 3 5
        run.TapButton(index);
    }
    const InkExtent ink = DisplayInk(CalcPixels(run), 2);
    // The last ink falls between 116 and 121, and three 7-pixel digits take about 21 columns, so
    // the first ink must lie past 95.
    EXPECT_GE(ink.right, 116);
    EXPECT_LT(ink.right, 122);
    EXPECT_GT(ink.left, 95); // three 7-pixel digits
    // The screen shows the same picture.
    HDC screen = GetDC(run.app->blockHwnd);
    const Pixels shown(screen, CalcWidth, CalcHeight);
    ReleaseDC(run.app->blockHwnd, screen);
    const Pixels picture = CalcPixels(run);
    for (int x = 2; x < 123; ++x) {
        EXPECT_EQ(shown.At(x, 20), picture.At(x, 20)) << x;
    }
}

TEST(Display, AFullDisplayStaysRightOfTheMemoryMark) {
    RunningApp run;
    for (int i = 0; i < 15; ++i) {
        run.TapButton(20 + i % 3); // 1 2 3 1 2 3 ...
    }
    EXPECT_GE(run.Display().size(), 12u); // as many digits as the width allows
    const InkExtent ink = DisplayInk(CalcPixels(run), 2);
    EXPECT_GE(ink.left, 11);
    EXPECT_LT(ink.right, 122);
}

TEST(Display, EmptyTextLeavesThePlainBackground) {
    RunningApp run;
    run.app->core.CalculatorSetup().displayText.clear();
    run.app->DrawDisplay();
    const Pixels p = CalcPixels(run);
    for (int y = 15; y < 29; ++y) {
        for (int x = 2; x < 123; ++x) {
            ASSERT_EQ(p.At(x, y), Cyan) << x << "," << y;
        }
    }
}

TEST(Display, MemoryMarkAppearsWithMemoryAndGoesWithMemoryClear) {
    RunningApp run;
    ASSERT_NE(run.app->memoryMark, nullptr);
    EXPECT_EQ(run.app->memoryMarkWidth, 5);
    EXPECT_EQ(run.app->memoryMarkHeight, 5);
    HDC markDC = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(markDC, run.app->memoryMark);
    const Pixels mark(markDC, 5, 5);
    SelectObject(markDC, previous);
    DeleteDC(markDC);

    // With no memory stored, scans from column 2 and from column 11 find the same first ink, so
    // nothing is drawn where the mark goes.
    EXPECT_EQ(DisplayInk(CalcPixels(run), 2).left, DisplayInk(CalcPixels(run), 11).left);
    run.TapButton(14); // 4
    run.TapButton(MemoryAdd);
    Pixels p = CalcPixels(run);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            // The 5x5 mark must appear unchanged at x 4..8, y 17..21.
            EXPECT_EQ(p.At(4 + x, 17 + y), mark.At(x, y)) << x << "," << y;
        }
    }
    run.TapButton(MemoryClear);
    p = CalcPixels(run);
    for (int y = 17; y < 22; ++y) {
        for (int x = 4; x < 9; ++x) {
            EXPECT_EQ(p.At(x, y), Cyan) << x << "," << y;
        }
    }
    EXPECT_EQ(run.Display(), u"4");
}

TEST(Display, ExponentFormIsDrawnWhole) {
    RunningApp run;
    for (const double magnitude :
         {12345678.0 * 12345678.0, 1.0 / 30000000, 1.7976931348623157e308}) {
        // Each magnitude needs exponent form, which is checked before its ink is measured.
        ShowNumber(run.app->core.CalculatorSetup(), magnitude, -1);
        ASSERT_NE(run.Display().find(u'e'), std::u16string::npos) << magnitude;
        const InkExtent ink = DisplayInk(CalcPixels(run), 2);
        // The whole text, exponent included, must lie within DisplayTextLimit columns to the left
        // of 122.
        EXPECT_GE(ink.left, 122 - DisplayTextLimit) << magnitude;
        EXPECT_LT(ink.right, 122) << magnitude;
    }
}

} // namespace
