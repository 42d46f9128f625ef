#pragma once
// Where the window and its parts lie: the sizes of its appearances, the note pane's place,
// the parts of the client area the stylus treats apart, and how much of the window stays on
// the work area.
#include <cstdint>

// A rectangle of screen pixels: a window's, or the work area's.
struct ScreenRect {
    int left;
    int top;
    int right;
    int bottom;
};
// The part of the screen that windows may use.
using WorkArea = ScreenRect;

// Client size of the calculator; the note window is at least this big.
constexpr int CalcWidth = 125;
constexpr int CalcHeight = 128;
// Client size of the folded button.
constexpr int FoldedWidth = 15;
constexpr int FoldedHeight = 17;

// The note pane in a note window of width x height: below the title strip, above the note
// toolbar.
struct PanePlace {
    int left;
    int top;
    int width;
    int height;
};
constexpr PanePlace NotePanePlace(int width, int height) {
    return {2, 15, width - 4, height - 51};
}

// Client rows above this form the header strip, where a quick tap folds the window.
inline bool InHeaderStrip(int y) {
    return y < 12;
}
// The calculator's display strip, under the title strip.
constexpr PanePlace DisplayPlace{2, 15, 121, 14};
inline bool InDisplay(int x, int y) {
    return x >= DisplayPlace.left && x < DisplayPlace.left + DisplayPlace.width &&
           y >= DisplayPlace.top && y < DisplayPlace.top + DisplayPlace.height;
}
// Between the display and the bottom bar of the calculator a press that hits no key
// neither moves the window nor taps.
inline bool InKeypadBand(int y, int clientHeight) {
    return y > 27 && y < clientHeight - 17;
}
// The bottom-right 12 x 12 pixels of the note window resize it.
inline bool InResizeCorner(int x, int y, int clientWidth, int clientHeight) {
    return x >= clientWidth - 12 && x < clientWidth && y >= clientHeight - 12 && y < clientHeight;
}

// The folded button stays out of this zone at the bottom right of the work area.
constexpr int CornerZoneWidth = 48;
constexpr int CornerZoneHeight = 42;

// How much of an open window stays on the work area: its width at the left and right, and
// its height at the bottom; at the top it may stick out as much.
constexpr int OpenWindowMargin = 10;
constexpr int OpenWindowOverhang = 6;

// In these two, places are screen pixels, `width` too, and the margins are the window's own
// pixels, `scale` screen pixels each.

// The left edge of an open window `width` wide moved, if needed, so that OpenWindowMargin
// pixels of it stay inside the work area. Any 32-bit values give a 32-bit result.
std::int32_t LeftWithinWorkArea(std::int32_t left, std::int32_t width, const WorkArea& area,
                                int scale = 1);
// The top edge of an open window brought to between OpenWindowOverhang pixels above the
// work area and as many above its bottom; the lower bound first, so the upper one wins.
std::int32_t TopWithinWorkArea(std::int32_t top, const WorkArea& area, int scale = 1);
