#pragma once
// Reads one line of handwriting: segments it into characters, classifies them by shape,
// size and position against the line, and puts in the spaces between words.
#include <cstddef>
#include <string>
#include <vector>

#include "ink/recognizer/segmentation.h"
#include "ink/recognizer/shape_classifier.h"

namespace recognizer {

// A word of a line as read: where it stands in the line's text, the strokes it was read
// from and the other ways it could be read, likeliest first (never the text itself).
struct WordReading {
    std::size_t start = 0;
    std::size_t length = 0;
    StrokeIndexes strokes;
    // Each character's strokes when every character was read from ink of its own.
    std::vector<StrokeIndexes> characters;
    std::vector<std::u16string> alternates;
};

struct LineReading {
    std::u16string text;
    std::vector<WordReading> words;
};

// At most this many alternates are kept for a word.
inline constexpr std::size_t MaxAlternates = 5;

LineReading ReadLineWords(const std::vector<Polyline>& strokes, const StrokeIndexes& line,
                          const ShapeClassifier& classifier);

std::u16string ReadLine(const std::vector<Polyline>& strokes, const StrokeIndexes& line,
                        const ShapeClassifier& classifier);

} // namespace recognizer
