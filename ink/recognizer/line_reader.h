#pragma once
// Reads one line of handwriting: segments it into characters, classifies them by shape,
// size and position against the line, and puts in the spaces between words.
#include <string>

#include "ink/recognizer/segmentation.h"
#include "ink/recognizer/shape_classifier.h"

namespace recognizer {

std::u16string ReadLine(const std::vector<Polyline>& strokes, const StrokeIndexes& line,
                        const ShapeClassifier& classifier);

} // namespace recognizer
