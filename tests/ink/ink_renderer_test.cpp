// The ink renderer, pixel by pixel: exact coverage of small strokes, a whole stroke inked once
// where it crosses itself, the stroke being written drawn a segment at a time, and a recorded
// line of handwriting against its stored picture.
#include "ink/ink_renderer.h"
#include "ink/recognizer/stroke_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t Black = 0x000000;
constexpr std::uint32_t White = 0xFFFFFF;

// A canvas that owns its pixels.
struct Picture {
    std::vector<std::uint32_t> pixels;
    PixelCanvas canvas;

    Picture(int width, int height, std::uint32_t fill)
        : pixels(std::size_t(width) * std::size_t(height), fill), canvas{pixels.data(), width,
                                                                         height} {}

    // White ink on black: the blue channel is the coverage.
    unsigned Coverage(int x, int y) { return canvas.At(x, y) & 0xFF; }
};

void Draw(Picture& picture, std::vector<PixelPoint> points, float width,
          std::uint32_t color = White) {
    InkRenderer renderer;
    renderer.DrawStroke(picture.canvas, picture.canvas.Bounds(), points, {width, color});
}

struct CoverageCase {
    const char* what;
    std::vector<PixelPoint> stroke;
    float width;
    std::vector<std::vector<unsigned>> rows; // of the 9 x 9 picture from row `top`; others 0
    int top;
};

// A pixel whose centre lies at d from the stroke's line is covered by
// 255 * clamp(width / 2 + 0.5 - d, 0, 1), rounded.
TEST(InkRenderer, CoverageOfSmallStrokes) {
    const std::vector<CoverageCase> cases = {
        // Width 2 along row 3: the rows above and below are half covered, the caps are round
        // (a pixel at sqrt 2 from an end gets 1.5 - 1.414 = 0.086).
        {"horizontal segment",
         {{2, 3}, {6, 3}},
         2,
         {{0, 22, 128, 128, 128, 128, 128, 22, 0},
          {0, 128, 255, 255, 255, 255, 255, 128, 0},
          {0, 22, 128, 128, 128, 128, 128, 22, 0}},
         2},
        // Width 2 along the diagonal: neighbours at 1 / sqrt 2 get 0.793, the next ones 0.086.
        {"diagonal segment",
         {{2, 2}, {6, 6}},
         2,
         {{0, 22, 128, 22, 0, 0, 0, 0, 0},
          {0, 128, 255, 202, 22, 0, 0, 0, 0},
          {0, 22, 202, 255, 202, 22, 0, 0, 0},
          {0, 0, 22, 202, 255, 202, 22, 0, 0},
          {0, 0, 0, 22, 202, 255, 202, 22, 0},
          {0, 0, 0, 0, 22, 202, 255, 128, 0},
          {0, 0, 0, 0, 0, 22, 128, 22, 0}},
         1},
        // Width 3 at one point: full within 1, 2 - sqrt 2 = 0.586 at the corners.
        {"dot",
         {{4, 4}},
         3,
         {{0, 0, 0, 0, 0, 0, 0, 0, 0},
          {0, 0, 0, 149, 255, 149, 0, 0, 0},
          {0, 0, 0, 255, 255, 255, 0, 0, 0},
          {0, 0, 0, 149, 255, 149, 0, 0, 0},
          {0, 0, 0, 0, 0, 0, 0, 0, 0}},
         2},
        // An L: at the joint each leg alone gives its outer neighbours 128 and 22; inked once,
        // they stay so, where drawing each leg on its own would give about 192 and 42.
        {"joint",
         {{2, 5}, {6, 5}, {6, 1}},
         2,
         {{0, 0, 0, 0, 0, 22, 128, 22, 0},
          {0, 0, 0, 0, 0, 128, 255, 128, 0},
          {0, 0, 0, 0, 0, 128, 255, 128, 0},
          {0, 0, 0, 0, 0, 128, 255, 128, 0},
          {0, 22, 128, 128, 128, 128, 255, 128, 0},
          {0, 128, 255, 255, 255, 255, 255, 128, 0},
          {0, 22, 128, 128, 128, 128, 128, 22, 0}},
         0},
        // There and back again covers exactly what the way there covers.
        {"retraced segment",
         {{2, 3}, {6, 3}, {2, 3}, {6, 3}},
         2,
         {{0, 22, 128, 128, 128, 128, 128, 22, 0},
          {0, 128, 255, 255, 255, 255, 255, 128, 0},
          {0, 22, 128, 128, 128, 128, 128, 22, 0}},
         2},
        // Thinner than a pixel: one pixel wide, as light as the pen is thin.
        {"hairline", {{2, 3}, {6, 3}}, 0.5f, {{0, 0, 128, 128, 128, 128, 128, 0, 0}}, 3},
    };
    for (const CoverageCase& c : cases) {
        SCOPED_TRACE(c.what);
        Picture picture(9, 9, Black);
        Draw(picture, c.stroke, c.width);
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                const int row = y - c.top;
                const unsigned want = row >= 0 && row < int(c.rows.size())
                                          ? c.rows[std::size_t(row)][std::size_t(x)]
                                          : 0;
                EXPECT_EQ(picture.Coverage(x, y), want) << "pixel " << x << "," << y;
            }
        }
    }
}

