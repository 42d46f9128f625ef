#include "ink/recognizer/slant.h"

#include <algorithm>
#include <cmath>

#include "ink/recognizer/straight_strokes.h"

namespace recognizer {
namespace {

// A lone straight stroke (a 1 or a /) says more about which of the two it is than
// about the writing's slant.
bool IsStraight(const Polyline& stroke) {
    const std::optional<Chord> chord = ChordOf(stroke);
    return chord && std::abs(chord->bow) <= 0.06f;
}

} // namespace

float EstimateSlant(const std::vector<Polyline>& strokes) {
    // Chords within 45 degrees of the vertical, each weighted by its length; the
    // weighted median resists the few deliberately slanted ones (a /, the legs of an A),
    // and the mean of the chords near it refines it.
    // The chords span a fair length of the pen path, so that the rounding of pointer
    // positions to whole pixels does not pass for slant.
    struct Run {
        float slant;
        float length;
    };
    float tallest = 0;
    for (const Polyline& stroke : strokes)
        tallest = std::max(tallest, BoxOf(stroke).Height());
    const float chordLength = std::max(3.0f, 0.15f * tallest);
    std::vector<Run> runs;
    float total = 0;
    for (const Polyline& stroke : strokes) {
        if (IsStraight(stroke))
            continue;
        std::size_t from = 0;
        float walked = 0;
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            walked += std::hypot(stroke[i].x - stroke[i - 1].x, stroke[i].y - stroke[i - 1].y);
            if (walked < chordLength)
                continue;
            float dx = stroke[i].x - stroke[from].x;
            float dy = stroke[i].y - stroke[from].y;
            from = i;
            walked = 0;
            if (std::abs(dy) <= std::abs(dx))
                continue;
            if (dy < 0) {
                dx = -dx;
                dy = -dy;
            }
            const float length = std::hypot(dx, dy);
            runs.push_back({dx / dy, length});
            total += length;
        }
    }
    if (runs.empty())
        return 0;
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.slant < b.slant; });
    float median = 0;
    for (float walked = 0; const Run& run : runs) {
        walked += run.length;
        if (walked >= total / 2) {
            median = run.slant;
            break;
        }
    }
    // The runs near the median, averaged, for a finer figure than whole pixels give.
    float sum = 0, weight = 0;
    for (const Run& run : runs) {
        if (std::abs(run.slant - median) <= 0.2f) {
            sum += run.slant * run.length;
            weight += run.length;
        }
    }
    return std::clamp(sum / weight, -0.6f, 0.6f);
}

Polyline Upright(Polyline stroke, float slant, float pivotY) {
    for (Vec2& p : stroke)
        p.x -= slant * (p.y - pivotY);
    return stroke;
}

} // namespace recognizer
