#pragma once
// Handwriting recognition: turns strokes of ink into text.
#include <string>
#include <vector>

#include "ink/ink_content.h"
#include "ink/recognizer/shape_classifier.h"

// Recognizes the handwriting in `strokes` (document units, y downwards). Strokes may
// come in any order; lines of handwriting are told apart by their vertical position and
// returned top to bottom, separated by '\n'. Ink that holds no recognizable character
// gives an empty string.
std::u16string RecognizeInk(const std::vector<InkStroke>& strokes);

// The same with another classifier of characters than the built-in one.
std::u16string RecognizeInk(const std::vector<InkStroke>& strokes,
                            const recognizer::ShapeClassifier& classifier);
