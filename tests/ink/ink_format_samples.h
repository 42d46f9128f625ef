#pragma once
// Ink for the format's tests, fuzz seeds and benchmark: pen-like strokes, either synthetic or
// read from a file of recorded handwriting.
#include "ink/ink_content.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

// Synthetic handwriting: a pen sweeping loops and arcs along text lines, sampled the way a
// pointer reports it (integer pixels, repeated positions dropped), `pointCount` points in all.
InkContent SyntheticHandwriting(std::size_t pointCount, std::uint32_t seed);

// Recorded handwriting in the text format "= <character> <writer>" followed by one line of
// "x y x y ..." per stroke, blocks separated by empty lines, coordinates in thousandths of an
// inch. Characters are scaled to `pixelsPerInch`, rounded to whole pixels with repeated points
// dropped, and laid out along text lines until `pointCount` points are placed (characters are
// reused from the start when the file runs out). Only writers whose id passes `keepWriter`
// are used. Returns nothing when the file cannot be read or holds no usable stroke.
struct RecordedHandwritingOptions {
    double pixelsPerInch = 100.0;
    std::size_t pointCount = 100000;
    bool (*keepWriter)(const std::string& writer) = nullptr;
};
std::optional<InkContent> RecordedHandwriting(const std::string& path,
                                              const RecordedHandwritingOptions& options);

// A document of random text and strokes mixing every kind of value the format must carry:
// small and huge steps, coordinates at the edges of the 32-bit range, repeated and changing
// pens, empty and single-point strokes.
InkContent RandomInkContent(std::mt19937& random);

std::size_t PointCount(const InkContent& content);
