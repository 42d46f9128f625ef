#pragma once
// Point clouds for shape matching: ink resampled into a fixed number of points,
// ignoring stroke order, direction and count, each point matched to its nearest
// counterpart in the other cloud (one-to-many, as in the $P+ recognizer). Each
// point also carries the local direction of the line through it, as an axis without
// a sense (a stroke drawn backwards has the same directions).
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "ink/recognizer/geometry.h"

namespace recognizer {

inline constexpr int kCloudSize = 32;

struct ResampledInk {
    std::array<Vec2, kCloudSize> points;
    std::uint32_t strokeStarts = 1; // bit i: point i begins a stroke
};

struct CloudPoint {
    float x = 0;
    float y = 0;
    // (cos 2a, sin 2a) of the line's angle a; zero where the ink has no direction
    // (a dot).
    float axisX = 0;
    float axisY = 0;
};

using Cloud = std::array<CloudPoint, kCloudSize>;

// Spreads kCloudSize points evenly along the pen path of all strokes together; the
// jumps between strokes do not count as path.
ResampledInk ResampleStrokes(const std::vector<Polyline>& strokes);

// Moves the centroid to the origin, scales so the larger side of the bounding box is 1
// (keeping the aspect ratio) and adds the directions.
Cloud MakeCloud(const ResampledInk& ink);

// Distance between two clouds: the mean distance from each point to the nearest point
// of the other cloud, both ways, direction counting alongside position. Gives up once
// the result is sure to reach `limit`; then the result is `limit`.
float CloudDistance(const Cloud& a, const Cloud& b,
                    float limit = std::numeric_limits<float>::infinity());

} // namespace recognizer
