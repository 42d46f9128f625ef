#pragma once
// Where each character sits on a line of handwriting.
#include <optional>

namespace recognizer {

// Top and bottom of a character above the baseline, in units of the line height (the
// height of a capital letter or digit); negative below the baseline.
struct Zone {
    float top;
    float bottom;
};

std::optional<Zone> ZoneOf(char16_t character);

// Characters whose lower and upper case (or digit) forms have the same shape and differ
// only in size or position, so their shape alone says nothing about the line height.
bool IsSizeAmbiguous(char16_t character);

} // namespace recognizer
