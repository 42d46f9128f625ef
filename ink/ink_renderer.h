#pragma once
// Anti-aliased ink drawn straight into a 32-bit pixel buffer: a stroke is the set of points
// within half the pen's width of its polyline, so caps and joins are round. Each pixel takes
// the share of it the stroke covers, and a stroke that passes over a pixel more than once
// (the joint of two segments, a loop, a retraced line) inks it only once.
#include <cstdint>
#include <span>
#include <vector>

// Half-open rectangle of pixels: left <= x < right, top <= y < bottom.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Empty() const { return right <= left || bottom <= top; }
    PixelRect Intersected(const PixelRect& r) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A point in pixel coordinates: pixel (i, j) has its centre at (i, j), so a one-pixel line
// through whole coordinates covers whole pixels.
struct PixelPoint {
    float x = 0;
    float y = 0;
};

// Rows of 0x00RRGGBB pixels, top row first, as a top-down 32-bit device-independent bitmap
// holds them. The buffer belongs to the caller.
struct PixelCanvas {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;

    PixelRect Bounds() const { return {0, 0, width, height}; }
    std::uint32_t& At(int x, int y) {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

// What a pen leaves: its diameter in pixels and its colour as a COLORREF (0x00BBGGRR).
// A pen thinner than a pixel is drawn one pixel wide and correspondingly lighter.
struct PixelPen {
    float width = 1;
    std::uint32_t color = 0;
};

// Draws whole strokes. Keeps its scratch memory between strokes, so one renderer drawn with
// many times allocates only when a stroke reaches further than any before.
class InkRenderer {
public:
    // Draws the polyline through points (one point: a dot) with pen; only pixels inside clip
    // change.
    void DrawStroke(PixelCanvas& canvas, const PixelRect& clip, std::span<const PixelPoint> points,
                    const PixelPen& pen);

private:
    void Blend(PixelCanvas& canvas, const PixelRect& area, const PixelPen& pen);
    // Where the distance of pixel (x, y) of the tile is kept.
    float* Nearest(int x, int y);

    // The pixels the stroke being drawn may reach, inside the clip.
    PixelRect tile;
    // Squared distance from each tile pixel's centre to the stroke being drawn, tileStride
    // to a row, infinite outside the spans; rows have room to spare at their ends.
    std::vector<float> distances;
    int tileStride = 0;
    // The pixels of each tile row the stroke has touched, [touchedLeft, touchedRight).
    std::vector<int> touchedLeft;
    std::vector<int> touchedRight;
};

// The stroke being written, drawn a segment at a time as the pen moves. It remembers how much
// of each pixel the stroke already covers, so a new segment adds only what is new and the
// joint with the previous segment is not inked twice.
class InkTrail {
public:
    // Begins a stroke on a canvas of this size: nothing is covered yet.
    void Start(int width, int height);
    // Draws the segment a-b (a == b: a dot); only pixels inside clip change.
    void Extend(PixelCanvas& canvas, const PixelRect& clip, PixelPoint a, PixelPoint b,
                const PixelPen& pen);
    // The pixels of r were painted afresh without the stroke: it covers nothing there.
    void Forget(const PixelRect& r);
    // The canvas moved by (dx, dy) pixels; the coverage moves with it.
    void Shift(int dx, int dy);

private:
    std::vector<std::uint8_t> covered;
    int canvasWidth = 0;
    int canvasHeight = 0;
};
