#pragma once
// The slant of handwriting, and ink set upright, so that the shapes of slanted writing
// compare with upright templates and a slanted 1 is not taken for a /.
#include <vector>

#include "ink/recognizer/geometry.h"

namespace recognizer {

// How far the writing leans: the typical horizontal run per unit of downward run of
// its near-vertical lines (negative when it leans to the right), limited to ±0.6.
// Straight strokes are left out: any of them may be a 1 or a / as well as a stem.
float EstimateSlant(const std::vector<Polyline>& strokes);

// The stroke sheared so that lines of the given slant stand upright, turning about the
// height `pivotY`.
Polyline Upright(Polyline stroke, float slant, float pivotY);

} // namespace recognizer
