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

// The way from one point to another, a tangent, a coefficient of a span's cubic: short
// distances, for which single precision is plenty and quicker.
struct Step {
    float x = 0;
    float y = 0;
};

Step operator+(Step a, Step b) {
    return {a.x + b.x, a.y + b.y};
}

Step operator-(Step a, Step b) {
    return {a.x - b.x, a.y - b.y};
}

Step operator*(float k, Step a) {
    return {k * a.x, k * a.y};
}

float Dot(Step a, Step b) {
    return a.x * b.x + a.y * b.y;
}

float Cross(Step a, Step b) {
    return a.x * b.y - a.y * b.x;
}

// p + d, at p's own precision.
CurvePoint operator+(CurvePoint p, Step d) {
    return {p.x + double(d.x), p.y + double(d.y)};
}

// The straight way between two neighbouring points, and the knot spacing it gives the curve:
// the square root of its length.
struct Chord {
    Step way;
    float length2 = 0;
    float knot = 0;
    float perKnot = 0; // 1 / knot
};

Step WayBetween(InkPoint a, InkPoint b) {
    return {static_cast<float>(double(b.x) - a.x), static_cast<float>(double(b.y) - a.y)};
}

Chord ChordBetween(InkPoint a, InkPoint b) {
    const Step way = WayBetween(a, b);
    const float length2 = Dot(way, way);
    const float knot = std::sqrt(std::sqrt(length2));
    return {way, length2, knot, 1 / knot};
}

// The curve's direction at a point, per unit of knot spacing, from the knotted chords before
// and after it. Each point's is worked out once and serves both spans that meet there.
Step Tangent(const Chord& before, const Chord& after) {
    return before.perKnot * before.way -
           (1 / (before.knot + after.knot)) * (before.way + after.way) + after.perKnot * after.way;
}

// An end without a neighbour gets a mirror image of the other side, so the curve leaves the
// end heading along its chord: the chord beyond the end is the same as the one before it.
Chord ChordBeyond(const InkPoint* given, InkPoint end, const Chord& inside, bool after) {
    if (!given || *given == end)
        return inside;
    return after ? ChordBetween(end, *given) : ChordBetween(*given, end);
}

// Rounds up, as std::ceil does for the positive values here, in a form a loop over many
// spans can work out several at a time. This and the helpers below that such a loop calls are
// always inlined: a call left in the loop would keep it one span at a time.
[[gnu::always_inline]] inline float Ceiling(float v) {
    const auto whole = static_cast<float>(static_cast<int>(v));
    return whole < v ? whole + 1 : whole;
}

// A span is drawn in fewer pieces where that keeps it within this share of a piece's length
// of the true curve: too little to see, as a piece is a pixel or two long.
constexpr float StraightEnough = 0.1f;

// The fewest pieces, up to `pieces`, that keep the span within tolerance of the curve. In n
// pieces of equal parameter length the span strays by at most max |p''| / (8 n^2), and
// p'' = 2 c2 + 6 u c3 is largest at an end.
[[gnu::always_inline]] inline float FewerPiecesFor(Step c2, Step c3, float pieces,
                                                   float tolerance) {
    const Step end = 2 * c2 + 6 * c3;
    const float bend = std::sqrt(std::max(4 * Dot(c2, c2), Dot(end, end)));
    return std::max(1.0f, Ceiling(std::min(pieces, std::sqrt(bend / (8 * tolerance)))));
}

// Whether the span, the cubic u m1 + u^2 c2 + u^3 c3 from its start, keeps within tolerance
// of its chord, and so is drawn as that one piece. As a Bezier curve its inner control points
// lie m1 / 3 after the start and m2 / 3 before the end; it keeps within their hull, so with
// both over the chord it never runs past an end. Its distance to the side times the chord's
// length, f(u) = u (A + u (B + u C)), is 0 at both ends, and largest where
// A + 2 B u + 3 C u^2 = 0.
[[gnu::always_inline]] inline bool HugsChord(const Chord& chord, Step m1, Step m2, Step c2, Step c3,
                                             float tolerance) {
    const float a1 = Dot(m1, chord.way), a2 = Dot(m2, chord.way);
    const bool over = (a1 >= 0) & (a2 >= 0) & (a1 <= 3 * chord.length2) & (a2 <= 3 * chord.length2);
    const float a = Cross(m1, chord.way), b = Cross(c2, chord.way), c = Cross(c3, chord.way);
    const float limit = tolerance * chord.knot * chord.knot;
    auto within = [&](float u) {
        return !((u > 0) & (u < 1)) | (std::abs(u * (a + u * (b + u * c))) <= limit);
    };
    // The roots of 3 c u^2 + 2 b u + a, worked out so that neither loses its digits.
    const float q = -(b + std::copysign(std::sqrt(std::max(b * b - 3 * a * c, 0.0f)), b));
    return over & ((c == 0) | within(q / (3 * c))) & ((q == 0) | within(a / q));
}

// A span as a cubic in u = 0..1 from its start: u m1 + u^2 c2 + u^3 c3, from the tangents at
// its ends over knots spaced by the square roots of the chords' lengths. The same curve Barry
// and Goldman's pyramid of interpolations gives, at a few multiplications a point.
struct Span {
    Step m1, m2, c2, c3;

    Span(const Chord& chord, Step t1, Step t2)
        : m1(chord.knot * t1), m2(chord.knot * t2), c2(3 * chord.way - 2 * m1 - m2),
          c3(m1 + m2 - 2 * chord.way) {}

