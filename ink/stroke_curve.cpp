// Centripetal Catmull-Rom: the curve runs through every point, and unlike the uniform kind it
// neither loops nor overshoots far at the sharp turns of quick handwriting (the peaks of an
// "M", a zig-zag).
#include "ink/stroke_curve.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

CurvePoint ToCurve(InkPoint p) {
    return {double(p.x), double(p.y)};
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

// The straight way between two neighbouring points, its length, and the knot spacing it gives
// the curve: the square root of that length.
struct Chord {
    CurvePoint way;
    double length;
    double knot;
    double perKnot; // 1 / knot
};

Chord ChordBetween(CurvePoint a, CurvePoint b) {
    const CurvePoint way = b - a;
    const double length = std::sqrt(way.x * way.x + way.y * way.y);
    const double knot = std::sqrt(length);
    return {way, length, knot, 1 / knot};
}

// The curve's direction at a point, per unit of knot spacing, from the chords before and after
// it. Each point's is worked out once and serves both spans that meet there.
CurvePoint Tangent(const Chord& before, const Chord& after) {
    return before.perKnot * before.way -
           (1 / (before.knot + after.knot)) * (before.way + after.way) + after.perKnot * after.way;
}

// An end without a neighbour gets a mirror image of the other side, so the curve leaves the
// end heading along its chord: the chord beyond the end is the same as the one before it.
Chord ChordBeyond(const InkPoint* given, CurvePoint end, const Chord& inside, bool after) {
    if (!given || ToCurve(*given) == end)
        return inside;
    return after ? ChordBetween(end, ToCurve(*given)) : ChordBetween(ToCurve(*given), end);
}

// How many straight pieces the span of this chord is drawn in.
int PiecesFor(const Chord& chord, double maxPiece) {
    return chord.length > maxPiece && maxPiece > 0
               ? static_cast<int>(std::min(std::ceil(chord.length / maxPiece), 256.0))
               : 1;
}

// Appends the span along chord from p1, without p1, in pieces: the cubic in u = 0..1 with the
// tangents t1 and t2 at its ends over knots spaced by the square roots of the chords' lengths.
// The same curve Barry and Goldman's pyramid of interpolations gives, at a few
// multiplications a point.
void AppendSpan(CurvePoint p1, const Chord& chord, CurvePoint t1, CurvePoint t2, int pieces,
                std::vector<CurvePoint>& out) {
    const CurvePoint m1 = chord.knot * t1;
    const CurvePoint m2 = chord.knot * t2;
    const CurvePoint c2 = 3 * chord.way - 2 * m1 - m2;
    const CurvePoint c3 = -2 * chord.way + m1 + m2;
    for (int i = 1; i < pieces; ++i) {
        const double u = static_cast<double>(i) / pieces;
        out.push_back(p1 + u * (m1 + u * (c2 + u * c3)));
    }
    out.push_back(p1 + chord.way);
}

// Appends the curve through a run of distinct points, without its first point. A chord no
// longer than a piece is drawn straight, and a bend is worked out only where a span needs it.
void AppendRun(std::span<const InkPoint> run, double maxPiece, std::vector<CurvePoint>& out) {
    Chord chord = ChordBetween(ToCurve(run[0]), ToCurve(run[1]));
    Chord before = chord; // mirrored at the run's start
    // The tangent at the span's start, when the span before worked it out.
    std::optional<CurvePoint> start;
    for (std::size_t i = 1; i < run.size(); ++i) {
        const Chord next =
            i + 1 < run.size() ? ChordBetween(ToCurve(run[i]), ToCurve(run[i + 1])) : chord;
        const int pieces = PiecesFor(chord, maxPiece);
        if (pieces == 1) {
            out.push_back(ToCurve(run[i]));
            start.reset();
        } else {
            const CurvePoint end = Tangent(chord, next);
            AppendSpan(ToCurve(run[i - 1]), chord, start ? *start : Tangent(before, chord), end,
                       pieces, out);
            start = end;
        }
        before = chord;
        chord = next;
    }
}

} // namespace

void AppendCurvePiece(const InkPoint* before, InkPoint a, InkPoint b, const InkPoint* after,
                      double maxPiece, std::vector<CurvePoint>& out) {
    const CurvePoint p1 = ToCurve(a);
    const CurvePoint p2 = ToCurve(b);
    const Chord chord = ChordBetween(p1, p2);
    const int pieces = PiecesFor(chord, maxPiece);
    if (pieces == 1) {
        out.push_back(p2);
        return;
    }
    const CurvePoint start = Tangent(ChordBeyond(before, p1, chord, false), chord);
    const CurvePoint end = Tangent(chord, ChordBeyond(after, p2, chord, true));
    AppendSpan(p1, chord, start, end, pieces, out);
}

// A repeated point (old notes may hold them) adds nothing to the line; the curve bends on
// each side of it as at a stroke's end.
void CurveThrough(std::span<const InkPoint> points, double maxPiece, std::vector<CurvePoint>& out) {
    out.clear();
    if (points.empty())
        return;
    out.push_back(ToCurve(points[0]));
    std::size_t first = 0;
    for (std::size_t i = 1; i <= points.size(); ++i) {
        if (i < points.size() && !(points[i] == points[i - 1]))
            continue;
        if (i - first >= 2)
            AppendRun(points.subspan(first, i - first), maxPiece, out);
        first = i;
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
