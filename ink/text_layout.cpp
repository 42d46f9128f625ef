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

TextLayout::TextLayout(std::u16string_view text, int width, CharWidthFunction charWidth,
                       int tabStop)
    : text_(text), width_(width), charWidth_(std::move(charWidth)), tabStop_(tabStop) {
    WrapParagraphs(0, text_.size(), lines_, widths_);
}

int TextLayout::Advance(std::size_t pos, int x) const {
    const char16_t c = text_[pos];
    if (c == u'\t')
        return tabStop_ > 0 ? (x / tabStop_ + 1) * tabStop_ - x : charWidth_(u' ');
    if (IsHighSurrogate(c) && pos + 1 < text_.size() && IsLowSurrogate(text_[pos + 1]))
        return charWidth_(0x10000 + ((char32_t(c) - 0xD800) << 10) + (text_[pos + 1] - 0xDC00));
    if (IsLowSurrogate(c) && pos > 0 && IsHighSurrogate(text_[pos - 1]))
        return 0;
    return charWidth_(c);
}

std::size_t TextLayout::WrapParagraphs(std::size_t from, std::size_t to,
                                       std::vector<TextLine>& lines,
                                       std::vector<int>& widths) const {
    std::size_t start = from;
    while (true) {
        const auto it =
            std::find_if(text_.begin() + static_cast<std::ptrdiff_t>(start), text_.end(), IsBreak);
        const auto end = static_cast<std::size_t>(it - text_.begin());
        WrapParagraph(start, end, lines, widths);
        if (end == text_.size())
            return std::u16string::npos;
        std::size_t next = end + 1;
        if (text_[end] == u'\r' && next < text_.size() && text_[next] == u'\n')
            ++next;
        if (end >= to)
            return next;
        start = next;
    }
}

void TextLayout::WrapParagraph(std::size_t start, std::size_t end, std::vector<TextLine>& lines,
                               std::vector<int>& widths) const {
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
            while (wordEnd < end && !IsSpace(text_[wordEnd]) && x <= width_) {
                x += Advance(wordEnd, x);
                ++wordEnd;
            }
            const bool wordLeft = wordEnd < end && !IsSpace(text_[wordEnd]);
            if (x > width_ && (wordEnd > pos || wordLeft))
                break;
            while (wordEnd < end && IsSpace(text_[wordEnd])) {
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
                if (!IsLowSurrogate(text_[lineEnd]) && lineWidth + advance > width_)
                    break;
                lineWidth += advance;
                ++lineEnd;
            }
        }
        lines.push_back({lineStart, lineEnd >= end ? end : lineEnd});
        widths.push_back(lineWidth);
        if (lineEnd >= end)
            return;
        lineStart = lineEnd;
    }
}

