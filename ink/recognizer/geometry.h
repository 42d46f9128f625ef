/*
 * Points, polylines and boxes in float coordinates, with a box's top above its bottom, so Height
 * is bottom minus top.
 */
#pragma once
// Small geometric types shared by the recognizer's stages.
#include <algorithm>
#include <vector>

namespace recognizer {

struct Vec2 {
    float x = 0;
    float y = 0;
};

using Polyline = std::vector<Vec2>;

struct Box {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    float CenterX() const { return (left + right) / 2; }
    float CenterY() const { return (top + bottom) / 2; }
    Box United(const Box& other) const {
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
};

inline Box BoxOf(const Polyline& points) {
    // The box starts at the first point, so the polyline must hold at least one point.
    Box box{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const Vec2& p : points)
        box = box.United({p.x, p.y, p.x, p.y});
    return box;
}

} // namespace recognizer
