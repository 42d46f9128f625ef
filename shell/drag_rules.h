#pragma once
// The rules that govern a stylus drag of the main window: where a press lands, how far the
// window or the folded button may go, and how the note window is resized.
#include "shell/window_geometry.h"

#include <cstdint>

struct ScreenPoint {
    int x;
    int y;
    bool operator==(const ScreenPoint&) const = default;
};

constexpr unsigned TapMilliseconds = 500;
constexpr int TapTolerance = 2;

// `scale` is the number of screen pixels per pixel of the window: the tolerance is the same
// to the hand at every screen scale.
inline bool MovedBeyondTap(ScreenPoint from, ScreenPoint to, int scale = 1) {
    const int tolerance = TapTolerance * scale;
    return to.x - from.x > tolerance || from.x - to.x > tolerance || to.y - from.y > tolerance ||
           from.y - to.y > tolerance;
}
// Unsigned, so the tick counter may wrap between press and release.
inline bool QuickEnoughForTap(std::uint32_t downTime, std::uint32_t now) {
    return now - downTime < TapMilliseconds;
}

// One step of a move drag. `stylus` is where the stylus is now; a coordinate the rules stop
// is set back to `last`, so that the window follows again only once the stylus comes back
// past the point where it was stopped.
struct MoveStep {
    int left;
    int top;
    ScreenPoint stylus;
};

// In the move rules places are screen pixels and every size and margin is in the window's
// own pixels, `scale` screen pixels each.

// The folded button stays inside the work area and out of the 48 x 42 corner zone at its
// bottom right; `storedLeft` is the button's place before this step.
MoveStep MoveFoldedButton(MoveStep step, ScreenPoint last, int storedLeft, const WorkArea& area,
                          int scale = 1);

// An open window keeps 10 pixels inside at the left and right, may stick out 6 pixels at the
// top and keeps 6 pixels inside at the bottom.
MoveStep MoveOpenWindow(MoveStep step, int windowWidth, const WorkArea& area, int scale = 1);

// One step of a resize drag from `size` by the stylus's travel since `last`; an axis that
// reaches the smallest size keeps its old `last` coordinate. Sizes are the window's own
// pixels, the stylus's points screen pixels, `scale` of them to a pixel of the window.
struct ResizeStep {
    int width;
    int height;
    ScreenPoint last;
};
ResizeStep ResizeNoteWindow(int width, int height, ScreenPoint stylus, ScreenPoint last,
                            int scale = 1);

// The place that shows the whole window on the work area, as near as possible to where it
// is; its top-left corner stays inside when the window is larger than the work area.
ScreenPoint WhollyShown(const ScreenRect& window, const WorkArea& area);
