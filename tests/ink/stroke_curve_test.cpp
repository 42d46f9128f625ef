// Which pointer points a stroke may leave out, and the curve ink is drawn along.
#include "ink/stroke_curve.h"
#include "ink/stroke_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

TEST(OnStraightRow, LeavesOutOnlyPointsThatAddNothing) {
    struct Case {
        InkPoint a, middle, b;
        bool leaveOut;
    } cases[] = {
        {{0, 0}, {5, 0}, {9, 0}, true},
        {{0, 0}, {3, 3}, {7, 7}, true},
        {{0, 0}, {2, 1}, {6, 3}, true},
        {{0, 0}, {5, 1}, {10, 0}, false}, // a bend of one unit is kept
        {{0, 0}, {9, 0}, {5, 0}, false},  // the pen turned back along the same line
        {{0, 0}, {0, 0}, {5, 0}, false},  // repeats are a separate matter
        {{0, 0}, {5, 0}, {5, 0}, false},
        {{0, 0}, {2, 1}, {5, 3}, false}, // nearly straight is not straight
        {{-2000000000, 0}, {0, 0}, {2000000000, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "middle (" << c.middle.x << ", " << c.middle.y << ")");
        EXPECT_EQ(OnStraightRow(c.a, c.middle, c.b), c.leaveOut);
    }
}

double Distance(CurvePoint a, CurvePoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Each of the stroke's points, in order, is a point of the curve.
void ExpectThroughEveryPoint(const std::vector<InkPoint>& points,
                             const std::vector<CurvePoint>& curve) {
    auto at = curve.begin();
    for (const InkPoint& p : points) {
        at = std::find(at, curve.end(), CurvePoint{double(p.x), double(p.y)});
        ASSERT_NE(at, curve.end()) << "(" << p.x << ", " << p.y << ") is not on the curve";
    }
}

TEST(CurveThrough, PassesThroughEveryPointInShortPiecesWithoutLargeOvershoot) {
    const std::vector<std::vector<InkPoint>> strokes{
        {{0, 50}, {10, 65}, {20, 50}, {30, 65}, {40, 50}, {50, 65}}, // zig-zag
        {{10, 60}, {15, 10}, {25, 40}, {35, 10}, {40, 60}},          // a quick "M"
        {{0, 0}, {1, 0}, {40, 1}, {41, 30}},                         // short and long chords
        {{5, 5}, {5, 5}, {20, 5}},                                   // an old note's repeat
    };
    for (const auto& points : strokes) {
        SCOPED_TRACE(testing::Message() << points.size() << " points");
        std::vector<CurvePoint> curve;
        CurveThrough(points, 1.5, curve);
        ExpectThroughEveryPoint(points, curve);
        double top = 1e9, bottom = -1e9;
        for (const InkPoint& p : points) {
            top = std::min(top, double(p.y));
            bottom = std::max(bottom, double(p.y));
        }
        for (std::size_t i = 1; i < curve.size(); ++i) {
            EXPECT_LE(Distance(curve[i - 1], curve[i]), 2 * 1.5);
            // Turning points stay turning points: no bulge beyond a fifth of the height.
            EXPECT_GE(curve[i].y, top - (bottom - top) / 5 - 1e-9);
            EXPECT_LE(curve[i].y, bottom + (bottom - top) / 5 + 1e-9);
        }
    }
}

TEST(CurveThrough, StraightStrokesStayStraight) {
    std::vector<CurvePoint> curve;
    CurveThrough(std::vector<InkPoint>{{0, 0}, {10, 10}, {30, 30}}, 1.0, curve);
    for (const CurvePoint& p : curve)
        EXPECT_NEAR(p.x, p.y, 1e-9);
    CurveThrough(std::vector<InkPoint>{{7, 8}}, 1.0, curve);
    EXPECT_EQ(curve, (std::vector<CurvePoint>{{7, 8}}));
    CurveThrough(std::vector<InkPoint>{}, 1.0, curve);
    EXPECT_TRUE(curve.empty());
}

TEST(DrawnNewestPiece, ReachesThePensPositionAndMatchesTheWholeLineUpToThere) {
    const std::vector<InkPoint> points{{0, 0}, {20, 10}, {25, 40}, {60, 45}};
    for (bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "smooth" : "straight");
        std::vector<CurvePoint> piece, whole;
        DrawnNewestPiece(points, smooth, 2.0, piece);
        EXPECT_EQ(piece.front(), (CurvePoint{25, 40}));
        EXPECT_EQ(piece.back(), (CurvePoint{60, 45}));
        // Without a point after it, the newest piece is drawn as the finished stroke ends.
        DrawnLine(points, smooth, 2.0, whole);
        ASSERT_GE(whole.size(), piece.size());
        EXPECT_TRUE(std::equal(piece.rbegin(), piece.rend(), whole.rbegin()));
    }
    std::vector<CurvePoint> dot;
    DrawnNewestPiece(std::vector<InkPoint>{{3, 4}}, true, 2.0, dot);
    EXPECT_EQ(dot, (std::vector<CurvePoint>{{3, 4}}));
}

} // namespace
