#include "ink/ink_renderer.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A round-capped segment as coverage: a pixel whose centre lies at distance d from the
// segment is covered by outer - d of its area (the exact share where the edge runs along a
// pixel row or column, a close estimate elsewhere), clamped to 0..1.
struct Capsule {
    float ax, ay, dx, dy; // start point, and the way to the end point
    float length, length2;
    float outer; // half the pen's width plus half a pixel: no coverage from here on
    float outer2;
    float peak; // the coverage of a fully covered pixel, 0..255
    // Whether the disc around the start point is left out: after the first segment of a
    // polyline it is the previous segment's end disc, already drawn.
    bool openStart;
};

Capsule MakeCapsule(PixelPoint a, PixelPoint b, const PixelPen& pen, bool openStart = false) {
    const float width = std::max(pen.width, 1.0f);
    Capsule c{};
    c.ax = a.x;
    c.ay = a.y;
    c.dx = b.x - a.x;
    c.dy = b.y - a.y;
    c.length2 = c.dx * c.dx + c.dy * c.dy;
    c.length = std::sqrt(c.length2);
    c.outer = width / 2 + 0.5f;
    c.outer2 = c.outer * c.outer;
    c.peak = 255.0f * std::min(pen.width, 1.0f);
    c.openStart = openStart && c.length2 > 0;
    return c;
}

