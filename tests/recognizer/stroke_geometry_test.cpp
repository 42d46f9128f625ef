#include <gtest/gtest.h>

#include <cmath>

#include "ink/recognizer/slant.h"
#include "ink/recognizer/straight_strokes.h"

namespace {

using namespace recognizer;

// A stroke through the given points, with a point every unit along it, as a pointer
// reports whole pixels.
Polyline Through(std::initializer_list<Vec2> corners) {
    Polyline stroke;
    const Vec2* previous = nullptr;
    for (const Vec2& corner : corners) {
        if (previous) {
            const float length = std::hypot(corner.x - previous->x, corner.y - previous->y);
            for (int k = 1; k <= static_cast<int>(length); ++k) {
                const float t = k / length;
                stroke.push_back({std::round(previous->x + t * (corner.x - previous->x)),
                                  std::round(previous->y + t * (corner.y - previous->y))});
            }
        } else {
            stroke.push_back(corner);
        }
        previous = &corner;
    }
    return stroke;
}

// An arc from (x, 0) down to (x, 40) bowed sideways by `bow` in its middle.
Polyline Arc(float x, float bow) {
    Polyline stroke;
    for (int k = 0; k <= 20; ++k) {
        const float t = k / 20.0f;
        stroke.push_back({x + 4 * bow * t * (1 - t), 40 * t});
    }
    return stroke;
}

TEST(EstimateSlant, ReadsTheLeanOfStemsAndIgnoresFlatAndLoneStraightStrokes) {
    // Stems with a hook at the foot, as in u or t, leaning right by 0.25; a bar across;
    // and a lone straight slash, which could as well be a slanted 1.
    const float lean = -0.25f;
    std::vector<Polyline> strokes;
    for (float x : {20.0f, 40.0f, 60.0f, 80.0f})
        strokes.push_back(Through({{x, 0}, {x + 40 * lean, 40}, {x + 40 * lean + 8, 42}}));
    strokes.push_back(Through({{0, 20}, {90, 20}}));
    strokes.push_back(Through({{120, 0}, {100, 40}}));
    EXPECT_NEAR(EstimateSlant(strokes), lean, 0.04);
    EXPECT_EQ(EstimateSlant({Through({{0, 20}, {90, 20}})}), 0.0f);
    EXPECT_EQ(EstimateSlant({Through({{20, 0}, {0, 40}})}), 0.0f);

    // Set upright about the top, the stems stand vertical and the top stays put.
    const Polyline upright = Upright(strokes.front(), lean, 0);
    EXPECT_NEAR(upright.front().x, 20, 0.01);
    EXPECT_NEAR(upright[40].x, 20, 0.6);
}

TEST(ReadStraightStroke, TellsOneSlashAndBracketsApartByGeometry) {
    const struct {
        const char* what;
        std::vector<Polyline> ink;
        std::optional<char16_t> expected;
    } cases[] = {
        {"upright line", {Through({{10, 0}, {8, 40}})}, u'1'},
        {"line leaning a little", {Through({{10, 0}, {6, 40}})}, u'1'},
        {"line leaning well right", {Through({{24, 0}, {6, 40}})}, u'/'},
        {"drawn bottom to top", {Through({{6, 40}, {24, 0}})}, u'/'},
        {"arc bowed left", {Arc(10, -6)}, u'('},
        {"arc bowed right", {Arc(10, 6)}, u')'},
        {"flag at the top", {Through({{0, 10}, {10, 0}, {10, 40}})}, std::nullopt},
        {"two strokes", {Through({{10, 0}, {10, 40}}), Through({{0, 40}, {20, 40}})}, std::nullopt},
        {"flat line", {Through({{0, 0}, {40, 5}})}, std::nullopt},
        {"deep curve", {Arc(10, -20)}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadStraightStroke(c.ink), c.expected) << c.what;
}

} // namespace
