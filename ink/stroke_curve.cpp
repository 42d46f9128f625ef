// Centripetal Catmull-Rom: the curve runs through every point, and unlike the uniform kind it
// neither loops nor overshoots far at the sharp turns of quick handwriting (the peaks of an
// "M", a zig-zag).
#include "ink/stroke_curve.h"

#include <algorithm>
#include <cmath>

namespace {

CurvePoint ToCurve(InkPoint p) {
    return {double(p.x), double(p.y)};
}

double Distance(CurvePoint a, CurvePoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Knot spacing: the square root of the chord length.
double Knot(CurvePoint a, CurvePoint b) {
    return std::sqrt(Distance(a, b));
}

CurvePoint operator+(CurvePoint a, CurvePoint b) {
    return {a.x + b.x, a.y + b.y};
}

CurvePoint operator-(CurvePoint a, CurvePoint b) {
    return {a.x - b.x, a.y - b.y};
}

CurvePoint operator*(double k, CurvePoint a) {
    return {k * a.x, k * a.y};
}

// An end without a neighbour gets a mirror image of the other side, so the curve leaves the
// end heading along its chord.
CurvePoint Neighbour(const InkPoint* given, CurvePoint end, CurvePoint other) {
    if (given && !(ToCurve(*given) == end))
        return ToCurve(*given);
    return {2 * end.x - other.x, 2 * end.y - other.y};
}

// The tangent at b of the curve through a, b, c at the knots ta < tb < tc.
CurvePoint Tangent(CurvePoint a, CurvePoint b, CurvePoint c, double ta, double tb, double tc) {
    return (1 / (tb - ta)) * (b - a) - (1 / (tc - ta)) * (c - a) + (1 / (tc - tb)) * (c - b);
}

// How many straight pieces the span of this chord is drawn in.
int PiecesFor(double chord, double maxPiece) {
    return chord > maxPiece && maxPiece > 0
               ? static_cast<int>(std::min(std::ceil(chord / maxPiece), 256.0))
               : 1;
}

// Appends the span from p1 to p2, without p1, in pieces: a cubic in u = 0..1 from the
// tangents at its ends over the knots t0 = 0 < t1 < t2 < t3, each spacing the square root of
// its chord's length. The same curve Barry and Goldman's pyramid of interpolations gives, at a
// few multiplications a point.
void AppendSpan(CurvePoint p0, CurvePoint p1, CurvePoint p2, CurvePoint p3, double knot01,
                double knot12, double knot23, int pieces, std::vector<CurvePoint>& out) {
    const double t1 = knot01;
    const double t2 = t1 + knot12;
    const double t3 = t2 + knot23;
    const double span = t2 - t1;
    const CurvePoint m1 = span * Tangent(p0, p1, p2, 0, t1, t2);
    const CurvePoint m2 = span * Tangent(p1, p2, p3, t1, t2, t3);
    const CurvePoint c2 = 3 * (p2 - p1) - 2 * m1 - m2;
    const CurvePoint c3 = 2 * (p1 - p2) + m1 + m2;
    for (int i = 1; i < pieces; ++i) {
        const double u = static_cast<double>(i) / pieces;
        out.push_back(p1 + u * (m1 + u * (c2 + u * c3)));
    }
    out.push_back(p2);
}

} // namespace

void AppendCurvePiece(const InkPoint* before, InkPoint a, InkPoint b, const InkPoint* after,
                      double maxPiece, std::vector<CurvePoint>& out) {
    const CurvePoint p1 = ToCurve(a);
    const CurvePoint p2 = ToCurve(b);
    const double chord = Distance(p1, p2);
    const int pieces = PiecesFor(chord, maxPiece);
    if (pieces == 1) {
        out.push_back(p2);
        return;
    }
    const CurvePoint p0 = Neighbour(before, p1, p2);
    const CurvePoint p3 = Neighbour(after, p2, p1);
    AppendSpan(p0, p1, p2, p3, Knot(p0, p1), std::sqrt(chord), Knot(p2, p3), pieces, out);
}

// As AppendCurvePiece for each chord in turn, each chord's length worked out once: a mirrored
// neighbour lies as far from its end as the other end does.
void CurveThrough(std::span<const InkPoint> points, double maxPiece, std::vector<CurvePoint>& out) {
    out.clear();
    if (points.empty())
        return;
    out.push_back(ToCurve(points[0]));
    // The chord before the current one, when there is one that is not a repeat.
    double before = -1;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i] == points[i - 1])
            continue; // old notes may hold repeats; they add nothing to the line
        const CurvePoint p1 = ToCurve(points[i - 1]);
        const CurvePoint p2 = ToCurve(points[i]);
        const double chord = Distance(p1, p2);
        const bool hasBefore = i >= 2 && !(points[i - 2] == points[i - 1]);
        const double chordBefore = hasBefore ? before : chord;
        before = chord;
        const int pieces = PiecesFor(chord, maxPiece);
        if (pieces == 1) {
            out.push_back(p2);
            continue;
        }
        const bool hasAfter = i + 1 < points.size() && !(points[i + 1] == points[i]);
        const CurvePoint p0 = hasBefore ? ToCurve(points[i - 2]) : 2 * p1 - p2;
        const CurvePoint p3 = hasAfter ? ToCurve(points[i + 1]) : 2 * p2 - p1;
        const double chordAfter = hasAfter ? Distance(p2, p3) : chord;
        AppendSpan(p0, p1, p2, p3, std::sqrt(chordBefore), std::sqrt(chord), std::sqrt(chordAfter),
                   pieces, out);
    }
}

void DrawnLine(std::span<const InkPoint> points, bool smooth, double maxPiece,
               std::vector<CurvePoint>& out) {
    if (smooth) {
        CurveThrough(points, maxPiece, out);
        return;
    }
    out.clear();
    for (const InkPoint& p : points)
        out.push_back(ToCurve(p));
}

void DrawnNewestPiece(std::span<const InkPoint> points, bool smooth, double maxPiece,
                      std::vector<CurvePoint>& out) {
    const std::size_t n = points.size();
    if (n < 2) {
        DrawnLine(points, smooth, maxPiece, out);
        return;
    }
    out.assign(1, ToCurve(points[n - 2]));
    if (smooth)
        AppendCurvePiece(n >= 3 ? &points[n - 3] : nullptr, points[n - 2], points[n - 1], nullptr,
                         maxPiece, out);
    else
        out.push_back(ToCurve(points[n - 1]));
}
