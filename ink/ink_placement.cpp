/*
 * Turns a layout line and x offset into an insertion point in the text, plus the recognized text
 * with the separators it needs. Ink below the text is appended after line breaks. Otherwise the
 * point comes from the layout, and spaces are added only next to non-blank characters.
 */
#include "ink/ink_placement.h"

#include <algorithm>

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

} // namespace

InkTextPlacement PlaceRecognizedText(const TextLayout& layout, std::u16string_view text,
                                     long long line, int x, std::u16string_view recognized) {
    InkTextPlacement place;
    const auto lineCount = static_cast<long long>(layout.Lines().size());
    if (line >= lineCount) {
        place.position = text.size();
        // Line breaks down from the last line to the ink's line.
        const auto breaks = std::min(static_cast<std::size_t>(line - lineCount + 1), MaxBlankLines);
        for (std::size_t i = 0; i < breaks; ++i)
            place.text += u"\r\n";
        place.text += recognized;
        return place;
    }
    // A negative line is clamped to 0, so ink above the text lands on the first line.
    const std::size_t pos = layout.PositionAt(static_cast<std::size_t>(std::max(line, 0LL)), x);
    place.position = pos;
    if (pos > 0 && !IsBlank(text[pos - 1]))
        place.text += u' ';
    place.text += recognized;
    if (pos < text.size() && !IsBlank(text[pos]))
        place.text += u' ';
    return place;
}