TEST(InkRenderer, MixesTheInkColourIntoThePaperByCoverage) {
    Picture picture(9, 9, 0x00FFFFFF);
    Draw(picture, {{2, 3}, {6, 3}}, 2, 0x00FF8000); // COLORREF: blue 255, green 128, red 0
    EXPECT_EQ(picture.canvas.At(4, 3), 0x000080FFu);
    // Half covered: halfway between paper and ink in each channel.
    EXPECT_EQ(picture.canvas.At(4, 2), 0x007FBFFFu);
    EXPECT_EQ(picture.canvas.At(4, 0), 0x00FFFFFFu);
}

TEST(InkRenderer, SeparateStrokesOverlapButOneStrokeIsInkedOnce) {
    Picture once(9, 9, White);
    Draw(once, {{2, 3}, {6, 3}, {2, 3}}, 2, Black);
    EXPECT_EQ(once.canvas.At(4, 2), 0x7F7F7Fu);
    Picture twice(9, 9, White);
    Draw(twice, {{2, 3}, {6, 3}}, 2, Black);
    Draw(twice, {{6, 3}, {2, 3}}, 2, Black);
    EXPECT_EQ(twice.canvas.At(4, 2), 0x3F3F3Fu);
}

TEST(InkRenderer, DrawsOnlyInsideTheClipAndTheCanvas) {
    Picture clipped(12, 12, Black);
    InkRenderer renderer;
    const std::vector<PixelPoint> line{{-20, 5}, {40, 5}};
    renderer.DrawStroke(clipped.canvas, {3, 0, 8, 12}, line, {3, White});
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(clipped.Coverage(x, 5), x >= 3 && x < 8 ? 255u : 0u) << x;
    // A stroke far outside the canvas, and one with a clip outside it, change nothing.
    renderer.DrawStroke(clipped.canvas, clipped.canvas.Bounds(),
                        std::vector<PixelPoint>{{1e8f, 1e8f}, {-1e8f, 1e8f}}, {3, White});
    renderer.DrawStroke(clipped.canvas, {20, 20, 30, 30}, line, {3, White});
    unsigned inked = 0;
    for (std::uint32_t p : clipped.pixels)
        inked += p != 0;
    EXPECT_EQ(inked, 5u * 3u);
}

// The renderer skips what it can prove changes nothing; the plain way looks at every pixel
// and every segment: a pixel takes the coverage of its distance to the nearest segment.
unsigned PlainCoverage(const std::vector<PixelPoint>& points, float width, int x, int y) {
    float nearest = INFINITY;
    for (std::size_t i = points.size() == 1 ? 0 : 1; i < points.size(); ++i) {
        const PixelPoint a = points[i == 0 ? 0 : i - 1];
        const PixelPoint b = points[i];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length2 = dx * dx + dy * dy;
        const float inverse = length2 > 0 ? 1.0f / length2 : 0.0f;
        const float rx = float(x) - a.x, ry = float(y) - a.y;
        const float t = std::min(std::max((rx * dx + ry * dy) * inverse, 0.0f), 1.0f);
        const float ex = rx - t * dx, ey = ry - t * dy;
        nearest = std::min(nearest, ex * ex + ey * ey);
    }
    const float outer = std::max(width, 1.0f) / 2 + 0.5f;
    const float share = std::min(std::max(outer - std::sqrt(nearest), 0.0f), 1.0f);
    return unsigned(int(share * 255.0f * std::min(width, 1.0f) + 0.5f));
}

