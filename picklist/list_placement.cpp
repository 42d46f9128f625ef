/*
 * Sizes and places the list window. PlaceList takes whole rows plus the border and, when rows are
 * cut, a vertical bar's width. AddHorzBarRoom then adds a horizontal bar's height. Each keeps the
 * caller's point unless the far bound would be crossed.
 */
#include "picklist/list_placement.h"

#include <algorithm>

namespace {

// Two border pixels around the client area.
constexpr int BorderSize = 2;

struct Span {
    int start;
    int end;
};

// From `start` when `size` fits before `limitEnd`; otherwise ending at `limitEnd` but
// starting no earlier than `limitStart`.
Span PlaceSpan(int start, int size, int limitStart, int limitEnd) {
    if (size <= limitEnd - start) {
        return {start, start + size};
    }
    // Example: start 500, size 300, limits 0 to 600 gives 300 to 600; a size of 700 gives 0 to
    // 600, shorter than asked.
    return {std::max(limitEnd - size, limitStart), limitEnd};
}

long long AllRowsHeight(const PlacementRequest& r) {
    // Counted in long long so that a large count times the row height cannot overflow int.
    return static_cast<long long>(r.count) * std::max(0, r.rowHeight);
}

// The whole rows that fit the bounds, and the border.
int ListHeight(const PlacementRequest& r) {
    if (r.rowHeight <= 0) {
        return BorderSize;
    }
    const long long boundsHeight = std::max(0, r.bounds.bottom - r.bounds.top);
    // Bounds 100 tall, rows of 18 and 10 items: min(180, 100) / 18 is 5 rows, so the height is 92.
    const int rows = static_cast<int>(std::min(AllRowsHeight(r), boundsHeight) / r.rowHeight);
    return rows * r.rowHeight + BorderSize;
}

} // namespace

ListRect PlaceList(const PlacementRequest& r) {
    const ListRect& b = r.bounds;
    const int height = ListHeight(r);
    const Span vertical = PlaceSpan(r.y, height, b.top, b.bottom);

    const bool needsVertBar = height < AllRowsHeight(r);
    const int width = r.measuredWidth + BorderSize + (needsVertBar ? r.scrollBarSize : 0);
    const Span horizontal = PlaceSpan(r.x, width, b.left, b.right);
    return {horizontal.start, vertical.start, horizontal.end, vertical.end};
}

ListRect AddHorzBarRoom(const ListRect& window, const PlacementRequest& r) {
    const ListRect& b = r.bounds;
    const int height = ListHeight(r) + r.scrollBarSize;
    ListRect placed = window;
    if (height <= b.bottom - r.y) {
        placed.top = r.y;
        placed.bottom = r.y + height;
    } else if (height > b.bottom - b.top) {
        placed.top = b.top;
        placed.bottom = b.bottom;
    } else {
        placed.top = b.bottom - height;
        placed.bottom = b.bottom;
    }
    return placed;
}
