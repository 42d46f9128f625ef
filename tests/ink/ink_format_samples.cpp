/*
 * Builds the notes the format tests use: a simulated pen walk that imitates handwriting,
 * handwriting laid out from a file of recorded characters, and random content that mixes ordinary
 * values with the range extremes. Both handwriting builders pass every point through AddPixel,
 * which rounds to whole pixels and drops a point equal to the one before it. Both lay strokes out
 * left to right, starting a new line once the cursor passes PageWidth. Both cut their last stroke
 * so the note holds exactly the requested number of points. RandomInkContent draws everything from
 * the caller's generator, so a given seed always rebuilds the same note.
 */
#include "tests/ink/ink_format_samples.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <numbers>
#include <sstream>
#include <vector>

namespace {

constexpr int PageWidth = 1000;
constexpr int LineHeight = 40;

// Appends a point unless it repeats the last one, as a pointer reports only moves.
void AddPixel(std::vector<InkPoint>& points, double x, double y) {
    // std::lround rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
    const InkPoint point{static_cast<std::int32_t>(std::lround(x)),
                         static_cast<std::int32_t>(std::lround(y))};
    if (points.empty() || !(points.back() == point))
        points.push_back(point);
}

struct RecordedCharacter {
    std::vector<std::vector<InkPoint>> strokes; // thousandths of an inch
    // The largest x among the character's points, in recorded units, used to move the cursor past
    // it; it stays 0 if no x is positive.
    int width = 0;
};

// A line starting with '=' names a character and its writer, and opens a new character when
// keepWriter is null or accepts that writer. Any other line is read as x y pairs forming one
// stroke of the latest kept character. Blank lines and lines with no pair add nothing, and a file
// that fails to open yields no characters.
std::vector<RecordedCharacter> ReadCharacters(const std::string& path,
                                              bool (*keepWriter)(const std::string&)) {
    std::ifstream file(path);
    std::vector<RecordedCharacter> characters;
    bool keeping = false;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty())
            continue;
        if (line[0] == '=') {
            std::istringstream header(line.substr(1));
            std::string character, writer;
            header >> character >> writer;
            keeping = keepWriter == nullptr || keepWriter(writer);
            if (keeping)
                characters.emplace_back();
            continue;
        }
        // Skips the strokes of a rejected writer, because keeping stays false until the next
        // accepted header.
        if (!keeping || characters.empty())
            continue;
        std::istringstream values(line);
        std::vector<InkPoint> stroke;
        std::int32_t x, y;
        while (values >> x >> y) {
            stroke.push_back({x, y});
            characters.back().width = std::max(characters.back().width, x);
        }
        if (!stroke.empty())
            characters.back().strokes.push_back(std::move(stroke));
    }
    // Removes headers that had no strokes, so every character returned has something to draw.
    std::erase_if(characters, [](const RecordedCharacter& c) { return c.strokes.empty(); });
    return characters;
}

} // namespace

std::size_t PointCount(const InkContent& content) {
    std::size_t count = 0;
    for (const InkStroke& stroke : content.strokes)
        count += stroke.points.size();
    return count;
}

InkContent SyntheticHandwriting(std::size_t pointCount, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> wobble(0.0, 1.0);
    InkContent content;
    double cursorX = 10, lineY = 30;
    std::size_t placed = 0;
    // Each stroke adds at least one point, because its first AddPixel goes into an empty list, so
    // the loop ends; a pointCount of 0 returns an empty note.
    while (placed < pointCount) {
        InkStroke stroke;
        // The stroke starts up to 4 pixels right of the cursor and up to 12 pixels above the line,
        // with a random heading, a turn rate within ±0.25 per sample and a speed of 1 to 2.5.
        double x = cursorX + 4 * unit(random), y = lineY - 12 * unit(random);
        double heading = 2 * std::numbers::pi * unit(random);
        double turn = (unit(random) - 0.5) * 0.5;
        double speed = 1.0 + 1.5 * unit(random);
        // Takes 20 to 119 samples; repeated pixels are dropped, so a slow stroke keeps fewer
        // points than it has samples.
        const int samples = 20 + static_cast<int>(100 * unit(random));
        for (int i = 0; i < samples; ++i) {
            AddPixel(stroke.points, x, y);
            // Turn and speed drift by small normal steps and are clamped, so the turn stays within
            // ±0.4 and the speed between 0.6 and 4 pixels per sample.
            turn = std::clamp(turn + 0.04 * wobble(random), -0.4, 0.4);
            speed = std::clamp(speed + 0.15 * wobble(random), 0.6, 4.0);
            heading += turn;
            x += speed * std::cos(heading);
            // Pull back towards the line so the pen writes along it.
            y += speed * std::sin(heading) + 0.05 * (lineY - 8 - y);
        }
        // Trims the last stroke so that placed lands exactly on pointCount.
        const std::size_t room = pointCount - placed;
        if (stroke.points.size() > room)
            stroke.points.resize(room);
        placed += stroke.points.size();
        cursorX += 6 + 10 * unit(random);
        if (cursorX > PageWidth) {
            cursorX = 10;
            lineY += LineHeight;
        }
        content.strokes.push_back(std::move(stroke));
    }
    return content;
}

