/*
 * Reads handwriting from its plain-text form. ParseStrokeText cuts the text at newlines, drops a
 * trailing carriage return, and treats each blank line as the end of a line of handwriting. Every
 * other line goes to ParseStroke, which turns its integers into the points of one stroke. The
 * first bad line stops everything: the result then holds no lines, only an error naming that
 * 1-based line.
 */
#include "ink/recognizer/stroke_text.h"

#include <charconv>
#include <cstdint>

namespace {

// Tokens are runs of anything but spaces and tabs, and each must be a whole int32 (from_chars
// takes a leading '-' but not '+'), so "12a" or "1.5" fail as not an integer. Points are added
// only once the whole line has been read, so "3 4 5" fails with three coordinates and adds
// nothing.
bool ParseStroke(std::string_view line, InkStroke& stroke, std::string& problem) {
    std::vector<std::int32_t> values;
    std::size_t pos = 0;
    while (true) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
        if (pos == line.size())
            break;
        std::size_t end = pos;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        const std::string_view token = line.substr(pos, end - pos);
        std::int32_t value = 0;
        const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
        if (ec == std::errc::result_out_of_range) {
            problem = "number out of range: \"" + std::string(token) + "\"";
            return false;
        }
        if (ec != std::errc() || ptr != token.data() + token.size()) {
            problem = "not an integer: \"" + std::string(token) + "\"";
            return false;
        }
        values.push_back(value);
        pos = end;
    }
    if (values.size() % 2 != 0) {
        problem = "odd number of coordinates (" + std::to_string(values.size()) + ")";
        return false;
    }
    for (std::size_t i = 0; i < values.size(); i += 2)
        stroke.points.push_back({values[i], values[i + 1]});
    return true;
}

} // namespace

StrokeTextResult ParseStrokeText(std::string_view text) {
    StrokeTextResult result;
    HandwrittenLine current;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A line of only spaces and tabs closes the line of handwriting. Several in a row yield no
        // empty lines, since only a non-empty one is pushed.
        if (line.find_first_not_of(" \t") == std::string_view::npos) {
            if (!current.empty())
                result.lines.push_back(std::move(current));
            current.clear();
            continue;
        }
        InkStroke stroke;
        std::string problem;
        if (!ParseStroke(line, stroke, problem)) {
            result.lines.clear();
            result.error = "line " + std::to_string(lineNumber) + ": " + problem;
            return result;
        }
        current.push_back(std::move(stroke));
    }
    if (!current.empty())
        result.lines.push_back(std::move(current));
    return result;
}
