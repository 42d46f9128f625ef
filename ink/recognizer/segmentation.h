#pragma once
// Splitting ink into lines of handwriting and a line into pieces of characters.
#include <cstddef>
#include <vector>

#include "ink/recognizer/geometry.h"

namespace recognizer {

using StrokeIndexes = std::vector<std::size_t>;

// Groups strokes into lines of handwriting by vertical position, top to bottom.
std::vector<StrokeIndexes> SplitLines(const std::vector<Polyline>& strokes);

// A rough height of the line's characters, from its taller strokes, for the
// thresholds used before any character is known.
float EstimateLineHeight(const std::vector<Polyline>& strokes, const StrokeIndexes& line);

// Strokes that surely belong to one character: crossing or overlapping strokes, and
// small marks (the dot of an i) above the stroke they sit on, whatever order they were
// drawn in.
struct Piece {
    StrokeIndexes strokes;
    Box box;
    bool dotted = false; // a small mark above the rest joined it: an i or a j
};

// The pieces of one line, left to right. Pieces that merely touch stay apart; the
// line reader decides whether they form one character.
std::vector<Piece> GroupPieces(const std::vector<Polyline>& strokes, const StrokeIndexes& line,
                               float lineHeight);

} // namespace recognizer
