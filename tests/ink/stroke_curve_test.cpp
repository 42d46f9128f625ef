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

// The curve through the points as Barry and Goldman's pyramid of interpolations gives it, with
// knots spaced by the square roots of the chords, finely sampled: the line the drawn one must
// keep close to. An end, or a repeated point, mirrors the chord beside it.
std::vector<CurvePoint> TrueCurve(const std::vector<InkPoint>& points) {
    std::vector<CurvePoint> p;
    for (const InkPoint& q : points)
        p.push_back({double(q.x), double(q.y)});
    auto mix = [](CurvePoint a, CurvePoint b, double ta, double tb, double t) {
        const double k = (t - ta) / (tb - ta);
        return CurvePoint{a.x + k * (b.x - a.x), a.y + k * (b.y - a.y)};
    };
    std::vector<CurvePoint> curve;
    for (std::size_t i = 1; i < p.size(); ++i) {
        const CurvePoint p1 = p[i - 1], p2 = p[i];
        if (p1 == p2)
            continue;
        const CurvePoint p0 =
            i >= 2 && !(p[i - 2] == p1) ? p[i - 2] : CurvePoint{2 * p1.x - p2.x, 2 * p1.y - p2.y};
        const CurvePoint p3 = i + 1 < p.size() && !(p[i + 1] == p2)
                                  ? p[i + 1]
                                  : CurvePoint{2 * p2.x - p1.x, 2 * p2.y - p1.y};
        const double t0 = 0;
        const double t1 = t0 + std::sqrt(Distance(p0, p1));
        const double t2 = t1 + std::sqrt(Distance(p1, p2));
        const double t3 = t2 + std::sqrt(Distance(p2, p3));
        for (int k = 0; k <= 400; ++k) {
            const double t = t1 + (t2 - t1) * k / 400;
            const CurvePoint a1 = mix(p0, p1, t0, t1, t), a2 = mix(p1, p2, t1, t2, t),
                             a3 = mix(p2, p3, t2, t3, t);
            curve.push_back(mix(mix(a1, a2, t0, t2, t), mix(a2, a3, t1, t3, t), t1, t2, t));
        }
    }
    return curve;
}

// How far the drawn line strays from the true curve: the largest distance from a point of
// that to the nearest piece of the line.
double Straying(const std::vector<InkPoint>& points, const std::vector<CurvePoint>& line) {
    double worst = 0;
    for (const CurvePoint& p : TrueCurve(points)) {
        double nearest = INFINITY;
        for (std::size_t i = 1; i < line.size(); ++i) {
            const CurvePoint a = line[i - 1], b = line[i];
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double t =
                std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            nearest = std::min(nearest, Distance(p, {a.x + t * dx, a.y + t * dy}));
        }
        worst = std::max(worst, nearest);
    }
    return worst;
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

TEST(CurveThrough, PassesThroughEveryPointCloseToTheTrueCurveWithoutLargeOvershoot) {
    const std::vector<std::vector<InkPoint>> strokes{
        {{0, 50}, {10, 65}, {20, 50}, {30, 65}, {40, 50}, {50, 65}}, // zig-zag
        {{10, 60}, {15, 10}, {25, 40}, {35, 10}, {40, 60}},          // a quick "M"
        {{10, -60}, {15, -10}, {25, -40}, {35, -10}, {40, -60}},     // ... upside down
        {{0, 0}, {1, 0}, {40, 1}, {41, 30}},                         // short and long chords
        {{5, 5}, {5, 5}, {20, 5}},                                   // an old note's repeat
        {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {9, 7}, {10, 7}, {11, 8}},  // one long chord of many
    };
    for (const auto& points : strokes) {
        SCOPED_TRACE(testing::Message() << points.size() << " points");
        std::vector<CurvePoint> curve;
        CurveThrough(points, 1.5, curve);
        ExpectThroughEveryPoint(points, curve);
        EXPECT_LE(Straying(points, curve), 0.1 * 1.5);
        double top = 1e9, bottom = -1e9;
        for (const InkPoint& p : points) {
            top = std::min(top, double(p.y));
            bottom = std::max(bottom, double(p.y));
        }
        for (const CurvePoint& p : curve) {
            // Turning points stay turning points: no bulge beyond a fifth of the height.
            EXPECT_GE(p.y, top - (bottom - top) / 5 - 1e-9);
            EXPECT_LE(p.y, bottom + (bottom - top) / 5 + 1e-9);
        }
    }
}

// Where the curve is nearly straight it takes fewer, longer pieces that stay as close to it;
// where it bends sharply, the pieces stay short.
TEST(CurveThrough, NearlyStraightSpansTakeFewerPieces) {
    const std::vector<InkPoint> arc{{0, 0}, {30, 3}, {60, 0}};
    const std::vector<InkPoint> peak{{0, 0}, {6, 6}, {12, 0}};
    std::vector<CurvePoint> arcLine, peakLine;
    CurveThrough(arc, 1.5, arcLine);
    CurveThrough(peak, 1.5, peakLine);
    EXPECT_LE(Straying(arc, arcLine), 0.1 * 1.5);
    EXPECT_LE(Straying(peak, peakLine), 0.1 * 1.5);
    // 60 units long: 40 pieces of 1.5.
    EXPECT_LT(arcLine.size() - 1, 40u / 3);
    // Per unit of length, the peak takes far more pieces than the arc.
    EXPECT_GT((peakLine.size() - 1) / 17.0, 2 * (arcLine.size() - 1) / 60.0);

    // A line that steps aside by a unit bends so little between the step's ends that the
    // step is one piece, however long.
    const std::vector<InkPoint> step{{0, 0}, {10, 0}, {20, 1}, {30, 1}};
    std::vector<CurvePoint> stepLine;
    CurveThrough(step, 1.5, stepLine);
    EXPECT_LE(Straying(step, stepLine), 0.1 * 1.5);
    const auto middle = std::find(stepLine.begin(), stepLine.end(), CurvePoint{10, 0});
    ASSERT_NE(middle, stepLine.end());
    EXPECT_EQ(*(middle + 1), (CurvePoint{20, 1}));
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
