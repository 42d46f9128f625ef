#include "shell/drag_rules.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

const WorkArea Screen{0, 26, 240, 294};

// Drives the folded button with the stylus through `path`, as the main window does.
struct FoldedDrag {
    int left;
    int top;
    ScreenPoint last;

    void To(ScreenPoint stylus) {
        MoveStep step{left + stylus.x - last.x, top + stylus.y - last.y, stylus};
        step = MoveFoldedButton(step, last, left, Screen);
        left = step.left;
        top = step.top;
        last = step.stylus;
    }
};

TEST(FoldedButton, StaysInsideTheWorkArea) {
    const struct {
        int left, top, expectedLeft, expectedTop;
    } cases[] = {
        {-20, 100, 0, 100},   {100, 10, 100, 26}, {300, 100, 225, 100},
        {100, 400, 100, 277}, {50, 50, 50, 50},
    };
    for (const auto& c : cases) {
        const MoveStep step = MoveFoldedButton({c.left, c.top, {0, 0}}, {0, 0}, 50, Screen);
        EXPECT_EQ(step.left, c.expectedLeft) << c.left << "," << c.top;
        EXPECT_EQ(step.top, c.expectedTop) << c.left << "," << c.top;
    }
}

TEST(FoldedButton, SlidesAlongTheCornerZoneAndNeverEntersIt) {
    // From the left of the zone, moving right along the bottom: stopped at its left side.
    FoldedDrag fromLeft{150, 260, {500, 500}};
    fromLeft.To({560, 500});
    EXPECT_EQ(fromLeft.left, 192);
    EXPECT_EQ(fromLeft.top, 260);
    // From above the zone, moving down along the right edge: stopped at its top side.
    FoldedDrag fromAbove{220, 200, {500, 500}};
    fromAbove.To({500, 560});
    EXPECT_EQ(fromAbove.left, 220);
    EXPECT_EQ(fromAbove.top, 252);
}

TEST(FoldedButton, FollowsAgainOnlyPastThePointWhereItStopped) {
    FoldedDrag drag{10, 100, {500, 500}};
    drag.To({480, 500}); // 20 px towards the left edge: stopped at 0
    EXPECT_EQ(drag.left, 0);
    EXPECT_EQ(drag.last.x, 500); // the stylus is held where the step began
    drag.To({495, 500});         // coming back, but not yet past that point: stays
    EXPECT_EQ(drag.left, 0);
    drag.To({505, 500}); // 5 px past it: follows by 5
    EXPECT_EQ(drag.left, 5);
}

TEST(OpenWindow, KeepsTenPixelsSidewaysAndSixVertically) {
    const struct {
        int left, top, width, expectedLeft, expectedTop;
    } cases[] = {
        {-200, 100, 125, -115, 100}, {-115, 100, 125, -115, 100}, {235, 100, 125, 230, 100},
        {50, 0, 125, 50, 20},        {50, 300, 125, 50, 288},     {-300, 100, 200, -190, 100},
    };
    for (const auto& c : cases) {
        const MoveStep step = MoveOpenWindow({c.left, c.top, {7, 9}}, c.width, Screen);
        EXPECT_EQ(step.left, c.expectedLeft) << c.left;
        EXPECT_EQ(step.top, c.expectedTop) << c.top;
        EXPECT_EQ(step.stylus, (ScreenPoint{7, 9})); // an open window never holds the stylus
    }
}

TEST(OpenWindow, AWideWindowFarOffTheEdgesDoesNotOverflow) {
    const struct {
        int left, width, expectedLeft;
    } cases[] = {
        {INT32_MIN, 125, -115},
        {INT32_MIN + 5, INT32_MAX, 10 - INT32_MAX},
        {INT32_MAX, 125, 230},
        {INT32_MAX, INT32_MAX, 230},
    };
    for (const auto& c : cases) {
        const MoveStep step = MoveOpenWindow({c.left, 100, {0, 0}}, c.width, Screen);
        EXPECT_EQ(step.left, c.expectedLeft) << c.left << " width " << c.width;
    }
}

TEST(Resize, NeverBelowTheCalculatorSizeAndResumesPastTheStopPoint) {
    ScreenPoint last{300, 300};
    ResizeStep step = ResizeNoteWindow(130, 140, {290, 320}, last);
    EXPECT_EQ(step.width, 125); // 120 asked for
    EXPECT_EQ(step.height, 160);
    EXPECT_EQ(step.last, (ScreenPoint{300, 320}));
    step = ResizeNoteWindow(step.width, step.height, {298, 320}, step.last);
    EXPECT_EQ(step.width, 125); // still left of where the minimum was reached
    step = ResizeNoteWindow(step.width, step.height, {304, 320}, step.last);
    EXPECT_EQ(step.width, 129);
    EXPECT_EQ(step.last.x, 304);
}

TEST(PressZones, HeaderKeypadBandAndResizeCorner) {
    EXPECT_TRUE(InHeaderStrip(11));
    EXPECT_FALSE(InHeaderStrip(12));
    EXPECT_FALSE(InKeypadBand(27, 128));
    EXPECT_TRUE(InKeypadBand(28, 128));
    EXPECT_TRUE(InKeypadBand(110, 128));
    EXPECT_FALSE(InKeypadBand(111, 128));
    EXPECT_TRUE(InResizeCorner(188, 188, 200, 200));
    EXPECT_FALSE(InResizeCorner(187, 199, 200, 200));
    EXPECT_FALSE(InResizeCorner(199, 187, 200, 200));
}

TEST(Tap, ToleranceAndTime) {
    EXPECT_FALSE(MovedBeyondTap({10, 10}, {12, 8}));
    EXPECT_TRUE(MovedBeyondTap({10, 10}, {13, 10}));
    EXPECT_TRUE(MovedBeyondTap({10, 10}, {10, 7}));
    EXPECT_TRUE(QuickEnoughForTap(1000, 1499));
    EXPECT_FALSE(QuickEnoughForTap(1000, 1500));
    EXPECT_TRUE(QuickEnoughForTap(0xFFFFFF00u, 0x00000010u)); // across the counter's wrap
}

} // namespace
