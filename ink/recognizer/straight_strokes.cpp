#include "ink/recognizer/straight_strokes.h"

#include <cmath>

namespace recognizer {
namespace {

// Deviation from the chord, in chord lengths, below which a stroke is straight and above
// which a stroke bowed in its middle third is an arc.
constexpr float Straight = 0.07f;
constexpr float Arc = 0.07f;
constexpr float TooCurved = 0.3f;
// Horizontal run per unit of drop beyond which a straight stroke is a slash.
constexpr float SlashLean = 0.2f;

} // namespace

std::optional<Chord> ChordOf(const Polyline& stroke) {
    Vec2 top = stroke.front();
    Vec2 bottom = stroke.back();
    if (bottom.y < top.y)
        std::swap(top, bottom);
    const float dx = bottom.x - top.x;
    const float dy = bottom.y - top.y;
    const float length = std::hypot(dx, dy);
    if (length <= 0)
        return std::nullopt;
    float deviation = 0;
    std::size_t farthest = 0;
    for (std::size_t i = 0; i < stroke.size(); ++i) {
        const float d = ((stroke[i].x - top.x) * dy - (stroke[i].y - top.y) * dx) / length;
        if (std::abs(d) > std::abs(deviation)) {
            deviation = d;
            farthest = i;
        }
    }
    const float place = stroke.size() > 1
                            ? static_cast<float>(farthest) / static_cast<float>(stroke.size() - 1)
                            : 0;
    return Chord{top, bottom, deviation / length, place};
}

std::optional<char16_t> ReadStraightStroke(const std::vector<Polyline>& ink) {
    if (ink.size() != 1 || ink.front().size() < 2)
        return std::nullopt;
    const std::optional<Chord> chord = ChordOf(ink.front());
    if (!chord)
        return std::nullopt;
    const float dx = chord->bottom.x - chord->top.x;
    const float dy = chord->bottom.y - chord->top.y;
    if (dy < std::abs(dx))
        return std::nullopt;
    const float bow = std::abs(chord->bow);
    if (bow < Straight)
        return -dx / dy > SlashLean ? u'/' : u'1';
    if (bow > Arc && bow < TooCurved && chord->place > 0.25f && chord->place < 0.75f)
        return chord->bow < 0 ? u'(' : u')';
    return std::nullopt;
}

} // namespace recognizer
