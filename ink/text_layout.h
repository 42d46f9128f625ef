#pragma once
// Breaks typed text into display lines and maps between text positions and places on those
// lines. Widths come from the caller (the window measures with its font; tests use a fixed
// width per character), so the rules here run anywhere. Laying out costs time in proportion
// to the text's length, and an edit lays out again only the paragraphs it touched.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Width in pixels of one character (a whole code point).
using CharWidthFunction = std::function<int(char32_t)>;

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
    // A tab reaches the next multiple of tabStop from the line's start. There is always at
    // least one line.
    TextLayout(std::u16string_view text, int width, CharWidthFunction charWidth, int tabStop);

    // Takes the text after an edit, laying out again only the paragraphs that differ.
    void Update(std::u16string_view newText);

    const std::vector<TextLine>& Lines() const { return lines; }
    // The line showing the caret at pos: at a wrap the caret belongs to the later line.
    std::size_t LineOf(std::size_t pos) const;
    // Pixel offset of pos from the start of its line.
    int XOf(std::size_t pos) const;
    // The position on line nearest to x.
    std::size_t PositionAt(std::size_t line, int x) const;
    // Widest line, in pixels.
    int Width() const;
    // The pixel offset of every tab-free run of a line from the line's start: calls
    // run(start, end, x) in order, so that tabs need not be drawn. Only the characters that
    // reach into [fromX, toX) are given, so a very long line costs no more to draw than
    // what is in sight.
    void ForEachRun(std::size_t line, int fromX, int toX,
                    const std::function<void(std::size_t, std::size_t, int)>& run) const;

private:
    // Width of the character at pos (0 for the second half of a surrogate pair) drawn at x.
    int Advance(std::size_t pos, int x) const;
    // Lays out the paragraphs from the one that starts at `from` to the one that holds `to`,
    // appending lines and their widths. Returns where the next paragraph starts, or npos
    // when the text ended.
    std::size_t WrapParagraphs(std::size_t from, std::size_t to, std::vector<TextLine>& newLines,
                               std::vector<int>& newWidths) const;
    void WrapParagraph(std::size_t start, std::size_t end, std::vector<TextLine>& newLines,
                       std::vector<int>& newWidths) const;

    std::u16string text;
    int wrapWidth;
    CharWidthFunction widthOf;
    int tabSpacing;
    std::vector<TextLine> lines;
    std::vector<int> lineWidths; // of each line, trailing spaces included
};
