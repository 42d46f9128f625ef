#include "ink/text_layout.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t';
}
bool IsBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}
bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

TextLayout::TextLayout(std::u16string_view initialText, int width, CharWidthFunction charWidth,
                       int tabStop)
    : text(initialText), wrapWidth(width), widthOf(std::move(charWidth)), tabSpacing(tabStop) {
    WrapParagraphs(0, text.size(), lines, lineWidths);
}

int TextLayout::Advance(std::size_t pos, int x) const {
    const char16_t c = text[pos];
    if (c == u'\t')
        return tabSpacing > 0 ? (x / tabSpacing + 1) * tabSpacing - x : widthOf(u' ');
    if (IsHighSurrogate(c) && pos + 1 < text.size() && IsLowSurrogate(text[pos + 1]))
        return widthOf(0x10000 + ((char32_t(c) - 0xD800) << 10) + (text[pos + 1] - 0xDC00));
    if (IsLowSurrogate(c) && pos > 0 && IsHighSurrogate(text[pos - 1]))
        return 0;
    return widthOf(c);
}

std::size_t TextLayout::WrapParagraphs(std::size_t from, std::size_t to,
                                       std::vector<TextLine>& newLines,
                                       std::vector<int>& newWidths) const {
    std::size_t start = from;
    while (true) {
        const auto it =
            std::find_if(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(), IsBreak);
        const auto end = static_cast<std::size_t>(it - text.begin());
        WrapParagraph(start, end, newLines, newWidths);
        if (end == text.size())
            return std::u16string::npos;
        std::size_t next = end + 1;
        if (text[end] == u'\r' && next < text.size() && text[next] == u'\n')
            ++next;
        if (end >= to)
            return next;
        start = next;
    }
}

void TextLayout::WrapParagraph(std::size_t start, std::size_t end, std::vector<TextLine>& newLines,
                               std::vector<int>& newWidths) const {
    std::size_t lineStart = start;
    while (true) {
        // Take whole words (with their following spaces) while the words themselves fit.
        // A word that does not fit is measured only until it overflows, so a very long word
        // costs no more than the lines it fills.
        std::size_t lineEnd = lineStart;
        int lineWidth = 0;
        std::size_t pos = lineStart;
        while (pos < end) {
            std::size_t wordEnd = pos;
            int x = lineWidth;
            while (wordEnd < end && !IsSpace(text[wordEnd]) && x <= wrapWidth) {
                x += Advance(wordEnd, x);
                ++wordEnd;
            }
            const bool wordLeft = wordEnd < end && !IsSpace(text[wordEnd]);
            if (x > wrapWidth && (wordEnd > pos || wordLeft))
                break;
            while (wordEnd < end && IsSpace(text[wordEnd])) {
                x += Advance(wordEnd, x);
                ++wordEnd;
            }
            lineEnd = pos = wordEnd;
            lineWidth = x;
        }
        if (lineEnd == lineStart && lineStart < end) {
            // A single word wider than the line: as many characters as fit, at least one.
            lineWidth = Advance(lineEnd, 0);
            ++lineEnd;
            while (lineEnd < end) {
                const int advance = Advance(lineEnd, lineWidth);
                if (!IsLowSurrogate(text[lineEnd]) && lineWidth + advance > wrapWidth)
                    break;
                lineWidth += advance;
                ++lineEnd;
            }
        }
        newLines.push_back({lineStart, lineEnd >= end ? end : lineEnd});
        newWidths.push_back(lineWidth);
        if (lineEnd >= end)
            return;
        lineStart = lineEnd;
    }
}

