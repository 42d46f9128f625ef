#include "ink/text_layout.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t';
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

TextLayout::TextLayout(std::u16string_view text, int width, TextWidthFunction measure)
    : text_(text), measure_(std::move(measure)) {
    std::size_t start = 0;
    while (true) {
        std::size_t end = text_.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            WrapParagraph(start, text_.size(), width);
            break;
        }
        WrapParagraph(start, end, width);
        start = end + 1;
        if (text_[end] == u'\r' && start < text_.size() && text_[start] == u'\n')
            ++start;
    }
}

int TextLayout::Measure(std::size_t start, std::size_t end) const {
    return measure_(text_.substr(start, end - start));
}

void TextLayout::WrapParagraph(std::size_t start, std::size_t end, int width) {
    std::size_t lineStart = start;
    while (true) {
        if (Measure(lineStart, end) <= width) {
            lines_.push_back({lineStart, end});
            return;
        }
        // Take whole words (with their following spaces) while the words themselves fit.
        std::size_t lineEnd = lineStart;
        std::size_t pos = lineStart;
        while (pos < end) {
            std::size_t wordEnd = pos;
            while (wordEnd < end && !IsSpace(text_[wordEnd]))
                ++wordEnd;
            if (wordEnd > pos && Measure(lineStart, wordEnd) > width)
                break;
            while (wordEnd < end && IsSpace(text_[wordEnd]))
                ++wordEnd;
            lineEnd = pos = wordEnd;
        }
        if (lineEnd == lineStart) {
            // A single word wider than the line: as many characters as fit, at least one.
            lineEnd = lineStart + 1;
            while (lineEnd < end &&
                   (IsLowSurrogate(text_[lineEnd]) || Measure(lineStart, lineEnd + 1) <= width))
                ++lineEnd;
        }
        if (lineEnd >= end) {
            lines_.push_back({lineStart, end});
            return;
        }
        lines_.push_back({lineStart, lineEnd});
        lineStart = lineEnd;
    }
}

std::size_t TextLayout::LineOf(std::size_t pos) const {
    auto it = std::upper_bound(lines_.begin(), lines_.end(), pos,
                               [](std::size_t p, const TextLine& line) { return p < line.start; });
    return it == lines_.begin() ? 0 : static_cast<std::size_t>(it - lines_.begin()) - 1;
}

int TextLayout::XOf(std::size_t pos) const {
    const TextLine& line = lines_[LineOf(pos)];
    return Measure(line.start, std::clamp(pos, line.start, line.end));
}

std::size_t TextLayout::PositionAt(std::size_t line, int x) const {
    const TextLine& l = lines_[std::min(line, lines_.size() - 1)];
    std::size_t best = l.start;
    int bestDistance = std::abs(x);
    for (std::size_t pos = l.start + 1; pos <= l.end; ++pos) {
        if (pos < l.end && IsLowSurrogate(text_[pos]))
            continue;
        const int distance = std::abs(Measure(l.start, pos) - x);
        if (distance < bestDistance) {
            best = pos;
            bestDistance = distance;
        }
    }
    // The caret cannot sit after the trailing space of a wrapped line: that is the next line.
    if (best == l.end && line + 1 < lines_.size() && lines_[line + 1].start == l.end &&
        best > l.start) {
        --best;
        if (best > l.start && IsLowSurrogate(text_[best]))
            --best;
    }
    return best;
}

int TextLayout::Width() const {
    int widest = 0;
    for (const TextLine& line : lines_)
        widest = std::max(widest, Measure(line.start, line.end));
    return widest;
}
