// A full render of a crowded note, 10,000 handwriting-like strokes, at 100 % and 200 %: by
// the pane's own ink renderer, and by cairo drawing the same polylines anti-aliased (round
// caps and joins, same width) into an image surface of the same size, side by side. Each
// draws the strokes' points joined straight (curve 0) and, as the pane draws them, the
// smooth curve through them in pieces of at most two pixels, worked out in the loop as the
// pane does (curve 1).
#include "bench/crowded_note.h"
#include "ink/ink_renderer.h"
#include "ink/stroke_curve.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <vector>

namespace {

constexpr int Strokes = 10000;

const InkContent& Note() {
    static const InkContent note = bench::CrowdedNote(Strokes);
    return note;
}

// The line a stroke is drawn along, in pixels at the scale.
class Outline {
public:
    explicit Outline(const benchmark::State& state)
        : scale(state.range(0) / 100.0), smooth(state.range(1) != 0) {}

    const std::vector<CurvePoint>& Of(const InkStroke& stroke) {
        DrawnLine(stroke.points, smooth, 2.0 / scale, line);
        for (CurvePoint& p : line)
            p = {p.x * scale, p.y * scale};
        return line;
    }

    const double scale;

private:
    const bool smooth;
    std::vector<CurvePoint> line;
};

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"zoom", "curve"});
    for (int curve : {0, 1})
        for (int zoom : {100, 200})
            b->Args({zoom, curve});
    b->Unit(benchmark::kMillisecond);
}

void BM_OurRenderer(benchmark::State& state) {
    Outline outline(state);
    const int width = static_cast<int>(bench::PageWidth * outline.scale);
    const int height = static_cast<int>(bench::PageHeight * outline.scale);
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    PixelCanvas canvas{pixels.data(), width, height};
    InkRenderer renderer;
    std::vector<PixelPoint> points;
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), 0x00FFFFFFu);
        for (const InkStroke& stroke : Note().strokes) {
            points.clear();
            for (const CurvePoint& p : outline.Of(stroke))
                points.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
            renderer.DrawStroke(canvas, canvas.Bounds(), points,
                                {static_cast<float>(stroke.width * outline.scale), stroke.color});
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_OurRenderer)->Apply(Sizes);

void BM_Cairo(benchmark::State& state) {
    Outline outline(state);
    const double scale = outline.scale;
    const int width = static_cast<int>(bench::PageWidth * scale);
    const int height = static_cast<int>(bench::PageHeight * scale);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (const InkStroke& stroke : Note().strokes) {
            cairo_set_source_rgb(cr, (stroke.color & 0xFF) / 255.0,
                                 ((stroke.color >> 8) & 0xFF) / 255.0,
                                 ((stroke.color >> 16) & 0xFF) / 255.0);
            cairo_set_line_width(cr, stroke.width * scale);
            const std::vector<CurvePoint>& line = outline.Of(stroke);
            for (const CurvePoint& p : line)
                cairo_line_to(cr, p.x, p.y);
            if (line.size() == 1)
                cairo_line_to(cr, line[0].x, line[0].y);
            cairo_stroke(cr);
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_Cairo)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