void TextLayout::Update(std::u16string_view newText) {
    // The edit lies between what the old and the new text share at either end.
    const std::size_t shorter = std::min(newText.size(), text.size());
    const auto prefix = static_cast<std::size_t>(
        std::mismatch(newText.begin(), newText.begin() + static_cast<std::ptrdiff_t>(shorter),
                      text.begin())
            .first -
        newText.begin());
    if (prefix == newText.size() && prefix == text.size())
        return; // the same text
    std::size_t suffix = 0;
    while (suffix < shorter - prefix &&
           newText[newText.size() - 1 - suffix] == text[text.size() - 1 - suffix])
        ++suffix;
    const auto delta =
        static_cast<std::ptrdiff_t>(newText.size()) - static_cast<std::ptrdiff_t>(text.size());

    // Lay out again from the start of the paragraph the edit begins in (a line break right
    // before the edit may pair up with it) to the end of the one it ends in.
    std::size_t from = prefix;
    while (from > 0 && IsBreak(newText[from - 1]))
        --from;
    while (from > 0 && !IsBreak(newText[from - 1]))
        --from;
    const std::size_t firstLine = LineOf(from);
    text.assign(newText);
    std::vector<TextLine> newLines;
    std::vector<int> newWidths;
    const std::size_t next = WrapParagraphs(from, newText.size() - suffix, newLines, newWidths);

    // The old lines from the same paragraph start on stay as they were, shifted.
    std::size_t keepFrom = lines.size();
    if (next != std::u16string::npos) {
        const auto oldNext = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(next) - delta);
        const auto it = std::lower_bound(
            lines.begin(), lines.end(), oldNext,
            [](const TextLine& line, std::size_t pos) { return line.start < pos; });
        if (it == lines.end() || it->start != oldNext) {
            lines.clear();
            lineWidths.clear();
            WrapParagraphs(0, text.size(), lines, lineWidths);
            return;
        }
        keepFrom = static_cast<std::size_t>(it - lines.begin());
    }
    for (std::size_t i = keepFrom; i < lines.size(); ++i) {
        lines[i].start =
            static_cast<std::size_t>(static_cast<std::ptrdiff_t>(lines[i].start) + delta);
        lines[i].end = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(lines[i].end) + delta);
    }
    const auto first = static_cast<std::ptrdiff_t>(firstLine);
    const auto keep = static_cast<std::ptrdiff_t>(keepFrom);
    lines.erase(lines.begin() + first, lines.begin() + keep);
    lines.insert(lines.begin() + first, newLines.begin(), newLines.end());
    lineWidths.erase(lineWidths.begin() + first, lineWidths.begin() + keep);
    lineWidths.insert(lineWidths.begin() + first, newWidths.begin(), newWidths.end());
}

std::size_t TextLayout::LineOf(std::size_t pos) const {
    auto it = std::upper_bound(lines.begin(), lines.end(), pos,
                               [](std::size_t p, const TextLine& line) { return p < line.start; });
    return it == lines.begin() ? 0 : static_cast<std::size_t>(it - lines.begin()) - 1;
}

int TextLayout::XOf(std::size_t pos) const {
    const TextLine& line = lines[LineOf(pos)];
    const std::size_t to = std::clamp(pos, line.start, line.end);
    int x = 0;
    for (std::size_t i = line.start; i < to; ++i)
        x += Advance(i, x);
    return x;
}

std::size_t TextLayout::PositionAt(std::size_t line, int x) const {
    line = std::min(line, lines.size() - 1);
    const TextLine& l = lines[line];
    std::size_t best = l.start;
    int bestDistance = std::abs(x);
    int at = 0;
    for (std::size_t pos = l.start; pos < l.end; ++pos) {
        at += Advance(pos, at);
        if (pos + 1 < l.end && IsLowSurrogate(text[pos + 1]))
            continue;
        const int distance = std::abs(at - x);
        if (distance < bestDistance) {
            best = pos + 1;
            bestDistance = distance;
        }
        if (at > x)
            break; // further positions only move away
    }
    // The caret cannot sit after the trailing space of a wrapped line: that is the next line.
    if (best == l.end && line + 1 < lines.size() && lines[line + 1].start == l.end &&
        best > l.start) {
        --best;
        if (best > l.start && IsLowSurrogate(text[best]))
            --best;
    }
    return best;
}

int TextLayout::Width() const {
    return lineWidths.empty() ? 0 : *std::max_element(lineWidths.begin(), lineWidths.end());
}

void TextLayout::ForEachRun(std::size_t line, int fromX, int toX,
                            const std::function<void(std::size_t, std::size_t, int)>& run) const {
    const TextLine& l = lines[std::min(line, lines.size() - 1)];
    std::size_t start = l.end; // start of the pending run; l.end while there is none
    int runX = 0;
    auto flush = [&](std::size_t end) {
        if (start < end)
            run(start, end, runX);
        start = l.end;
    };
    int x = 0;
    std::size_t pos = l.start;
    for (; pos < l.end && (x < toX || IsLowSurrogate(text[pos])); ++pos) {
        const int advance = Advance(pos, x);
        if (text[pos] == u'\t' || x + advance <= fromX) {
            flush(pos); // a tab, or a character wholly left of the area, is not drawn
        } else if (start == l.end) {
            start = pos;
            runX = x;
        }
        x += advance;
    }
    flush(pos);
}
