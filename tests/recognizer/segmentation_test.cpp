#include "ink/recognizer/segmentation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace recognizer;

// Strokes in a line 40 units high with its baseline at y = 100.
Polyline Line(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {(x0 + x1) / 2, (y0 + y1) / 2}, {x1, y1}};
}
Polyline Dot(float x, float y) {
    return {{x, y}, {x + 1, y + 1}};
}
Polyline Circle(float cx, float cy, float r) {
    Polyline p;
    for (int i = 0; i <= 16; ++i)
        p.push_back({cx + r * std::cos(i * 0.3927f), cy + r * std::sin(i * 0.3927f)});
    return p;
}

std::vector<std::vector<std::size_t>> PiecesOf(const std::vector<Polyline>& strokes) {
    StrokeIndexes all;
    for (std::size_t i = 0; i < strokes.size(); ++i)
        all.push_back(i);
    std::vector<std::vector<std::size_t>> result;
    for (Piece& p : GroupPieces(strokes, all, EstimateLineHeight(strokes, all))) {
        std::sort(p.strokes.begin(), p.strokes.end());
        result.push_back(p.strokes);
    }
    return result;
}

using Groups = std::vector<std::vector<std::size_t>>;

TEST(GroupPieces, JoinsCrossingStackedAndDottedStrokes) {
    const struct {
        const char* what;
        std::vector<Polyline> strokes;
        Groups expected;
    } cases[] = {
        {"plus then one",
         {Line(0, 80, 30, 80), Line(15, 65, 15, 95), Line(50, 60, 50, 100)},
         {{0, 1}, {2}}},
        {"equals of two strokes",
         {Line(0, 75, 30, 75), Line(0, 88, 30, 88), Line(45, 60, 45, 100)},
         {{0, 1}, {2}}},
        {"t with its bar",
         {Line(10, 65, 10, 100), Line(0, 75, 22, 75), Line(40, 60, 40, 100)},
         {{0, 1}, {2}}},
        // The dot of the i comes last, after the next letter, and a little to the right.
        {"i dotted late",
         {Line(10, 76, 10, 100), Line(25, 76, 25, 100), Line(25, 76, 45, 100), Dot(13, 66)},
         {{0, 3}, {1}, {2}}},
        {"i dotted high above its stem",
         {Line(0, 60, 0, 100), Line(15, 76, 15, 100), Dot(14, 47)},
         {{0}, {1, 2}}},
        {"per cent", {Circle(8, 68, 7), Line(30, 60, 0, 100), Circle(24, 92, 7)}, {{0, 1, 2}}},
        // Characters touching end to end stay apart for the reader to decide.
        {"touching one and two",
         {Line(10, 60, 10, 100), Line(10, 62, 40, 62), Line(40, 62, 12, 100),
          Line(12, 100, 42, 100)},
         {{0}, {1, 2, 3}}},
        {"decimal point",
         {Line(0, 60, 0, 100), Dot(10, 99), Line(20, 60, 20, 100)},
         {{0}, {1}, {2}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PiecesOf(c.strokes), c.expected) << c.what;
}

TEST(GroupPieces, MarksOnlyAFreeDotAboveAStemAsDotted) {
    const struct {
        const char* what;
        std::vector<Polyline> strokes;
        bool dotted;
    } cases[] = {
        {"i", {Line(10, 76, 10, 100), Dot(11, 66)}, true},
        {"j", {Line(10, 76, 8, 112), Dot(11, 66)}, true},
        {"t crossed near its top", {Line(10, 62, 10, 100), Line(6, 64, 14, 64)}, false},
        {"l", {Line(10, 60, 10, 100)}, false},
    };
    for (const auto& c : cases) {
        StrokeIndexes all;
        for (std::size_t i = 0; i < c.strokes.size(); ++i)
            all.push_back(i);
        const std::vector<Piece> pieces = GroupPieces(c.strokes, all, 40);
        ASSERT_EQ(pieces.size(), 1u) << c.what;
        EXPECT_EQ(pieces.front().dotted, c.dotted) << c.what;
    }
}

TEST(SplitLines, SplitsByVerticalPositionKeepingMarksWithTheirLine) {
    const std::vector<Polyline> strokes = {
        Line(0, 160, 0, 200),  Line(20, 160, 20, 200), // second line
        Line(0, 60, 0, 100),   Line(20, 60, 20, 100),  // first line
        Line(30, 98, 28, 110),                         // a comma below the first baseline
        Dot(40, 199),                                  // a full stop on the second line
        Line(40, 70, 50, 110), Line(50, 170, 40, 215), // descenders
    };
    const std::vector<StrokeIndexes> expected = {{2, 3, 4, 6}, {0, 1, 5, 7}};
    EXPECT_EQ(SplitLines(strokes), expected);
}

TEST(SplitLines, KeepsOneLineTogether) {
    const struct {
        const char* what;
        std::vector<Polyline> strokes;
    } cases[] = {
        {"tall and short characters",
         {Line(0, 60, 0, 100), Line(10, 85, 20, 85), Line(30, 80, 30, 100), Dot(30, 72),
          Line(40, 60, 40, 100)}},
        // The upper ring of the % is the highest stroke of the line, and drawn first.
        {"per cent with rings",
         {Circle(58, 66, 7), Line(0, 60, 0, 100), Line(10, 60, 30, 100), Line(70, 60, 50, 100),
          Circle(64, 93, 7)}},
        // Alone, neither ring's centre lies within the band the other sets out.
        {"an 8 of two rings", {Circle(10, 70, 10), Circle(10, 90, 10)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(c.strokes).size(), 1u) << c.what;
}

} // namespace
