#pragma once
// Where the list window goes on the screen. The top-left corner is the caller's point; the
// window is pulled back from the right and bottom edges of the bounds, never past their
// left and top edges. All rectangles are in screen coordinates and include the one-pixel
// border.
#include "picklist/list_view.h"

struct PlacementRequest {
    int count = 0;         // items in the list
    int rowHeight = 0;     // pixels per row
    int measuredWidth = 0; // widest text plus both margins
    int scrollBarSize = 0; // width of a vertical bar, height of a horizontal one
    ListRect bounds;
    int x = 0;
    int y = 0;
};

// As many whole rows as fit the bounds, and room for a vertical bar when not all fit.
ListRect PlaceList(const PlacementRequest& request);

// The placed window made taller by a horizontal bar, placed again from the caller's y.
ListRect AddHorzBarRoom(const ListRect& window, const PlacementRequest& request);
