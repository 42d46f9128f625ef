#include "ink/ink_renderer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <experimental/simd>
#include <type_traits>

namespace {

namespace stdx = std::experimental;

// Neighbouring pixels of a row, worked out together in one vector operation.
using Lanes = stdx::native_simd<float>;
// Pixels (0x00RRGGBB) and whole numbers, as many as there are lanes.
using LaneInts = stdx::rebind_simd_t<std::int32_t, Lanes>;
constexpr int LaneCount = static_cast<int>(Lanes::size());
static_assert(LaneCount % 4 == 0, "blending goes four pixels at a time");

// A round-capped segment as coverage: a pixel whose centre lies at distance d from the
// segment is covered by outer - d of its area (the exact share where the edge runs along a
// pixel row or column, a close estimate elsewhere), clamped to 0..1.
struct Capsule {
    float ax, ay, dx, dy; // start point, and the way to the end point
    float length2;
    float outer; // half the pen's width plus half a pixel: no coverage from here on
    float outer2;
    float peak;    // the coverage of a fully covered pixel, 0..255
    float inverse; // 1 / length2, or 0 for a dot
};

Capsule MakeCapsule(PixelPoint a, PixelPoint b, const PixelPen& pen) {
    const float width = std::max(pen.width, 1.0f);
    Capsule c{};
    c.ax = a.x;
    c.ay = a.y;
    c.dx = b.x - a.x;
    c.dy = b.y - a.y;
    c.length2 = c.dx * c.dx + c.dy * c.dy;
    c.outer = width / 2 + 0.5f;
    c.outer2 = c.outer * c.outer;
    c.peak = 255.0f * std::min(pen.width, 1.0f);
    c.inverse = c.length2 > 0 ? 1.0f / c.length2 : 0.0f;
    return c;
}

// The first pixel at or after v, and the last at or before it, as ceil and floor give them
// without a library call; coordinates far outside any canvas are held at +-1e9.
int FirstPixelFrom(float v) {
    v = v > -1e9f ? std::min(v, 1e9f) : -1e9f;
    const int i = static_cast<int>(v);
    return i + (static_cast<float>(i) < v);
}

int LastPixelTo(float v) {
    v = v > -1e9f ? std::min(v, 1e9f) : -1e9f;
    const int i = static_cast<int>(v);
    return i - (static_cast<float>(i) > v);
}

// The pixels the capsules of LaneCount segments of the polyline may touch, from segment first
// (from points[first] to points[first + 1]; a lone point is a dot) on, clipped, into boxes;
// empty where a capsule lies outside clip or there is no such segment. All at once, as the
// square roots, divisions and roundings cost more than the rest of a short segment's work.
// Each segment after the first leaves out its start disc: that is the previous segment's
// end disc. A segment followed by another draws only the half of its end disc behind that
// one: the other half lies within the next segment's band or end disc, which gives it a
// distance as small or smaller.
void CapsuleBoxes(std::span<const PixelPoint> points, std::size_t first, float outer,
                  const PixelRect& clip, PixelRect* boxes) {
    using Mask = Lanes::mask_type;
    const std::size_t last = points.size() - 1;
    auto coordinate = [&](std::size_t offset, float PixelPoint::*axis) {
        return Lanes([&](auto k) { return points[std::min(first + k + offset, last)].*axis; });
    };
    const Lanes ax = coordinate(0, &PixelPoint::x), ay = coordinate(0, &PixelPoint::y);
    const Lanes bx = coordinate(1, &PixelPoint::x), by = coordinate(1, &PixelPoint::y);
    const Lanes dx = bx - ax, dy = by - ay;
    const Lanes length = stdx::sqrt(dx * dx + dy * dy);
    const Mask segment = length > 0.0f;
    const Lanes index([&](auto k) { return static_cast<float>(first + k); });
    // Without its start disc, a capsule reaches past the start point only by the band's
    // corners, across the segment.
    Lanes bandX = outer, bandY = outer;
    stdx::where(segment, bandX) = outer * stdx::abs(dy) / length;
    stdx::where(segment, bandY) = outer * stdx::abs(dx) / length;
    Lanes startX = outer, startY = outer;
    stdx::where(segment && index > 0.0f, startX) = bandX;
    stdx::where(segment && index > 0.0f, startY) = bandY;
    // Past the end point: the band's corners, and the half disc behind the next segment,
    // which reaches a whole radius on the sides it faces and to the ends of its diameter on
    // the others. A thousandth of a pixel more keeps rounding from leaving out a pixel on
    // the border between the two segments.
    const Lanes nextX = coordinate(2, &PixelPoint::x) - bx;
    const Lanes nextY = coordinate(2, &PixelPoint::y) - by;
    const Lanes nextLength = stdx::sqrt(nextX * nextX + nextY * nextY);
    const Mask openEnd = segment && nextLength > 0.0f && index + 2 <= static_cast<float>(last);
    const Lanes sideX = outer * stdx::abs(nextY) / nextLength;
    const Lanes sideY = outer * stdx::abs(nextX) / nextLength;
    auto end = [&](const Lanes& band, Mask faces, const Lanes& side) {
        Lanes reach = outer;
        Lanes half = side;
        stdx::where(faces, half) = outer;
        stdx::where(openEnd, reach) = stdx::max(band, half) + 1e-3f;
        return reach;
    };
    const Lanes left = stdx::min(ax - startX, bx - end(bandX, nextX > 0.0f, sideX));
    const Lanes right = stdx::max(ax + startX, bx + end(bandX, nextX < 0.0f, sideX));
    const Lanes top = stdx::min(ay - startY, by - end(bandY, nextY > 0.0f, sideY));
    const Lanes bottom = stdx::max(ay + startY, by + end(bandY, nextY < 0.0f, sideY));
    // The first pixel at or after an edge and the last at or before it, held inside the clip
    // (a NaN goes to its edge) so that a truncation and a comparison round them.
    auto pixels = [](const Lanes& edge, int low, int high, bool after) {
        const Lanes v = stdx::min(Lanes(static_cast<float>(high)),
                                  stdx::max(Lanes(static_cast<float>(low)), edge));
        Lanes whole = stdx::static_simd_cast<Lanes>(stdx::static_simd_cast<LaneInts>(v));
        if (after)
            stdx::where(whole < v, whole) += 1.0f;
        else
            stdx::where(whole > v, whole) -= 1.0f;
        return stdx::static_simd_cast<LaneInts>(whole);
    };
    const LaneInts lefts = pixels(left, clip.left, clip.right, true);
    const LaneInts tops = pixels(top, clip.top, clip.bottom, true);
    const LaneInts rights = pixels(right, clip.left - 1, clip.right - 1, false) + 1;
    const LaneInts bottoms = pixels(bottom, clip.top - 1, clip.bottom - 1, false) + 1;
    for (int k = 0; k < LaneCount; ++k) {
        const PixelRect box{lefts[k], tops[k], rights[k], bottoms[k]};
        boxes[k] = first + std::size_t(k) < std::max<std::size_t>(last, 1) && !box.Empty()
                       ? box
                       : PixelRect{};
    }
}

// Where the row at height y crosses the capsule: the union of its two end discs and the band
// between them. The capsule is convex, so that union is one interval, [lo, hi].
bool RowInterval(const Capsule& c, float y, float& lo, float& hi) {
    lo = INFINITY;
    hi = -INFINITY;
    const float ry = y - c.ay;
    auto disc = [&](float cx, float cy) {
        const float h2 = c.outer2 - cy * cy;
        if (h2 > 0) {
            const float h = std::sqrt(h2);
            lo = std::min(lo, cx - h);
            hi = std::max(hi, cx + h);
        }
    };
    disc(c.ax, ry);
    disc(c.ax + c.dx, ry - c.dy);
    if (c.length2 > 0) {
        // Across the segment: |(x - ax) dy - ry dx| <= outer * length.
        // Along it: 0 <= (x - ax) dx + ry dy <= length2.
        float bandLo = -INFINITY;
        float bandHi = INFINITY;
        auto within = [&](float x1, float x2) {
            bandLo = std::max(bandLo, std::min(x1, x2));
            bandHi = std::min(bandHi, std::max(x1, x2));
        };
        const float reach = c.outer * std::sqrt(c.length2);
        bool inBand = true;
        if (c.dy != 0)
            within(c.ax + (ry * c.dx - reach) / c.dy, c.ax + (ry * c.dx + reach) / c.dy);
        else
            inBand = std::abs(ry) < c.outer;
        if (c.dx != 0)
            within(c.ax - ry * c.dy / c.dx, c.ax + (c.length2 - ry * c.dy) / c.dx);
        else
            inBand = inBand && ry * c.dy >= 0 && ry * c.dy <= c.length2;
        if (inBand && bandLo <= bandHi) {
            lo = std::min(lo, bandLo);
            hi = std::max(hi, bandHi);
        }
    }
    return lo <= hi;
}

// The squared distance from the centres of one row's pixels to a capsule's segment: of the
// pixel at column x, or of the LaneCount pixels at columns x. Holds copies, not references, so
// that the compiler keeps them in registers over the row.
struct RowDistance {
    float ax, dx, dy;
    float ry;      // the row's height relative to the segment's start
    float inverse; // 1 / length2, or 0 for a dot

