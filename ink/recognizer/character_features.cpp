#include "ink/recognizer/character_features.h"

#include <cmath>

namespace recognizer {
namespace {

constexpr float Span = 20.4f;
constexpr float Step = 0.5f;

using PlaneWeights = std::array<float, FeaturePlanes>;

// A lone point is a dot in every orientation plane; each end of a stroke is a unit in
// the ends plane.
constexpr PlaneWeights DotWeights = {0.5f, 0.5f, 0.5f, 0.5f, 0};
constexpr PlaneWeights EndWeights = {0, 0, 0, 0, 1};

// Adds `weights` at grid point `p`, shared among the four cells around it.
void Splat(CharacterFeatures& grid, Vec2 p, const PlaneWeights& weights) {
    const float fx = p.x - 0.5f, fy = p.y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
    for (int dy = 0; dy <= 1; ++dy) {
        for (int dx = 0; dx <= 1; ++dx) {
            const int x = x0 + dx, y = y0 + dy;
            if (x < 0 || x >= FeatureGrid || y < 0 || y >= FeatureGrid)
                continue;
            const float share = (dx ? ax : 1 - ax) * (dy ? ay : 1 - ay);
            float* cell = &grid[static_cast<std::size_t>((y * FeatureGrid + x) * FeaturePlanes)];
            for (int plane = 0; plane < FeaturePlanes; ++plane)
                cell[plane] += share * weights[static_cast<std::size_t>(plane)];
        }
    }
}

// How much a segment of direction (ux, uy) counts towards each plane: orientations
// twice the angle apart, so that a stroke drawn either way counts the same.
PlaneWeights OrientationOf(float ux, float uy) {
    const float c = ux * ux - uy * uy, s = 2 * ux * uy;
    return {std::max(c, 0.0f), std::max(-c, 0.0f), std::max(s, 0.0f), std::max(-s, 0.0f), 0.0f};
}

} // namespace

CharacterFeatures FeaturesOf(const std::vector<Polyline>& strokes) {
    CharacterFeatures grid{};
    bool any = false;
    Box box;
    for (const Polyline& stroke : strokes) {
        if (stroke.empty())
            continue;
        box = any ? box.United(BoxOf(stroke)) : BoxOf(stroke);
        any = true;
    }
    if (!any)
        return grid;
    const float size = std::max(box.Width(), box.Height());
    const float scale = size > 0 ? Span / size : 1.0f;
    const Vec2 centre{box.CenterX(), box.CenterY()};
    auto toGrid = [&](Vec2 p) {
        return Vec2{(p.x - centre.x) * scale + FeatureGrid / 2.0f,
                    (p.y - centre.y) * scale + FeatureGrid / 2.0f};
    };
    for (const Polyline& stroke : strokes) {
        if (stroke.empty())
            continue;
        Splat(grid, toGrid(stroke.front()), EndWeights);
        if (stroke.size() == 1) {
            Splat(grid, toGrid(stroke.front()), DotWeights);
            continue;
        }
        Splat(grid, toGrid(stroke.back()), EndWeights);
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            const Vec2 a = toGrid(stroke[i - 1]), b = toGrid(stroke[i]);
            const float dx = b.x - a.x, dy = b.y - a.y;
            const float length = std::hypot(dx, dy);
            if (length <= 0)
                continue;
            PlaneWeights weights = OrientationOf(dx / length, dy / length);
            const int steps = std::max(1, static_cast<int>(std::ceil(length / Step)));
            for (float& w : weights)
                w *= length / static_cast<float>(steps);
            for (int k = 0; k < steps; ++k) {
                const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(steps);
                Splat(grid, {a.x + t * dx, a.y + t * dy}, weights);
            }
        }
    }
    return grid;
}

} // namespace recognizer