std::optional<InkContent> RecordedHandwriting(const std::string& path,
                                              const RecordedHandwritingOptions& options) {
    const std::vector<RecordedCharacter> characters = ReadCharacters(path, options.keepWriter);
    if (characters.empty())
        return std::nullopt;
    // Recorded units are thousandths of an inch: at 96 pixels per inch the scale is 0.096, so 500
    // units become 48 pixels.
    const double scale = options.pixelsPerInch / 1000.0;
    InkContent content;
    double cursorX = 10, lineY = 10;
    std::size_t placed = 0;
    // Cycles through the characters in order, repeating them, until the point count is reached; a
    // count of 0 gives an empty note rather than nullopt.
    for (std::size_t next = 0; placed < options.pointCount; next = (next + 1) % characters.size()) {
        const RecordedCharacter& character = characters[next];
        for (const auto& recorded : character.strokes) {
            InkStroke stroke;
            for (const InkPoint& point : recorded)
                AddPixel(stroke.points, cursorX + point.x * scale, lineY + point.y * scale);
            const std::size_t room = options.pointCount - placed;
            if (stroke.points.size() > room)
                stroke.points.resize(room);
            placed += stroke.points.size();
            content.strokes.push_back(std::move(stroke));
            // The break leaves only the inner loop; the outer loop's condition then ends the walk.
            if (placed == options.pointCount)
                break;
        }
        cursorX += character.width * scale + 5;
        if (cursorX > PageWidth) {
            cursorX = 10;
            // The line step is 40 pixels or half an inch, whichever is larger.
            lineY += std::max(LineHeight, static_cast<int>(options.pixelsPerInch / 2));
        }
    }
    return content;
}

InkContent RandomInkContent(std::mt19937& random) {
    // Returns a uniform value from 0 to n - 1.
    auto below = [&random](std::uint32_t n) {
        return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random);
    };
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Edges[] = {Min, Min + 1, -1, 0, 1, Max - 1, Max};

    InkContent content;
    const std::uint32_t textKind = below(4);
    // A quarter of notes have no text, a quarter have up to 2999 units and half have up to 39.
    const std::uint32_t textLength = textKind == 0 ? 0 : textKind == 3 ? below(3000) : below(40);
    // One unit in five is any 16-bit value, including zero and lone surrogates; the rest are
    // printable ASCII, 32 to 126.
    for (std::uint32_t i = 0; i < textLength; ++i)
        content.text.push_back(
            static_cast<char16_t>(below(5) == 0 ? below(65536) : 32 + below(95)));

    // A third of notes have no strokes; the rest have 0 to 24.
    const std::uint32_t strokeCount = below(3) == 0 ? 0 : below(25);
    std::uint16_t width = 1;
    std::uint32_t color = 0;
    for (std::uint32_t s = 0; s < strokeCount; ++s) {
        InkStroke stroke;
        // Width and color each change with a chance of 1 in 4 per stroke and otherwise carry over,
        // so neighbouring strokes often share a pen.
        if (below(4) == 0)
            width = static_cast<std::uint16_t>(below(3) == 0 ? 0xFFFF : below(65536));
        if (below(4) == 0)
            color = below(3) == 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(random());
        stroke.width = width;
        stroke.color = color;
        const std::uint32_t sizeKind = below(5);
        // A fifth of strokes are empty, a fifth are single points and the rest have 0 to 399
        // points; the step style is chosen once per stroke.
        const std::uint32_t count = sizeKind == 0 ? 0 : sizeKind == 1 ? 1 : below(400);
        const std::uint32_t stepKind = below(4);
        std::int32_t x = static_cast<std::int32_t>(random()),
                     y = static_cast<std::int32_t>(random());
        for (std::uint32_t i = 0; i < count; ++i) {
            switch (stepKind) {
            case 0: // pen-like small steps, wrapping at the edges of the range
                // The step is added in unsigned arithmetic so that it wraps past Min and Max
                // instead of overflowing: below(7) = 0 adds 0xFFFFFFFD, which is -3 modulo 2^32.
                x = static_cast<std::int32_t>(static_cast<std::uint32_t>(x) + below(7) - 3);
                y = static_cast<std::int32_t>(static_cast<std::uint32_t>(y) + below(7) - 3);
                break;
            case 1:
                // Larger steps of up to 1000 either way, wrapping in the same way.
                x = static_cast<std::int32_t>(static_cast<std::uint32_t>(x) + below(2001) - 1000);
                y = static_cast<std::int32_t>(static_cast<std::uint32_t>(y) + below(2001) - 1000);
                break;
            case 2:
                // Independent positions anywhere in the 32-bit range.
                x = static_cast<std::int32_t>(random());
                y = static_cast<std::int32_t>(random());
                break;
            default:
                // Uses only values from Edges, so neighbouring points either repeat or jump
                // between extremes.
                x = Edges[below(std::size(Edges))];
                y = Edges[below(std::size(Edges))];
                break;
            }
            stroke.points.push_back({x, y});
        }
        content.strokes.push_back(std::move(stroke));
    }
    return content;
}
