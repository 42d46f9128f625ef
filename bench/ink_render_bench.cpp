// A full render of a crowded note, 10,000 handwriting-like strokes, at 100 % and 200 %: by
// the pane's own ink renderer, and by cairo drawing the same polylines anti-aliased (round
// caps and joins, same width) into an image surface of the same size, side by side.
#include "bench/crowded_note.h"
#include "ink/ink_renderer.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <vector>

namespace {

constexpr int Strokes = 10000;

const InkContent& Note() {
    static const InkContent note = bench::CrowdedNote(Strokes);
    return note;
}

void BM_OurRenderer(benchmark::State& state) {
    const double scale = state.range(0) / 100.0;
    const int width = static_cast<int>(bench::PageWidth * scale);
    const int height = static_cast<int>(bench::PageHeight * scale);
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    PixelCanvas canvas{pixels.data(), width, height};
    InkRenderer renderer;
    std::vector<PixelPoint> points;
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), 0x00FFFFFFu);
        for (const InkStroke& stroke : Note().strokes) {
            points.clear();
            for (const InkPoint& p : stroke.points)
                points.push_back(
                    {static_cast<float>(p.x * scale), static_cast<float>(p.y * scale)});
            renderer.DrawStroke(canvas, canvas.Bounds(), points,
                                {static_cast<float>(stroke.width * scale), stroke.color});
        }
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_OurRenderer)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_Cairo(benchmark::State& state) {
    const double scale = state.range(0) / 100.0;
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
            for (const InkPoint& p : stroke.points)
                cairo_line_to(cr, p.x * scale, p.y * scale);
            if (stroke.points.size() == 1)
                cairo_line_to(cr, stroke.points[0].x * scale, stroke.points[0].y * scale);
            cairo_stroke(cr);
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_Cairo)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
