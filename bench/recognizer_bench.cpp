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

// The same with the writer's forms of every character of the line kept three times over,
// as after many corrections: what learning adds to reading a line.
void RecognizeTwentyCharacterLineWithLearnedForms(benchmark::State& state) {
    const HandwrittenLine line = LoadLine();
    if (line.empty()) {
        state.SkipWithError("bench line missing");
        return;
    }
    recognizer::WriterForms forms = NewWriterForms();
    const InkRecognition read = RecognizeInkWords(line);
    for (int round = 0; round < 3; ++round)
        for (const RecognizedWordReading& word : read.words)
            for (std::size_t i = 0; i < word.characters.size(); ++i) {
                HandwrittenLine ink;
                for (std::size_t stroke : word.characters[i])
                    ink.push_back(line[stroke]);
                LearnCharacterForm(forms, ink, read.text[word.start + i]);
            }
    state.counters["forms"] = static_cast<double>(forms.Size());
    state.counters["store_bytes"] = static_cast<double>(forms.Save().size());
    RecognizeInkWords(line, forms);
    for (auto _ : state)
        benchmark::DoNotOptimize(RecognizeInkWords(line, forms));
}
BENCHMARK(RecognizeTwentyCharacterLineWithLearnedForms)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