TEST(InkRenderer, EveryPixelMatchesThePlainWayOfWorkingItOut) {
    std::uint32_t seed = 15;
    auto next = [&seed](float low, float high) {
        seed = seed * 1103515245u + 12345u;
        return low + (high - low) * float((seed >> 8) % 10000u) / 10000.0f;
    };
    constexpr int Width = 41, Height = 29;
    // One renderer for all, as the pane has: nothing of a stroke may stay behind in it.
    InkRenderer renderer;
    for (int stroke = 0; stroke < 300; ++stroke) {
        // Short wobbly pieces, long ones, sharp turns back, repeated points and dots, some
        // reaching off the canvas; drawn into the whole canvas or a part of it.
        std::vector<PixelPoint> points{{next(-4, Width + 4), next(-4, Height + 4)}};
        const int count = int(next(1, 12));
        const float step = stroke % 3 == 0 ? 12.0f : 2.5f;
        while (int(points.size()) < count) {
            const PixelPoint last = points.back();
            if (next(0, 1) < 0.1f)
                points.push_back(last);
            else
                points.push_back({last.x + next(-step, step), last.y + next(-step, step)});
        }
        const float width = std::vector<float>{0.5f, 1, 2, 3.3f, 4, 7}[stroke % 6];
        const PixelRect clip = stroke % 4 == 0
                                   ? PixelRect{int(next(0, 20)), int(next(0, 14)),
                                               int(next(21, Width)), int(next(15, Height))}
                                   : PixelRect{0, 0, Width, Height};
        SCOPED_TRACE(testing::Message()
                     << "stroke " << stroke << ", " << points.size() << " points, width " << width);
        Picture picture(Width, Height, Black);
        renderer.DrawStroke(picture.canvas, clip, points, {width, White});
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const bool inside =
                    x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                ASSERT_EQ(picture.Coverage(x, y), inside ? PlainCoverage(points, width, x, y) : 0u)
                    << "pixel " << x << "," << y;
            }
        }
    }
}

// A wobbly stroke through fractional points, for drawing a segment at a time.
std::vector<PixelPoint> Scribble() {
    std::vector<PixelPoint> points;
    for (int i = 0; i < 40; ++i)
        points.push_back(
            {4.0f + i * 0.9f, 14.0f + 9.0f * std::sin(i / 3.0f) * (i % 7 == 0 ? -1 : 1)});
    return points;
}

void ExpectNear(const Picture& got, const Picture& want) {
    for (std::size_t i = 0; i < want.pixels.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const int g = int((got.pixels[i] >> shift) & 0xFF);
            const int w = int((want.pixels[i] >> shift) & 0xFF);
            ASSERT_LE(std::abs(g - w), 1) << "pixel " << i % 48 << "," << i / 48;
        }
    }
}

TEST(InkTrail, SegmentBySegmentMatchesTheWholeStroke) {
    const std::vector<PixelPoint> points = Scribble();
    Picture whole(48, 30, 0x00E0F0FF);
    InkRenderer renderer;
    renderer.DrawStroke(whole.canvas, whole.canvas.Bounds(), points, {4.5f, 0x00402010});

    Picture written(48, 30, 0x00E0F0FF);
    InkTrail trail;
    trail.Start(48, 30);
    trail.Extend(written.canvas, written.canvas.Bounds(), points[0], points[0], {4.5f, 0x00402010});
    for (std::size_t i = 1; i < points.size(); ++i) {
        trail.Extend(written.canvas, written.canvas.Bounds(), points[i - 1], points[i],
                     {4.5f, 0x00402010});
    }
    ExpectNear(written, whole);
}