    Step At(float u) const { return u * (m1 + u * (c2 + u * c3)); }
};

// How many straight pieces the span along chord is drawn in: one for a chord no longer than
// a piece or a curve that keeps within tolerance of it, else as few of about maxPiece as keep
// within tolerance. Worked out without a branch, so that a loop over a stroke's spans can do
// several at once.
[[gnu::always_inline]] inline int PiecesFor(const Chord& chord, Step t1, Step t2, float maxPiece) {
    const Span span(chord, t1, t2);
    const float tolerance = StraightEnough * maxPiece;
    const bool isLong = (maxPiece > 0) & (chord.length2 > maxPiece * maxPiece);
    // Most long chords are under two pieces long: whether they take one is all there is to ask.
    const float byLength = Ceiling(std::min(256.0f, chord.knot * chord.knot / maxPiece));
    const float most = chord.length2 > 4 * maxPiece * maxPiece
                           ? FewerPiecesFor(span.c2, span.c3, byLength, tolerance)
                           : 2.0f;
    const bool one = !isLong | HugsChord(chord, span.m1, span.m2, span.c2, span.c3, tolerance);
    return one ? 1 : static_cast<int>(most);
}

// Appends the bend of the span along chord from p1: the points between p1 and the chord's
// end that cut it into that many straight pieces (none for one piece).
void AppendBend(CurvePoint p1, const Chord& chord, Step t1, Step t2, int pieces,
                std::vector<CurvePoint>& out) {
    const Span span(chord, t1, t2);
    for (int i = 1; i < pieces; ++i)
        out.push_back(p1 + span.At(static_cast<float>(i) / static_cast<float>(pieces)));
}

// The chords, tangents and piece counts of a run, a field to an array so that the loops over
// them work on several spans at a time; kept from stroke to stroke, so that drawing a note
// allocates only for its longest stroke.
struct RunWork {
    std::vector<float> wayX, wayY, length2, knot, perKnot; // of each chord
    std::vector<float> tangentX, tangentY;                 // at each point
    std::vector<int> pieces;                               // of each span

    void Resize(std::size_t spans) {
        for (auto* v : {&wayX, &wayY, &length2, &knot, &perKnot})
            v->resize(spans);
        tangentX.resize(spans + 1);
        tangentY.resize(spans + 1);
        pieces.resize(spans);
    }

    Chord ChordAt(std::size_t k) const {
        return {{wayX[k], wayY[k]}, length2[k], knot[k], perKnot[k]};
    }

    Step TangentAt(std::size_t k) const { return {tangentX[k], tangentY[k]}; }

    void SetChord(std::size_t k, const Chord& c) {
        wayX[k] = c.way.x;
        wayY[k] = c.way.y;
        length2[k] = c.length2;
        knot[k] = c.knot;
        perKnot[k] = c.perKnot;
    }

    void SetTangent(std::size_t k, Step t) {
        tangentX[k] = t.x;
        tangentY[k] = t.y;
    }
};

// Appends the curve through a run of distinct points, without its first point.
void AppendRun(std::span<const InkPoint> run, float maxPiece, std::vector<CurvePoint>& out) {
    const std::size_t spans = run.size() - 1;
    // Zoomed out, a stroke's points often lie closer together than a piece: then it is drawn
    // through them straight, and there is no curve to work out.
    bool anyLong = false;
    for (std::size_t k = 0; k < spans; ++k) {
        const Step way = WayBetween(run[k], run[k + 1]);
        anyLong |= Dot(way, way) > maxPiece * maxPiece;
    }
    if (!anyLong) {
        for (std::size_t k = 1; k <= spans; ++k)
            out.push_back(ToCurve(run[k]));
        return;
    }
    thread_local RunWork work;
    work.Resize(spans);
    for (std::size_t k = 0; k < spans; ++k)
        work.SetChord(k, ChordBetween(run[k], run[k + 1]));
    // The chords beyond the run's ends mirror the ones inside.
    work.SetTangent(0, Tangent(work.ChordAt(0), work.ChordAt(0)));
    for (std::size_t k = 1; k < spans; ++k)
        work.SetTangent(k, Tangent(work.ChordAt(k - 1), work.ChordAt(k)));
    work.SetTangent(spans, Tangent(work.ChordAt(spans - 1), work.ChordAt(spans - 1)));
    for (std::size_t k = 0; k < spans; ++k)
        work.pieces[k] =
            PiecesFor(work.ChordAt(k), work.TangentAt(k), work.TangentAt(k + 1), maxPiece);
    for (std::size_t k = 0; k < spans; ++k) {
        if (work.pieces[k] > 1)
            AppendBend(ToCurve(run[k]), work.ChordAt(k), work.TangentAt(k), work.TangentAt(k + 1),
                       work.pieces[k], out);
        out.push_back(ToCurve(run[k + 1])); // the stored point itself, exactly
    }
}

} // namespace

void AppendCurvePiece(const InkPoint* before, InkPoint a, InkPoint b, const InkPoint* after,
                      double maxPiece, std::vector<CurvePoint>& out) {
    const Chord chord = ChordBetween(a, b);
    const Step start = Tangent(ChordBeyond(before, a, chord, false), chord);
    const Step end = Tangent(chord, ChordBeyond(after, b, chord, true));
    const auto piece = static_cast<float>(maxPiece);
    AppendBend(ToCurve(a), chord, start, end, PiecesFor(chord, start, end, piece), out);
    out.push_back(ToCurve(b));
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
            AppendRun(points.subspan(first, i - first), static_cast<float>(maxPiece), out);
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
