#pragma once
// Breaks typed text into display lines and maps between text positions and places on those
// lines. Widths come from the caller (the window measures with its font; tests use a fixed
// width per character), so the rules here run anywhere.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Width in pixels of a run of text on one line.
using TextWidthFunction = std::function<int(std::u16string_view)>;

// One display line: the characters [start, end) without its line break. A line that wraps
// keeps its trailing spaces; the next line starts where it ends.
struct TextLine {
    std::size_t start = 0;
    std::size_t end = 0;
    friend bool operator==(const TextLine&, const TextLine&) = default;
};

class TextLayout {
public:
    // Wraps at spaces to fit width; a word longer than a line is broken between characters.
    // There is always at least one line.
    TextLayout(std::u16string_view text, int width, TextWidthFunction measure);

    const std::vector<TextLine>& Lines() const { return lines_; }
    // The line showing the caret at pos: at a wrap the caret belongs to the later line.
    std::size_t LineOf(std::size_t pos) const;
    // Pixel offset of pos from the start of its line.
    int XOf(std::size_t pos) const;
    // The position on line nearest to x.
    std::size_t PositionAt(std::size_t line, int x) const;
    // Widest line, in pixels.
    int Width() const;

private:
    void WrapParagraph(std::size_t start, std::size_t end, int width);
    int Measure(std::size_t start, std::size_t end) const;

    std::u16string_view text_;
    TextWidthFunction measure_;
    std::vector<TextLine> lines_;
};
