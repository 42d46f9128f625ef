#pragma once
// Where each character sits on a line of handwriting.
#include <optional>
#include <string_view>

namespace recognizer {

// Top and bottom of a character above the baseline, in units of the line height (the
// height of a capital letter or digit); negative below the baseline.
struct Zone {
    float top;
    float bottom;
};

std::optional<Zone> ZoneOf(char16_t character);

// The characters written with the same shape as `character` in another size or place
// (c and C; o, O and 0), itself included; empty for a character of a shape of its own.
// Their shapes say nothing about which of them it is: size and place on the line do.
std::u16string_view SameShapes(char16_t character);

} // namespace recognizer
