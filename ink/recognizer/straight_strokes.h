#pragma once
// 1, /, ( and ) are single strokes whose point clouds differ only a little, and the
// many slanted and curved 1s people write come close to all three. Their geometry
// tells them apart better than their shape.
#include <optional>
#include <vector>

#include "ink/recognizer/geometry.h"

namespace recognizer {

// A stroke against the chord between its ends, taken from its upper end down.
// `bow`: the farthest signed distance from the chord, positive to its right, in chord
// lengths; `place`: where along the stroke that farthest point lies, 0 to 1.
struct Chord {
    Vec2 top, bottom;
    float bow;
    float place;
};

// Nothing for a stroke whose ends meet.
std::optional<Chord> ChordOf(const Polyline& stroke);

// For ink of one stroke that is straight or a shallow arc, upright writing assumed:
// '(' or ')' for an arc bowed in the middle, '/' for a line leaning well to the right,
// '1' for a line standing about upright. Nothing for any other ink.
std::optional<char16_t> ReadStraightStroke(const std::vector<Polyline>& ink);

} // namespace recognizer
