// Recognition time of one handwritten line of 20 characters.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "ink/recognizer/recognizer.h"
#include "ink/recognizer/stroke_text.h"

namespace {

HandwrittenLine LoadLine() {
    std::ifstream in(FLIPSUM_RECOGNIZER_BENCH_LINE);
    std::stringstream text;
    text << in.rdbuf();
    StrokeTextResult parsed = ParseStrokeText(text.str());
    return parsed.lines.empty() ? HandwrittenLine{} : parsed.lines.front();
}

void RecognizeTwentyCharacterLine(benchmark::State& state) {
    const HandwrittenLine line = LoadLine();
    if (line.empty()) {
        state.SkipWithError("bench line missing");
        return;
    }
    RecognizeInk(line); // the first call, timed by recognizer_start_bench
    for (auto _ : state)
        benchmark::DoNotOptimize(RecognizeInk(line));
}
BENCHMARK(RecognizeTwentyCharacterLine)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
