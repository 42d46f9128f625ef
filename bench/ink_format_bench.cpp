// Stream-out and stream-in of a 100,000-point note, as the note pane does them on save and
// load. The note is recorded handwriting when the samples file is there (FLIPSUM_HANDWRITING,
// or the path the build was configured with), else synthetic handwriting; the benchmark's
// label says which. Counter `bytes_per_point` is the stream size over the number of points.
#include "ink/ink_format.h"
#include "tests/ink/ink_format_samples.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t Points = 100000;

// A quarter of the writers, from every site of the samples file, kept out of any tuning of
// the coder so that the figure is measured on unseen hands.
bool MeasuringWriter(const std::string& writer) {
    unsigned sum = 0;
    for (char c : writer)
        sum += static_cast<unsigned char>(c);
    return sum % 4 == 0;
}

struct Note {
    InkContent content;
    std::string source;
};

Note MakeNote(double pixelsPerInch) {
    const char* path = std::getenv("FLIPSUM_HANDWRITING");
    RecordedHandwritingOptions options;
    options.pixelsPerInch = pixelsPerInch;
    options.pointCount = Points;
    options.keepWriter = MeasuringWriter;
    if (auto recorded = RecordedHandwriting(path ? path : FLIPSUM_HANDWRITING_FILE, options))
        return {std::move(*recorded), "recorded handwriting"};
    return {SyntheticHandwriting(Points, 1), "synthetic handwriting"};
}

const Note& NoteAt(double pixelsPerInch) {
    static const Note at100 = MakeNote(100);
    static const Note at200 = MakeNote(200);
    return pixelsPerInch < 150 ? at100 : at200;
}

void Report(benchmark::State& state, const Note& note, std::size_t streamBytes) {
    state.counters["bytes_per_point"] =
        static_cast<double>(streamBytes) / static_cast<double>(PointCount(note.content));
    state.SetLabel(note.source);
}

void BM_StreamOut(benchmark::State& state) {
    const Note& note = NoteAt(static_cast<double>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = EncodeInkContent(note.content);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    Report(state, note, size);
}

// Reads in 4 KiB chunks, the way the ink control's stream-in callback delivers a file.
void BM_StreamIn(benchmark::State& state) {
    const Note& note = NoteAt(static_cast<double>(state.range(0)));
    const std::vector<std::uint8_t> bytes = EncodeInkContent(note.content);
    for (auto _ : state) {
        InkStreamReader reader;
        for (std::size_t at = 0; at < bytes.size(); at += 4096)
            reader.Feed(
                std::span(bytes).subspan(at, std::min<std::size_t>(4096, bytes.size() - at)));
        InkContent content;
        if (reader.Finish(content) != InkFormatStatus::Ok)
            state.SkipWithError("the note did not read back");
        benchmark::DoNotOptimize(content.strokes.data());
    }
    Report(state, note, bytes.size());
}

void BM_StreamOutAndIn(benchmark::State& state) {
    const Note& note = NoteAt(static_cast<double>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = EncodeInkContent(note.content);
        size = bytes.size();
        InkContent content;
        if (DecodeInkContent(bytes, content) != InkFormatStatus::Ok)
            state.SkipWithError("the note did not read back");
        benchmark::DoNotOptimize(content.strokes.data());
    }
    Report(state, note, size);
}

// The argument is the screen resolution in pixels per inch the handwriting is scaled to.
BENCHMARK(BM_StreamOut)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamIn)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamOutAndIn)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