void TextLayout::Update(std::u16string_view text) {
    // The edit lies between what the old and the new text share at either end.
    const std::size_t shorter = std::min(text.size(), text_.size());
    const auto prefix = static_cast<std::size_t>(
        std::mismatch(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(shorter),
                      text_.begin())
            .first -
        text.begin());
    if (prefix == text.size() && prefix == text_.size())
        return; // the same text
    std::size_t suffix = 0;
    while (suffix < shorter - prefix &&
           text[text.size() - 1 - suffix] == text_[text_.size() - 1 - suffix])
        ++suffix;
    const auto delta =
        static_cast<std::ptrdiff_t>(text.size()) - static_cast<std::ptrdiff_t>(text_.size());

    // Lay out again from the start of the paragraph the edit begins in (a line break right
    // before the edit may pair up with it) to the end of the one it ends in.
    std::size_t from = prefix;
    while (from > 0 && IsBreak(text[from - 1]))
        --from;
    while (from > 0 && !IsBreak(text[from - 1]))
        --from;
    const std::size_t firstLine = LineOf(from);
    text_.assign(text);
    std::vector<TextLine> lines;
    std::vector<int> widths;
    const std::size_t next = WrapParagraphs(from, text.size() - suffix, lines, widths);

    // The old lines from the same paragraph start on stay as they were, shifted.
    std::size_t keepFrom = lines_.size();
    if (next != std::u16string::npos) {
        const auto oldNext = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(next) - delta);
        const auto it = std::lower_bound(
            lines_.begin(), lines_.end(), oldNext,
            [](const TextLine& line, std::size_t pos) { return line.start < pos; });
        if (it == lines_.end() || it->start != oldNext) {
            lines_.clear();
            widths_.clear();
            WrapParagraphs(0, text_.size(), lines_, widths_);
            return;
        }
        keepFrom = static_cast<std::size_t>(it - lines_.begin());
    }
    for (std::size_t i = keepFrom; i < lines_.size(); ++i) {
        lines_[i].start =
            static_cast<std::size_t>(static_cast<std::ptrdiff_t>(lines_[i].start) + delta);
        lines_[i].end =
            static_cast<std::size_t>(static_cast<std::ptrdiff_t>(lines_[i].end) + delta);
    }
    const auto first = static_cast<std::ptrdiff_t>(firstLine);
    const auto keep = static_cast<std::ptrdiff_t>(keepFrom);
    lines_.erase(lines_.begin() + first, lines_.begin() + keep);
    lines_.insert(lines_.begin() + first, lines.begin(), lines.end());
    widths_.erase(widths_.begin() + first, widths_.begin() + keep);
    widths_.insert(widths_.begin() + first, widths.begin(), widths.end());
}

std::size_t TextLayout::LineOf(std::size_t pos) const {
    auto it = std::upper_bound(lines_.begin(), lines_.end(), pos,
                               [](std::size_t p, const TextLine& line) { return p < line.start; });
    return it == lines_.begin() ? 0 : static_cast<std::size_t>(it - lines_.begin()) - 1;
}

int TextLayout::XOf(std::size_t pos) const {
    const TextLine& line = lines_[LineOf(pos)];
    const std::size_t to = std::clamp(pos, line.start, line.end);
    int x = 0;
    for (std::size_t i = line.start; i < to; ++i)
        x += Advance(i, x);
    return x;
}

std::size_t TextLayout::PositionAt(std::size_t line, int x) const {
    line = std::min(line, lines_.size() - 1);
    const TextLine& l = lines_[line];
    std::size_t best = l.start;
    int bestDistance = std::abs(x);
    int at = 0;
    for (std::size_t pos = l.start; pos < l.end; ++pos) {
        at += Advance(pos, at);
        if (pos + 1 < l.end && IsLowSurrogate(text_[pos + 1]))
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
    if (best == l.end && line + 1 < lines_.size() && lines_[line + 1].start == l.end &&
        best > l.start) {
        --best;
        if (best > l.start && IsLowSurrogate(text_[best]))
            --best;
    }
    return best;
}

int TextLayout::Width() const {
    return widths_.empty() ? 0 : *std::max_element(widths_.begin(), widths_.end());
}

void TextLayout::ForEachRun(std::size_t line, int fromX, int toX,
                            const std::function<void(std::size_t, std::size_t, int)>& run) const {
    const TextLine& l = lines_[std::min(line, lines_.size() - 1)];
    std::size_t start = l.end; // start of the pending run; l.end while there is none
    int runX = 0;
    auto flush = [&](std::size_t end) {
        if (start < end)
            run(start, end, runX);
        start = l.end;
    };
    int x = 0;
    std::size_t pos = l.start;
    for (; pos < l.end && (x < toX || IsLowSurrogate(text_[pos])); ++pos) {
        const int advance = Advance(pos, x);
        if (text_[pos] == u'\t' || x + advance <= fromX) {
            flush(pos); // a tab, or a character wholly left of the area, is not drawn
        } else if (start == l.end) {
            start = pos;
            runX = x;
        }
        x += advance;
    }
    flush(pos);
}