TEST(InkTrail, RedrawnAndScrolledPartsStayInkedOnce) {
    const std::vector<PixelPoint> points = Scribble();
    const PixelPen pen{3, Black};
    const std::size_t half = points.size() / 2;

    // The first half written, then the left part of the picture painted afresh (paper, and
    // the trail's segments drawn again there), then the second half.
    Picture written(48, 30, White);
    InkTrail trail;
    trail.Start(48, 30);
    const PixelRect all = written.canvas.Bounds();
    for (std::size_t i = 1; i <= half; ++i)
        trail.Extend(written.canvas, all, points[i - 1], points[i], pen);
    const PixelRect band{0, 0, 20, 30};
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20; ++x)
            written.canvas.At(x, y) = White;
    trail.Forget(band);
    for (std::size_t i = 1; i <= half; ++i)
        trail.Extend(written.canvas, band, points[i - 1], points[i], pen);
    // The picture then scrolls up by 4 pixels; the band that comes in is blank paper.
    std::vector<std::uint32_t> moved(written.pixels.size(), White);
    std::copy(written.pixels.begin() + 4 * 48, written.pixels.end(), moved.begin());
    written.pixels = moved;
    trail.Shift(0, -4);
    std::vector<PixelPoint> shifted = points;
    for (PixelPoint& p : shifted)
        p.y -= 4;
    const PixelRect incoming{0, 26, 48, 30};
    for (std::size_t i = 1; i <= half; ++i)
        trail.Extend(written.canvas, incoming, shifted[i - 1], shifted[i], pen);
    for (std::size_t i = half + 1; i < shifted.size(); ++i)
        trail.Extend(written.canvas, all, shifted[i - 1], shifted[i], pen);

    Picture whole(48, 30, White);
    Draw(whole, shifted, 3, Black);
    ExpectNear(written, whole);
}

// Binary greyscale pictures (PGM) of the golden images.
std::vector<std::uint8_t> ReadGrey(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int depth = 0;
    in >> magic >> width >> height >> depth;
    in.get();
    std::vector<std::uint8_t> grey(std::size_t(std::max(0, width * height)));
    in.read(reinterpret_cast<char*>(grey.data()), std::streamsize(grey.size()));
    if (!in || magic != "P5" || depth != 255)
        return {};
    return grey;
}

void WriteGrey(const std::string& path, int width, int height,
               const std::vector<std::uint8_t>& grey) {
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << width << " " << height << "\n255\n";
    out.write(reinterpret_cast<const char*>(grey.data()), std::streamsize(grey.size()));
}

TEST(InkRenderer, RecordedHandwritingMatchesItsGoldenImage) {
    std::ifstream source(std::string(FLIPSUM_HANDWRITING_LINE));
    std::stringstream text;
    text << source.rdbuf();
    const StrokeTextResult ink = ParseStrokeText(text.str());
    ASSERT_EQ(ink.error, "");
    ASSERT_EQ(ink.lines.size(), 1u);

    // At 200 %, as the pane shows handwriting, with the pane's pen of 2 units.
    constexpr int Width = 680, Height = 130, Left = 24, Top = 80;
    Picture picture(Width, Height, White);
    InkRenderer renderer;
    std::vector<PixelPoint> points;
    for (const InkStroke& stroke : ink.lines[0]) {
        points.clear();
        for (const InkPoint& p : stroke.points)
            points.push_back({float(p.x * 2 - Left), float(p.y * 2 - Top)});
        renderer.DrawStroke(picture.canvas, picture.canvas.Bounds(), points, {4, Black});
    }
    std::vector<std::uint8_t> grey;
    unsigned edges = 0;
    for (std::uint32_t p : picture.pixels) {
        const auto g = static_cast<std::uint8_t>(p & 0xFF);
        EXPECT_TRUE(p == (g * 0x010101u)) << "ink and paper are grey";
        edges += g != 0 && g != 255;
        grey.push_back(g);
    }
    // Every recorded point lies under solid ink, and the edges are anti-aliased.
    for (const InkStroke& stroke : ink.lines[0])
        for (const InkPoint& p : stroke.points)
            EXPECT_EQ(grey[std::size_t((p.y * 2 - Top) * Width + p.x * 2 - Left)], 0);
    EXPECT_GT(edges, 1000u);

    const std::string golden = std::string(FLIPSUM_INK_TEST_DATA) + "/shopping-list-200.pgm";
    if (std::getenv("FLIPSUM_UPDATE_GOLDEN"))
        WriteGrey(golden, Width, Height, grey);
    int width = 0, height = 0;
    const std::vector<std::uint8_t> want = ReadGrey(golden, width, height);
    ASSERT_EQ(width, Width);
    ASSERT_EQ(height, Height);
    ASSERT_EQ(want.size(), grey.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < want.size(); ++i)
        differing += want[i] != grey[i];
    if (differing != 0)
        WriteGrey(::testing::TempDir() + "shopping-list-200.actual.pgm", Width, Height, grey);
    EXPECT_EQ(differing, 0u) << "the picture drawn is in " << ::testing::TempDir();
}

} // namespace