    template <typename Column> Column operator()(const Column& x) const {
        const Column rx = x - ax;
        Column t = (rx * dx + ry * dy) * inverse;
        if constexpr (std::is_same_v<Column, float>)
            t = std::min(std::max(t, 0.0f), 1.0f);
        else
            t = stdx::min(stdx::max(t, Column(0.0f)), Column(1.0f));
        const Column ex = rx - t * dx;
        const Column ey = ry - t * dy;
        return ex * ex + ey * ey;
    }
};

// The coverage, 0..255, of a pixel whose centre lies at squared distance d2 from the stroke,
// or of LaneCount pixels at once. It only grows as d2 shrinks, so the nearest segment gives a
// pixel its coverage.
struct Coverage {
    float outer, peak;

    unsigned operator()(float d2) const {
        const float share = std::min(std::max(outer - std::sqrt(d2), 0.0f), 1.0f);
        return static_cast<unsigned>(static_cast<int>(share * peak + 0.5f));
    }

    LaneInts operator()(const Lanes& d2) const {
        const Lanes share = stdx::min(stdx::max(outer - stdx::sqrt(d2), Lanes(0.0f)), Lanes(1.0f));
        return stdx::static_simd_cast<LaneInts>(share * peak + 0.5f);
    }
};

// Finding where a row crosses the capsule costs more than looking at a few pixels too many,
// so a segment much shorter than the pen is simply scanned over its whole box.
bool MeasuresRows(const Capsule& c) {
    return c.length2 > 4 * c.outer2;
}

// Calls row(y, left, right, distance) for every row of the capsule's box that the capsule
// crosses, with the pixels [left, right) it may cover there and a RowDistance for them.
template <typename Row> void ForEachRow(const Capsule& c, const PixelRect& box, Row&& row) {
    const bool measureRows = MeasuresRows(c);
    for (int y = box.top; y < box.bottom; ++y) {
        int left = box.left;
        int right = box.right;
        if (measureRows) {
            float lo, hi;
            if (!RowInterval(c, static_cast<float>(y), lo, hi))
                continue;
            left = std::max(left, FirstPixelFrom(lo));
            right = std::min(right, LastPixelTo(hi) + 1);
        }
        if (left < right)
            row(y, left, right,
                RowDistance{c.ax, c.dx, c.dy, static_cast<float>(y) - c.ay, c.inverse});
    }
}

// dst * (255 - a) / 255 + src * a / 255 per channel, rounded, red and blue in one go.
std::uint32_t Mix(std::uint32_t dst, std::uint32_t src, unsigned a) {
    const unsigned keep = 255 - a;
    std::uint32_t rb = (dst & 0xFF00FFu) * keep + (src & 0xFF00FFu) * a + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    std::uint32_t g = (dst & 0xFF00u) * keep + (src & 0xFF00u) * a + 0x8000u;
    g = ((g + ((g >> 8) & 0xFF00u)) >> 8) & 0xFF00u;
    return rb | g;
}

// Four pixels' channels as bytes, two pixels' channels widened to 16 bits, and four whole
// numbers: 16-byte vectors, one register each on x86-64.
using PixelBytes = std::uint8_t __attribute__((vector_size(16)));
using WideChannels = std::uint16_t __attribute__((vector_size(16)));
using FourInts = std::int32_t __attribute__((vector_size(16)));

// A pixel's colour as the 16-bit channels of two pixels, the unused top channel 0.
WideChannels WideColor(std::uint32_t pixel) {
    const auto c = [&](int shift) { return static_cast<std::uint16_t>((pixel >> shift) & 0xFF); };
    return WideChannels{c(0), c(8), c(16), 0, c(0), c(8), c(16), 0};
}

// Mix for four pixels at once, each by its own share (0..255), in 16-bit lanes: each channel's
// dst * (255 - a) + src * a + 128 stays below 2^16, and the rounding is Mix's, so the result
// is too, the unused top byte cleared as Mix clears it.
void MixFour(std::uint32_t* pixels, const WideChannels& ink, FourInts a) {
    PixelBytes had;
    std::memcpy(&had, pixels, sizeof had);
    const FourInts both = a | (a << 16); // each share in both halves of its pixel's lane
    auto mix = [&](WideChannels dst, WideChannels share) {
        const WideChannels r = dst * (255 - share) + ink * share + 128;
        return (r + (r >> 8)) >> 8;
    };
    const PixelBytes zero{};
    const auto low = reinterpret_cast<WideChannels>(
        __builtin_shufflevector(had, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
    const auto high = reinterpret_cast<WideChannels>(__builtin_shufflevector(
        had, zero, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
    const auto lowShare =
        reinterpret_cast<WideChannels>(__builtin_shufflevector(both, both, 0, 0, 1, 1));
    const auto highShare =
        reinterpret_cast<WideChannels>(__builtin_shufflevector(both, both, 2, 2, 3, 3));
    const PixelBytes withoutTop{255, 255, 255, 0, 255, 255, 255, 0,
                                255, 255, 255, 0, 255, 255, 255, 0};
    const auto both16 = __builtin_shufflevector(mix(low, lowShare), mix(high, highShare), 0, 1, 2,
                                                3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const PixelBytes mixed = __builtin_convertvector(both16, PixelBytes) & withoutTop;
    std::memcpy(pixels, &mixed, sizeof mixed);
}

// A COLORREF (0x00BBGGRR) as a pixel (0x00RRGGBB).
std::uint32_t PixelColor(std::uint32_t colorref) {
    return ((colorref & 0xFFu) << 16) | (colorref & 0xFF00u) | ((colorref >> 16) & 0xFFu);
}

} // namespace

PixelRect PixelRect::Intersected(const PixelRect& r) const {
    const PixelRect i{std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
                      std::min(bottom, r.bottom)};
    return i.Empty() ? PixelRect{} : i;
}

void InkRenderer::DrawStroke(PixelCanvas& canvas, const PixelRect& clip,
                             std::span<const PixelPoint> points, const PixelPen& pen) {
    if (points.empty())
        return;
    // The distances live in a scratch tile over the pixels the stroke may reach: its points'
    // bounds widened by the pen, inside the clip. Each tile row has room for blocks of lanes
    // that start inside the tile and run past its right edge.
    PixelPoint low = points[0], high = points[0];
    for (const PixelPoint& p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    const float reach = MakeCapsule({}, {}, pen).outer;
    const PixelRect area = clip.Intersected(canvas.Bounds());
    tile = PixelRect{FirstPixelFrom(low.x - reach), FirstPixelFrom(low.y - reach),
                     LastPixelTo(high.x + reach) + 1, LastPixelTo(high.y + reach) + 1}
               .Intersected(area);
    if (tile.Empty())
        return;
    tileStride = tile.right - tile.left + 2 * LaneCount;
    const auto rowCount = std::size_t(tile.bottom - tile.top);
    const std::size_t size = std::size_t(tileStride) * rowCount;
    if (distances.size() < size)
        distances.resize(size, INFINITY);
    if (touchedLeft.size() < rowCount) {
        touchedLeft.resize(rowCount, INT_MAX);
        touchedRight.resize(rowCount, INT_MIN);
    }
    // Each pixel keeps its distance to the nearest segment; coverage is worked out from that
    // once, so overlaps are not inked twice and a pixel under many segments costs one root.
    // Distances go LaneCount pixels at a time, so the last block of a row may reach past the
    // capsule's box, even out of the clip: those pixels get their true distance, and Blend
    // inks only inside the clip.
    const Lanes columns([](auto k) { return static_cast<float>(k); });
    auto addSpan = [this](int y, int left, int right) {
        int& spanLeft = touchedLeft[std::size_t(y - tile.top)];
        int& spanRight = touchedRight[std::size_t(y - tile.top)];
        spanLeft = std::min(spanLeft, left);
        spanRight = std::max(spanRight, right);
    };
    auto add = [&](int y, int left, int right, const RowDistance distance) {
        float* nearest = Nearest(left, y);
        int x = left;
        do {
            const Lanes had(nearest, stdx::element_aligned);
            const Lanes now = distance(columns + static_cast<float>(x));
            stdx::min(had, now).copy_to(nearest, stdx::element_aligned);
            x += LaneCount;
            nearest += LaneCount;
        } while (x < right);
        addSpan(y, left, x);
    };
    // A short capsule's whole box goes a block of columns at a time, down the rows, so that
    // what the block's pixels share is worked out once.
    auto addBox = [&](const Capsule& c, const PixelRect& box) {
        int x = box.left;
        do {
            const Lanes column = columns + static_cast<float>(x);
            float* nearest = Nearest(x, box.top);
            for (int y = box.top; y < box.bottom; ++y, nearest += tileStride) {
                const RowDistance distance{c.ax, c.dx, c.dy, static_cast<float>(y) - c.ay,
                                           c.inverse};
                const Lanes had(nearest, stdx::element_aligned);
                stdx::min(had, distance(column)).copy_to(nearest, stdx::element_aligned);
            }
            x += LaneCount;
        } while (x < box.right);
        for (int y = box.top; y < box.bottom; ++y)
            addSpan(y, box.left, x);
    };
    // The clip, narrowed to the rows the stroke touches.
    PixelRect rows{area.left, INT_MAX, area.right, INT_MIN};
    const std::size_t segments = std::max<std::size_t>(points.size() - 1, 1);
    PixelRect boxes[LaneCount];
    for (std::size_t i = 0; i < segments; ++i) {
        if (i % LaneCount == 0)
            CapsuleBoxes(points, i, reach, tile, boxes);
        const PixelRect& box = boxes[i % LaneCount];
        if (box.Empty())
            continue;
        const Capsule c = MakeCapsule(points[i], points[std::min(i + 1, points.size() - 1)], pen);
        if (MeasuresRows(c))
            ForEachRow(c, box, add);
        else
            addBox(c, box);
        rows.top = std::min(rows.top, box.top);
        rows.bottom = std::max(rows.bottom, box.bottom);
    }
    Blend(canvas, rows, pen);
}

float* InkRenderer::Nearest(int x, int y) {
    return distances.data() + std::size_t(y - tile.top) * std::size_t(tileStride) +
           std::size_t(x - tile.left);
}

// Lays the stroke onto the canvas in its colour, each pixel inside area by the coverage its
// distance gives, and forgets the distances.
void InkRenderer::Blend(PixelCanvas& canvas, const PixelRect& area, const PixelPen& pen) {
    const Capsule dot = MakeCapsule({}, {}, pen);
    const Coverage coverage{dot.outer, dot.peak};
    const std::uint32_t color = PixelColor(pen.color);
    const WideChannels ink = WideColor(color);
    for (int y = area.top; y < area.bottom; ++y) {
        int& left = touchedLeft[std::size_t(y - tile.top)];
        int& right = touchedRight[std::size_t(y - tile.top)];
        if (left >= right)
            continue;
        float* nearest = Nearest(left, y);
        std::uint32_t* pixel = &canvas.At(left, y);
        // LaneCount pixels at a time, each mixed whatever its coverage: mixing by 0 keeps a pixel
        // as it is, and by 255 gives the colour. Past the span the distances are infinite,
        // so whole blocks may run over its end up to the clip's edge.
        const int blocks = (right - left + LaneCount - 1) / LaneCount * LaneCount;
        const int inked = std::min(right, area.right) - left;
        const int whole = left + blocks <= area.right ? blocks : inked;
        int i = 0;
        for (; i + LaneCount <= whole; i += LaneCount) {
            const Lanes d2(nearest + i, stdx::element_aligned);
            Lanes(INFINITY).copy_to(nearest + i, stdx::element_aligned);
            if (stdx::none_of(d2 < dot.outer2))
                continue; // a gap between the places where the stroke crosses the row
            // The shares stay in registers on their way to the integer lanes.
            const auto shares = std::bit_cast<std::array<FourInts, LaneCount / 4>>(coverage(d2));
            for (int k = 0; k < LaneCount; k += 4)
                MixFour(pixel + i + k, ink, shares[std::size_t(k / 4)]);
        }
        for (; i < inked; ++i) {
            pixel[i] = Mix(pixel[i], color, coverage(nearest[i]));
            nearest[i] = INFINITY;
        }
        std::fill(nearest + i, nearest + std::max(i, right - left), INFINITY);
        left = INT_MAX;
        right = INT_MIN;
    }
}

void InkTrail::Start(int width, int height) {
    canvasWidth = std::max(0, width);
    canvasHeight = std::max(0, height);
    covered.assign(std::size_t(canvasWidth) * std::size_t(canvasHeight), 0);
}

void InkTrail::Extend(PixelCanvas& canvas, const PixelRect& clip, PixelPoint a, PixelPoint b,
                      const PixelPen& pen) {
    if (canvas.width != canvasWidth || canvas.height != canvasHeight)
        Start(canvas.width, canvas.height);
    const std::uint32_t color = PixelColor(pen.color);
    // A pixel already covered o and now covered n: the pixel holds background * (1 - o) +
    // colour * o, so mixing in the colour by (n - o) / (1 - o) gives what drawing the whole
    // stroke at once gives.
    const PixelRect area = clip.Intersected(canvas.Bounds());
    const Capsule capsule = MakeCapsule(a, b, pen);
    const Coverage coverage{capsule.outer, capsule.peak};
    const PixelPoint ends[] = {a, b};
    PixelRect boxes[LaneCount];
    CapsuleBoxes(ends, 0, capsule.outer, area, boxes);
    if (boxes[0].Empty())
        return;
    ForEachRow(capsule, boxes[0], [&](int y, int left, int right, const RowDistance distance) {
        std::uint8_t* had = covered.data() + std::size_t(y) * std::size_t(canvasWidth);
        for (int x = left; x < right; ++x) {
            const unsigned now = coverage(distance(static_cast<float>(x)));
            if (now <= had[x])
                continue;
            const unsigned rest = 255u - had[x];
            const unsigned step = ((now - had[x]) * 255u + rest / 2) / rest;
            canvas.At(x, y) = Mix(canvas.At(x, y), color, step);
            had[x] = static_cast<std::uint8_t>(now);
        }
    });
}

void InkTrail::Forget(const PixelRect& r) {
    const PixelRect area = r.Intersected({0, 0, canvasWidth, canvasHeight});
    for (int y = area.top; y < area.bottom; ++y) {
        auto row = covered.begin() + std::ptrdiff_t(y) * canvasWidth;
        std::fill(row + area.left, row + area.right, std::uint8_t{0});
    }
}

void InkTrail::Shift(int dx, int dy) {
    if (dx == 0 && dy == 0)
        return;
    std::vector<std::uint8_t> moved(covered.size(), 0);
    for (int y = 0; y < canvasHeight; ++y) {
        const int from = y - dy;
        if (from < 0 || from >= canvasHeight)
            continue;
        for (int x = std::max(0, dx); x < std::min(canvasWidth, canvasWidth + dx); ++x) {
            moved[std::size_t(y) * std::size_t(canvasWidth) + std::size_t(x)] =
                covered[std::size_t(from) * std::size_t(canvasWidth) + std::size_t(x - dx)];
        }
    }
    covered = std::move(moved);
}
