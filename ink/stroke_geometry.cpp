/*
 * Works out stroke bounds, tests which strokes a tap point or a selection rectangle touches, and
 * finds points that lie in a straight row. StrokeBounds pads the points' box by half the pen
 * width, and StrokeTouchesRect uses it as a quick reject before clipping each segment.
 * StrokeNearPoint measures the squared distance from the tap to each segment. Coordinates are
 * widened to double or int64 before subtracting, so differences of int32 values cannot overflow.
 * All rectangles are half-open.
 */
#include "ink/stroke_geometry.h"

#include <algorithm>
#include <limits>

namespace {

// Squared distance from p to the segment a-b, in doubles so that wide coordinates cannot
// overflow.
double DistanceSquared(InkPoint p, InkPoint a, InkPoint b) {
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    const double px = double(p.x) - a.x;
    const double py = double(p.y) - a.y;
    const double length = dx * dx + dy * dy;
    // t is where p projects onto the line. A zero-length segment (a == b) gives t = 0, which is
    // the distance to a single point.
    double t = length > 0 ? (px * dx + py * dy) / length : 0.0;
    // Clamping keeps the nearest point on the segment: for a=(0,0), b=(10,0) and p=(15,3), t goes
    // from 1.5 to 1, so e=(5,3) and the result is 34.
    t = std::clamp(t, 0.0, 1.0);
    const double ex = px - t * dx;
    const double ey = py - t * dy;
    return ex * ex + ey * ey;
}

// Liang-Barsky clipping: does the segment a-b cross the rectangle?
bool SegmentCrossesRect(InkPoint a, InkPoint b, const InkRect& r) {
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    // right - 1 and bottom - 1 are the last columns and rows inside the half-open rectangle.
    const double q[4] = {double(a.x) - r.left, double(r.right) - 1 - a.x, double(a.y) - r.top,
                         double(r.bottom) - 1 - a.y};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to an edge misses the rectangle whenever its start lies outside that
        // edge.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // When p is below 0 the segment enters across this edge and raises t0; when p is above 0
        // it leaves and lowers t1.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

} // namespace

InkRect InkRect::United(const InkRect& r) const {
    // An empty rectangle adds nothing, so a default {0,0,0,0} never stretches the union out to the
    // origin.
    if (Empty())
        return r;
    if (r.Empty())
        return *this;
    return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
            std::max(bottom, r.bottom)};
}

InkRect RectFromCorners(InkPoint a, InkPoint b) {
    // The +1 makes both corners fall inside: corners (2,5) and (4,3) give {2,3,5,6}.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

InkRect StrokeBounds(const InkStroke& stroke) {
    if (stroke.points.empty())
        return {};
    std::int32_t minX = std::numeric_limits<std::int32_t>::max();
    std::int32_t minY = minX;
    std::int32_t maxX = std::numeric_limits<std::int32_t>::min();
    std::int32_t maxY = maxX;
    for (const InkPoint& p : stroke.points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // For width 3, half is 1 + 1 = 2, which rounds the odd pen width up.
    const std::int64_t half = stroke.width / 2 + 1;
    auto clampTo32 = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    };
    // The extra +1 keeps the half-open edge past the paint. For example, maxX 10 with width 3
    // gives right 13. The int64 sums are clamped, so points near the int32 limits cannot wrap.
    return {clampTo32(minX - half), clampTo32(minY - half), clampTo32(maxX + half + 1),
            clampTo32(maxY + half + 1)};
}

bool StrokeNearPoint(const InkStroke& stroke, InkPoint p, std::int32_t tolerance) {
    if (stroke.points.empty())
        return false;
    // For tolerance 4 and width 6, reach is 7 and the limit is 49. Comparing squares avoids a
    // square root.
    const double reach = double(tolerance) + stroke.width / 2.0;
    const double limit = reach * reach;
    if (stroke.points.size() == 1)
        return DistanceSquared(p, stroke.points[0], stroke.points[0]) <= limit;
    for (std::size_t i = 1; i < stroke.points.size(); ++i) {
        if (DistanceSquared(p, stroke.points[i - 1], stroke.points[i]) <= limit)
            return true;
    }
    return false;
}

bool StrokeTouchesRect(const InkStroke& stroke, const InkRect& rect) {
    if (rect.Empty() || stroke.points.empty())
        return false;
    if (!StrokeBounds(stroke).Intersects(rect))
        return false;
    // A lone point counts only if the point itself lies inside the rectangle.
    if (stroke.points.size() == 1)
        return rect.Contains(stroke.points[0]);
    for (std::size_t i = 1; i < stroke.points.size(); ++i) {
        if (SegmentCrossesRect(stroke.points[i - 1], stroke.points[i], rect))
            return true;
    }
    return false;
}

bool OnStraightRow(InkPoint a, InkPoint middle, InkPoint b) {
    // a=(0,0), middle=(2,1) and b=(6,3) give steps (2,1) and (4,2). Their cross products are equal
    // and the dot product is 10, so the result is true.
    const std::int64_t ax = std::int64_t(middle.x) - a.x;
    const std::int64_t ay = std::int64_t(middle.y) - a.y;
    const std::int64_t bx = std::int64_t(b.x) - middle.x;
    const std::int64_t by = std::int64_t(b.y) - middle.y;
    const bool moves = (ax != 0 || ay != 0) && (bx != 0 || by != 0);
    // Same line (no turn) and the same way on (no turning back).
    return moves && ax * by == ay * bx && ax * bx + ay * by > 0;
}

std::vector<std::size_t> StrokesInRect(const std::vector<InkStroke>& strokes, const InkRect& rect) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (StrokeTouchesRect(strokes[i], rect))
            found.push_back(i);
    }
    return found;
}

std::int64_t StrokeAtPoint(const std::vector<InkStroke>& strokes, InkPoint p,
                           std::int32_t tolerance) {
    // The loop walks from the end so the topmost stroke wins. The form i-- > 0 also ends correctly
    // for an empty vector.
    for (std::size_t i = strokes.size(); i-- > 0;) {
        if (StrokeNearPoint(strokes[i], p, tolerance))
            return static_cast<std::int64_t>(i);
    }
    return -1;
}
