#pragma once
// The ink data section of a note file: every stroke's point count, pen and points, range
// coded with adaptive models (ink/FORMAT.md, "Ink data").
#include "ink/ink_content.h"

#include <cstdint>
#include <span>
#include <vector>

// Appends the coded strokes to `out`. Appends nothing when there are no strokes.
void EncodeInkStrokes(const std::vector<InkStroke>& strokes, std::vector<std::uint8_t>& out);

// Decodes exactly `strokeCount` strokes holding `totalPoints` points from `data`, which must be
// consumed exactly. Returns false on any inconsistency; `out` is then unspecified. The caller
// guarantees that both counts are within the hard limits.
bool DecodeInkStrokes(std::span<const std::uint8_t> data, std::uint32_t strokeCount,
                      std::uint32_t totalPoints, std::vector<InkStroke>& out);
