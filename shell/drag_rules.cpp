/*
 * Pure functions for drag steps. Each takes the proposed window place and the stylus point and
 * returns a corrected place. A stylus coordinate the rules stop is reset to `last`, so the
 * caller's drag anchor stays put. Screen coordinates are compared with art sizes multiplied by the
 * scale.
 */
#include "shell/drag_rules.h"

#include "shell/screen_scale.h"

#include <algorithm>

MoveStep MoveFoldedButton(MoveStep step, ScreenPoint last, int storedLeft, const WorkArea& area,
                          int scale) {
    const int zoneLeft = area.right - CornerZoneWidth * scale;
    const int zoneTop = area.bottom - CornerZoneHeight * scale;
    // Only a step strictly inside the corner zone is adjusted. storedLeft tells which edge the
    // button came across: from above, the top is pinned; from the left, the left is pinned.
    if (step.left > zoneLeft && step.top > zoneTop) {
        // Slide along the side of the zone the button comes from.
        if (storedLeft > zoneLeft) {
            step.top = zoneTop;
            step.stylus.y = last.y;
        } else {
            step.left = zoneLeft;
            step.stylus.x = last.x;
        }
    }
    if (step.top < area.top) {
        step.top = area.top;
        step.stylus.y = last.y;
    }
    // The upper limits come after the lower ones, so when the button cannot fit vertically, the
    // bottom limit wins.
    step.top = std::min(step.top, area.bottom - FoldedHeight * scale);
    if (step.left < area.left) {
        step.left = area.left;
        step.stylus.x = last.x;
    }
    step.left = std::min(step.left, area.right - FoldedWidth * scale);
    return step;
}

MoveStep MoveOpenWindow(MoveStep step, int windowWidth, const WorkArea& area, int scale) {
    step.top = TopWithinWorkArea(step.top, area, scale);
    step.left = LeftWithinWorkArea(step.left, windowWidth * scale, area, scale);
    return step;
}

ResizeStep ResizeNoteWindow(int width, int height, ScreenPoint stylus, ScreenPoint last,
                            int scale) {
    // The stylus travel since `last` is converted by ToDesignPixels from screen pixels to the
    // window's own pixels before it is added.
    ResizeStep step{width + ToDesignPixels(stylus.x - last.x, scale),
                    height + ToDesignPixels(stylus.y - last.y, scale), last};
    // While an axis is at or above the minimum, `last` follows the stylus. Below it, the size is
    // held at the minimum and `last` stays, so the stylus must come back past that point before
    // the window grows again.
    if (step.width >= CalcWidth) {
        step.last.x = stylus.x;
    } else {
        step.width = CalcWidth;
    }
    if (step.height >= CalcHeight) {
        step.last.y = stylus.y;
    } else {
        step.height = CalcHeight;
    }
    return step;
}

ScreenPoint WhollyShown(const ScreenRect& window, const WorkArea& area) {
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    // Taking the max after the min keeps the top-left inside when the window is larger than the
    // area. For example, an area from 0 to 240 and a 300-wide window give left 0.
    return {std::max(area.left, std::min(window.left, area.right - width)),
            std::max(area.top, std::min(window.top, area.bottom - height))};
}
