#pragma once
// Handwriting recognition: turns strokes of ink into text.
#include <cstddef>
#include <string>
#include <vector>

#include "ink/ink_content.h"
#include "ink/recognizer/shape_classifier.h"
#include "ink/recognizer/writer_forms.h"

// Recognizes the handwriting in `strokes` (document units, y downwards). Strokes may
// come in any order; lines of handwriting are told apart by their vertical position and
// returned top to bottom, separated by '\n'. Ink that holds no recognizable character
// gives an empty string.
std::u16string RecognizeInk(const std::vector<InkStroke>& strokes);

// The same with another classifier of characters than the built-in one.
std::u16string RecognizeInk(const std::vector<InkStroke>& strokes,
                            const recognizer::ShapeClassifier& classifier);

// A word of recognized text: where it stands in the text, the strokes it was read from
// (indexes into the strokes given) and the other ways it could be read, likeliest first.
struct RecognizedWordReading {
    std::size_t start = 0;
    std::size_t length = 0;
    std::vector<std::size_t> strokes;
    // The strokes of each character of the word, when every character was read from ink
    // of its own; empty otherwise.
    std::vector<std::vector<std::size_t>> characters;
    std::vector<std::u16string> alternates;
};

struct InkRecognition {
    std::u16string text;
    std::vector<RecognizedWordReading> words;
};

// RecognizeInk's text with the words it is made of.
InkRecognition RecognizeInkWords(const std::vector<InkStroke>& strokes);
InkRecognition RecognizeInkWords(const std::vector<InkStroke>& strokes,
                                 const recognizer::ShapeClassifier& classifier);

// Recognition by the built-in classifier that makes characters written like the writer's
// kept forms of them likelier.
InkRecognition RecognizeInkWords(const std::vector<InkStroke>& strokes,
                                 const recognizer::WriterForms& forms);

// An empty store of forms for the built-in classifier.
recognizer::WriterForms NewWriterForms();

// Keeps the character written as `strokes` as the writer's form of `character`.
void LearnCharacterForm(recognizer::WriterForms& forms, const std::vector<InkStroke>& strokes,
                        char16_t character);
