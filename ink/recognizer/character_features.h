#pragma once
// The character classifier's input: the pen path of one character drawn into a small
// grid, one plane per stroke orientation and one for where strokes end.
#include <array>
#include <vector>

#include "ink/recognizer/geometry.h"

namespace recognizer {

constexpr int FeatureGrid = 24;
constexpr int FeaturePlanes = 5; // horizontal, vertical, the two diagonals, stroke ends

// Channels last: [y][x][plane].
using CharacterFeatures = std::array<float, FeatureGrid * FeatureGrid * FeaturePlanes>;

// The ink is scaled so that the larger side of its box spans 20.4 cells, and centred.
// Each pen segment is cut into steps of at most half a cell; each step adds its length,
// spread over the four nearest cells, to the planes of its orientation, blended between
// neighbouring ones. A stroke of one point is a dot in every orientation plane. The last
// plane marks each stroke's two ends, where the pen went down and came up: the orientation
// planes show the path but not where it starts and stops.
CharacterFeatures FeaturesOf(const std::vector<Polyline>& strokes);

} // namespace recognizer
