#pragma once
// Geometry of ink strokes in document units: bounds, and which strokes a tap or a selection
// rectangle touches.
#include "ink/ink_content.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Half-open rectangle: left <= x < right, top <= y < bottom.
struct InkRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(InkPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    bool Intersects(const InkRect& r) const {
        return !Empty() && !r.Empty() && left < r.right && r.left < right && top < r.bottom &&
               r.top < bottom;
    }
    InkRect United(const InkRect& r) const;
    friend bool operator==(const InkRect&, const InkRect&) = default;
};

// The rectangle two corner points span, whichever way round they are given.
InkRect RectFromCorners(InkPoint a, InkPoint b);

// Everything the stroke paints, its pen width included; empty for a stroke without points.
InkRect StrokeBounds(const InkStroke& stroke);

// True when p lies within tolerance of the stroke's line (pen width included).
bool StrokeNearPoint(const InkStroke& stroke, InkPoint p, std::int32_t tolerance);

// True when a point of the stroke or a piece of its line lies inside rect.
bool StrokeTouchesRect(const InkStroke& stroke, const InkRect& rect);

// True when middle lies exactly on the straight line from a to b, strictly between them: a
// stroke loses nothing when such a point is left out.
bool OnStraightRow(InkPoint a, InkPoint middle, InkPoint b);

// Indices (ascending) of the strokes a selection rectangle takes.
std::vector<std::size_t> StrokesInRect(const std::vector<InkStroke>& strokes, const InkRect& rect);

// The topmost (last drawn) stroke near p, or -1.
std::int64_t StrokeAtPoint(const std::vector<InkStroke>& strokes, InkPoint p,
                           std::int32_t tolerance);