// The pixels the capsule may touch, clipped; empty when it lies outside clip.
PixelRect CapsuleBox(const Capsule& c, const PixelRect& clip) {
    const float bx = c.ax + c.dx;
    const float by = c.ay + c.dy;
    // Without its start disc, the capsule reaches past the start point only by the band's
    // corners, across the segment.
    const float startX = c.openStart ? c.outer * std::abs(c.dy) / c.length : c.outer;
    const float startY = c.openStart ? c.outer * std::abs(c.dx) / c.length : c.outer;
    auto low = [](float v) { return static_cast<int>(std::max(std::ceil(v), -1e9f)); };
    auto high = [](float v) { return static_cast<int>(std::min(std::floor(v), 1e9f)) + 1; };
    const PixelRect box{
        low(std::min(c.ax - startX, bx - c.outer)), low(std::min(c.ay - startY, by - c.outer)),
        high(std::max(c.ax + startX, bx + c.outer)), high(std::max(c.ay + startY, by + c.outer))};
    return box.Intersected(clip);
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
        const float reach = c.outer * c.length;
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

// The coverage, 0..255, of the pixels of one row of a capsule. Holds copies, not references,
// so that the compiler keeps them in registers while the row's coverage is written.
struct RowCoverage {
    float ax, dx, dy;
    float ry;      // the row's height relative to the segment's start
    float inverse; // 1 / length2, or 0 for a dot
    float outer, peak;

    // Without branches, so that a row's pixels are worked out several at a time.
    int operator()(int x) const {
        const float rx = static_cast<float>(x) - ax;
        const float t = std::min(std::max((rx * dx + ry * dy) * inverse, 0.0f), 1.0f);
        const float ex = rx - t * dx;
        const float ey = ry - t * dy;
        const float share = std::min(std::max(outer - std::sqrt(ex * ex + ey * ey), 0.0f), 1.0f);
        return static_cast<int>(share * peak + 0.5f);
    }
};

// Calls row(y, left, right, coverage) for every row inside clip that the capsule crosses,
// with the pixels [left, right) it may cover there and a RowCoverage for them.
template <typename Row> void ForEachRow(const Capsule& c, const PixelRect& clip, Row&& row) {
    const PixelRect box = CapsuleBox(c, clip);
    if (box.Empty())
        return;
    const float inverse = c.length2 > 0 ? 1.0f / c.length2 : 0.0f;
    // Finding where a row crosses the capsule costs more than looking at a few pixels too
    // many, so a segment much shorter than the pen is simply scanned over its whole box.
    const bool measureRows = c.length > 2 * c.outer;
    for (int y = box.top; y < box.bottom; ++y) {
        int left = box.left;
        int right = box.right;
        if (measureRows) {
            float lo, hi;
            if (!RowInterval(c, static_cast<float>(y), lo, hi))
                continue;
            left = std::max(left, static_cast<int>(std::max(std::ceil(lo), -1e9f)));
            right = std::min(right, static_cast<int>(std::min(std::floor(hi), 1e9f)) + 1);
        }
        if (left < right)
            row(y, left, right,
                RowCoverage{c.ax, c.dx, c.dy, static_cast<float>(y) - c.ay, inverse, c.outer,
                            c.peak});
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
    const PixelRect area = clip.Intersected(canvas.Bounds());
    if (points.empty() || area.Empty())
        return;
    const std::size_t size = std::size_t(canvas.width) * std::size_t(canvas.height);
    if (mask_.size() != size || maskWidth_ != canvas.width) {
        mask_.assign(size, 0);
        maskWidth_ = canvas.width;
        spanLeft_.assign(std::size_t(canvas.height), INT_MAX);
        spanRight_.assign(std::size_t(canvas.height), INT_MIN);
    }
    int firstRow = INT_MAX;
    int lastRow = INT_MIN;
    // Coverage is the greatest any segment gives a pixel, so overlaps are not inked twice.
    auto add = [&](int y, int left, int right, const RowCoverage coverage) {
        std::uint8_t* m = mask_.data() + std::size_t(y) * std::size_t(maskWidth_);
        for (int x = left; x < right; ++x)
            m[x] = static_cast<std::uint8_t>(std::max<int>(m[x], coverage(x)));
        int& spanLeft = spanLeft_[std::size_t(y)];
        int& spanRight = spanRight_[std::size_t(y)];
        spanLeft = std::min(spanLeft, left);
        spanRight = std::max(spanRight, right);
        firstRow = std::min(firstRow, y);
        lastRow = std::max(lastRow, y);
    };
    if (points.size() == 1)
        ForEachRow(MakeCapsule(points[0], points[0], pen), area, add);
    for (std::size_t i = 1; i < points.size(); ++i)
        ForEachRow(MakeCapsule(points[i - 1], points[i], pen, i > 1), area, add);
    firstRow_ = firstRow;
    lastRow_ = lastRow;
    Blend(canvas, PixelColor(pen.color));
}

// Lays the mask's coverage onto the canvas in the stroke's colour and clears the mask.
void InkRenderer::Blend(PixelCanvas& canvas, std::uint32_t color) {
    for (int y = firstRow_; y <= lastRow_; ++y) {
        const std::size_t row = std::size_t(y);
        std::uint8_t* m = mask_.data() + row * std::size_t(maskWidth_);
        std::uint32_t* pixel = &canvas.At(0, y);
        for (int x = spanLeft_[row]; x < spanRight_[row]; ++x) {
            if (m[x] == 255)
                pixel[x] = color;
            else if (m[x] != 0)
                pixel[x] = Mix(pixel[x], color, m[x]);
            m[x] = 0;
        }
        spanLeft_[row] = INT_MAX;
        spanRight_[row] = INT_MIN;
    }
}

void InkTrail::Start(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    coverage_.assign(std::size_t(width_) * std::size_t(height_), 0);
}

void InkTrail::Extend(PixelCanvas& canvas, const PixelRect& clip, PixelPoint a, PixelPoint b,
                      const PixelPen& pen) {
    if (canvas.width != width_ || canvas.height != height_)
        Start(canvas.width, canvas.height);
    const std::uint32_t color = PixelColor(pen.color);
    // A pixel already covered o and now covered n: the pixel holds background * (1 - o) +
    // colour * o, so mixing in the colour by (n - o) / (1 - o) gives what drawing the whole
    // stroke at once gives.
    const PixelRect area = clip.Intersected(canvas.Bounds());
    ForEachRow(MakeCapsule(a, b, pen), area,
               [&](int y, int left, int right, const RowCoverage coverage) {
                   std::uint8_t* had = coverage_.data() + std::size_t(y) * std::size_t(width_);
                   for (int x = left; x < right; ++x) {
                       const auto now = static_cast<unsigned>(coverage(x));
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
    const PixelRect area = r.Intersected({0, 0, width_, height_});
    for (int y = area.top; y < area.bottom; ++y) {
        auto row = coverage_.begin() + std::ptrdiff_t(y) * width_;
        std::fill(row + area.left, row + area.right, std::uint8_t{0});
    }
}

void InkTrail::Shift(int dx, int dy) {
    if (dx == 0 && dy == 0)
        return;
    std::vector<std::uint8_t> moved(coverage_.size(), 0);
    for (int y = 0; y < height_; ++y) {
        const int from = y - dy;
        if (from < 0 || from >= height_)
            continue;
        for (int x = std::max(0, dx); x < std::min(width_, width_ + dx); ++x) {
            moved[std::size_t(y) * std::size_t(width_) + std::size_t(x)] =
                coverage_[std::size_t(from) * std::size_t(width_) + std::size_t(x - dx)];
        }
    }
    coverage_ = std::move(moved);
}
