#pragma once
// What a note holds: its typed text and its ink. Coordinates are document units,
// which are pixels at 100 % zoom, x to the right and y downwards.
#include <cstdint>
#include <string>
#include <vector>

struct InkPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const InkPoint&, const InkPoint&) = default;
};

struct InkStroke {
    std::vector<InkPoint> points;
    std::uint16_t width = 1; // pen width in document units
    std::uint32_t color = 0; // 0x00BBGGRR, as a COLORREF
    friend bool operator==(const InkStroke&, const InkStroke&) = default;
};

struct InkContent {
    std::u16string text;
    std::vector<InkStroke> strokes;
    friend bool operator==(const InkContent&, const InkContent&) = default;
};
