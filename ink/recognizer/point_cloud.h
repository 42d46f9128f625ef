#pragma once
// Point clouds for shape matching: ink resampled into a fixed number of points,
// ignoring stroke order, direction and count, matched greedily point to point.
#include <array>
#include <limits>
#include <vector>

#include "ink/recognizer/geometry.h"

namespace recognizer {

inline constexpr int kCloudSize = 32;
using Cloud = std::array<Vec2, kCloudSize>;

// Spreads kCloudSize points evenly along the pen path of all strokes together; the
// jumps between strokes do not count as path.
Cloud ResampleStrokes(const std::vector<Polyline>& strokes);

// Moves the centroid to the origin and scales so the larger side of the bounding box
// is 1, keeping the aspect ratio.
Cloud NormalizeShape(const Cloud& cloud);

// Distance between two normalized clouds: the smaller of several greedy matchings
// started at different points, each pairing every point with its nearest unmatched
// partner and weighting early pairs more. Gives up once a matching reaches `limit`;
// then the result is `limit`.
float CloudDistance(const Cloud& a, const Cloud& b,
                    float limit = std::numeric_limits<float>::infinity());

} // namespace recognizer
