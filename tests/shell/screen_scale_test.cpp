#include "shell/screen_scale.h"

#include "shell/drag_rules.h"
#include "shell/settings.h"

#include <gtest/gtest.h>

namespace {

TEST(ScaleForDpi, NearestWholeNumberHalvesUpNeverBelowOne) {
    const struct {
        int dpi;
        int scale;
    } cases[] = {
        {96, 1},  {120, 1}, {143, 1}, {144, 2}, {168, 2}, {192, 2}, {239, 2},
        {240, 3}, {288, 3}, {384, 4}, {72, 1},  {0, 1},   {-96, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScaleForDpi(c.dpi), c.scale) << c.dpi;
    }
}

TEST(ToDesignPixels, RoundsTowardsMinusInfinity) {
    const struct {
        int screen;
        int scale;
        int art;
    } cases[] = {
        {0, 2, 0},   {1, 2, 0}, {2, 2, 1},   {249, 2, 124}, {-1, 2, -1}, {-2, 2, -1},
        {-3, 2, -2}, {8, 3, 2}, {-1, 3, -1}, {7, 1, 7},     {-7, 1, -7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToDesignPixels(c.screen, c.scale), c.art) << c.screen << " / " << c.scale;
    }
}

// At twice the scale every size and margin of the move rules is twice as many screen
// pixels; places stay screen pixels.
TEST(ScaledRules, SizesAndMarginsGrowWithTheScale) {
    const WorkArea area{0, 0, 800, 600};
    EXPECT_FALSE(MovedBeyondTap({10, 10}, {14, 6}, 2));
    EXPECT_TRUE(MovedBeyondTap({10, 10}, {15, 10}, 2));

    MoveStep folded = MoveFoldedButton({900, 900, {0, 0}}, {0, 0}, 100, area, 2);
    EXPECT_EQ(folded.left, 800 - 96); // kept out of the 96 x 84 corner zone
    EXPECT_EQ(folded.top, 600 - 34);

    MoveStep open = MoveOpenWindow({-400, -100, {0, 0}}, 125, area, 2);
    EXPECT_EQ(open.left, -250 + 20);
    EXPECT_EQ(open.top, -12);
    open = MoveOpenWindow({900, 900, {0, 0}}, 125, area, 2);
    EXPECT_EQ(open.left, 780);
    EXPECT_EQ(open.top, 588);

    // The stylus's travel in screen pixels resizes by the art's pixels.
    const ResizeStep resize = ResizeNoteWindow(200, 150, {320, 212}, {300, 200}, 2);
    EXPECT_EQ(resize.width, 210);
    EXPECT_EQ(resize.height, 156);
}

TEST(ScaledRules, TheClampKeepsSizesInTheArtsPixels) {
    Settings s;
    s.NoteSizeX = 500;
    s.NoteSizeY = 400;
    s.MaxPosNoteX = 795;
    s.MinimizedPosX = 795;
    s.MinimizedPosY = 595;
    ClampToWorkArea(s, {0, 0, 800, 600}, 2);
    EXPECT_EQ(s.NoteSizeX, 400); // the work area holds 400 of the art's pixels across
    EXPECT_EQ(s.NoteSizeY, 300);
    EXPECT_EQ(s.MaxPosNoteX, 780);
    EXPECT_EQ(s.MinimizedPosX, 800 - 30);
    EXPECT_EQ(s.MinimizedPosY, 600 - 34);
    s.MaxPosNoteX = -2000;
    ClampToWorkArea(s, {0, 0, 800, 600}, 2);
    EXPECT_EQ(s.MaxPosNoteX, -800 + 20);
}

} // namespace
