// Where the list window goes inside its bounds.
#include "picklist/list_placement.h"

#include <gtest/gtest.h>

namespace {

// Bounds run left 20, top 0, right 790, bottom 564; each request below uses 18-pixel rows and a
// 16-pixel scroll bar.
constexpr ListRect Bounds{20, 0, 790, 564};

PlacementRequest Request(int count, int width, int x, int y) {
    PlacementRequest r;
    r.count = count;
    r.rowHeight = 18;
    r.measuredWidth = width;
    r.scrollBarSize = 16;
    r.bounds = Bounds;
    r.x = x;
    r.y = y;
    return r;
}

// A window is the measured width plus 2 border pixels wide and its rows plus 2 tall. One that
// would cross the bottom or right edge is shifted back inside, and one wider than the bounds is
// cut to them, but one starting left of them stays where it is.
TEST(Placement, WindowRectangles) {
    const struct {
        const char* what;
        PlacementRequest request;
        ListRect window;
    } cases[] = {
        {"empty list: two border pixels around the margins",
         Request(0, 8, 100, 50),
         {100, 50, 110, 52}},
        {"all rows fit", Request(5, 60, 100, 50), {100, 50, 162, 50 + 5 * 18 + 2}},
        // 564 / 18 = 31 whole rows; a vertical bar is added to the width
        {"more rows than fit", Request(40, 60, 100, 0), {100, 0, 178, 31 * 18 + 2}},
        {"more rows than fit, lower point", Request(40, 60, 100, 300), {100, 4, 178, 564}},
        {"near the bottom edge", Request(5, 60, 100, 500), {100, 472, 162, 564}},
        {"near the right edge", Request(5, 60, 760, 50), {728, 50, 790, 142}},
        {"wider than the bounds", Request(5, 900, 100, 50), {20, 50, 790, 142}},
        {"left of the bounds stays", Request(5, 60, 0, 50), {0, 50, 62, 142}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlaceList(c.request), c.window) << c.what;
    }
}

// The extra 16 pixels go below the caller's y again, 50 + 92 + 16 = 158; where that crosses the
// bottom the window is pulled up, 564 - 108 = 456, and it never grows past the bounds.
TEST(Placement, RoomForAHorizontalBarIsFoundFromTheCallersPointAgain) {
    const struct {
        const char* what;
        PlacementRequest request;
        int top;
        int bottom;
    } cases[] = {
        {"fits below the point", Request(5, 900, 100, 50), 50, 50 + 92 + 16},
        {"pulled up from the bottom", Request(5, 900, 100, 500), 564 - 108, 564},
        {"taller than the bounds", Request(40, 900, 100, 100), 0, 564},
    };
    for (const auto& c : cases) {
        const ListRect placed = PlaceList(c.request);
        const ListRect taller = AddHorzBarRoom(placed, c.request);
        EXPECT_EQ(taller.top, c.top) << c.what;
        EXPECT_EQ(taller.bottom, c.bottom) << c.what;
        EXPECT_EQ(taller.left, placed.left) << c.what;
        EXPECT_EQ(taller.right, placed.right) << c.what;
    }
}

} // namespace
