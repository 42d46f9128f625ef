#include "app_fixture_win.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Navy = RGB(0, 0, 95);
constexpr COLORREF Cyan = RGB(190, 255, 255);

TEST(CalculatorPicture, FrameStripsAndDisplay) {
    RunningApp run;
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
    EXPECT_EQ(p.At(60, 29), Black);
    EXPECT_EQ(p.At(3, 16), Cyan);
    EXPECT_EQ(p.At(20, 27), Cyan);
    // Bottom bar line and the strip right of OPEN.
    EXPECT_EQ(p.At(60, 110), Black);
    EXPECT_EQ(p.At(110, 120), Navy);
}

} // namespace
