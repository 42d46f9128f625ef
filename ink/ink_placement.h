#pragma once
// Where recognized handwriting goes in the typed text: at the place in the text where the ink
// was written, with the spaces or line breaks that keep it apart from its neighbours.
#include "ink/text_layout.h"

#include <cstddef>
#include <string>
#include <string_view>

struct InkTextPlacement {
    std::size_t position = 0; // where the text goes in
    std::u16string text;      // the recognized text with any separators added
    friend bool operator==(const InkTextPlacement&, const InkTextPlacement&) = default;
};

// line and x give the ink's place in layout terms: the display line its middle lies on
// (negative above the first line, past the last line below the text) and its left edge in
// pixels from the start of the line. Ink below the text starts a new line of its own at the
// ink's height (at most MaxBlankLines line breaks are added to get there).
inline constexpr std::size_t MaxBlankLines = 50;
InkTextPlacement PlaceRecognizedText(const TextLayout& layout, std::u16string_view text,
                                     long long line, int x, std::u16string_view recognized);
