// Edits of the ink pane's document on a crowded note: each must stay far below a frame's time
// however many strokes the note holds.
#include "bench/crowded_note.h"
#include "ink/ink_document.h"
#include "ink/stroke_geometry.h"

#include <benchmark/benchmark.h>

namespace {

// Spreads the strokes over a 1000 by 2000 page and adds a 5000-unit text, so the text edits below
// also work in a long text.
InkContent CrowdedNote(int strokes) {
    InkContent note = bench::CrowdedNote(strokes, 1000, 2000);
    note.text = std::u16string(5000, u'x');
    return note;
}

void BM_AddStrokeAndUndo(benchmark::State& state) {
    // The undo after each add brings the document back to its loaded strokes, so every iteration
    // works on the same count.
    InkDocument doc;
    doc.Load(CrowdedNote(static_cast<int>(state.range(0))));
    const InkStroke stroke{{{1, 1}, {5, 5}, {9, 1}}, 2, 0};
    for (auto _ : state) {
        doc.AddStroke(stroke);
        doc.Undo();
    }
}
BENCHMARK(BM_AddStrokeAndUndo)->Arg(10000);

void BM_TypeAndUndo(benchmark::State& state) {
    InkDocument doc;
    doc.Load(CrowdedNote(static_cast<int>(state.range(0))));
    // An empty selection at unit 2500, the middle of the 5000-unit text, so each insertion lands
    // mid-text.
    doc.SetTextSelection(2500, 2500);
    for (auto _ : state) {
        doc.InsertText(u"a");
        doc.Undo();
    }
}
BENCHMARK(BM_TypeAndUndo)->Arg(10000);

void BM_EraseAllAndUndo(benchmark::State& state) {
    InkDocument doc;
    doc.Load(CrowdedNote(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // Erasing and undoing puts all 10,000 strokes back each iteration, hence the millisecond
        // unit.
        doc.EraseAll();
        doc.Undo();
    }
}
BENCHMARK(BM_EraseAllAndUndo)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DeleteEveryOtherStrokeAndUndo(benchmark::State& state) {
    InkDocument doc;
    doc.Load(CrowdedNote(static_cast<int>(state.range(0))));
    // Indices 0, 2, 4 and so on; for 10,000 strokes that is 5000 of them, built once outside the
    // timed loop.
    std::vector<std::size_t> half;
    for (std::size_t i = 0; i < doc.Strokes().size(); i += 2)
        half.push_back(i);
    for (auto _ : state) {
        doc.SelectStrokes(half);
        doc.DeleteSelection();
        doc.Undo();
    }
}
BENCHMARK(BM_DeleteEveryOtherStrokeAndUndo)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SelectionRectangle(benchmark::State& state) {
    // Tests the strokes against the rectangle directly, with no document or undo involved.
    const InkContent note = CrowdedNote(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(StrokesInRect(note.strokes, InkRect{100, 100, 400, 400}));
}
BENCHMARK(BM_SelectionRectangle)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
