// Costs of the calculator's work per user action: one key press through engine and
// formatting, one number formatted, one pasted text evaluated.
#include "calc/calc_engine.h"
#include "calc/display_format.h"
#include "calc/expression.h"
#include "calc/key_tokens.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits the string at whitespace and maps each token through KeyFromToken, keeping their order;
// an empty or all-space string gives no keys.
std::vector<int> Keys(const std::string& tokens) {
    std::vector<int> keys;
    std::istringstream words(tokens);
    std::string token;
    while (words >> token)
        keys.push_back(KeyFromToken(token));
    return keys;
}

// An engine whose decimal separator is a comma and thousands separator a space, the same pair
// FormatNumber and EvaluateText are given below.
CalcEngine CommaEngine() {
    CalcEngine engine;
    engine.decimalSeparator = u',';
    engine.thousandsSeparator = u' ';
    return engine;
}

// A mix of typing, operations with results that need trimming, memory and clearing.
void BM_PressKey(benchmark::State& state) {
    // The list ends with C, so when the index wraps back to the first key the next pass starts
    // typing after a clear rather than onto the last result.
    const std::vector<int> keys =
        Keys("1 2 3 4 , 5 6 + 7 8 9 x 3 = / 7 = +- M+ 4 5 BS , 2 % C MR - 1 0 0 = C");
    CalcEngine engine = CommaEngine();
    std::size_t next = 0;
    for (auto _ : state) {
        PressKey(engine, keys[next]);
        // Reading the display text's address keeps the work of the key press from being optimised
        // away.
        benchmark::DoNotOptimize(engine.displayText.data());
        // Wraps the index without a modulo: after the last key, index keys.size() - 1, it goes
        // back to 0.
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
    // One item is one key press.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PressKey);

void BM_FormatNumber(benchmark::State& state) {
    // Zero, a small integer, a value with thousands to group, a repeating fraction, a value just
    // below 435 whose shown digits depend on rounding, and a large magnitude.
    const double values[] = {0.0, 7.0, 1234567.891, 1.0 / 3.0, 434.99999999999994, 1e15};
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatNumber(values[next], +1, ResultForm, u',', u' '));
        next = next + 1 == std::size(values) ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatNumber);

// Evaluates once before timing: text the evaluator refuses marks the run as an error and times
// nothing.
void EvaluateBenchmark(benchmark::State& state, const std::u16string& text) {
    double value = 0.0;
    if (!EvaluateText(text, u',', value)) {
        state.SkipWithError("the benchmark text is refused");
        return;
    }
    for (auto _ : state) {
        const bool accepted = EvaluateText(text, u',', value);
        benchmark::DoNotOptimize(accepted);
        benchmark::DoNotOptimize(value);
    }
    // The iteration-invariant rate multiplies the length by the iterations and divides by elapsed
    // time, giving characters per second; kInvert turns that into time per character.
    state.counters["per_char"] = benchmark::Counter(static_cast<double>(text.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

// A 1000-character expression with precedence, parentheses and unary minus.
void BM_EvaluateExpression1000(benchmark::State& state) {
    // Repeats the 25-unit pattern while a whole copy still fits, then pads with the digit 1 so the
    // text is exactly MaxExpressionLength units long.
    std::u16string text;
    while (text.size() + 25 <= MaxExpressionLength)
        text += u"(12,5+-3*4,25)/2-1 234+7*";
    text += std::u16string(MaxExpressionLength - text.size(), u'1');
    EvaluateBenchmark(state, text);
}
BENCHMARK(BM_EvaluateExpression1000);

// A pasted column of 200 numbers, 1000 characters.
void BM_EvaluateColumn200(benchmark::State& state) {
    std::u16string text;
    // Each line is 5 units, so 200 lines make 1000 characters.
    for (int line = 0; line < 200; ++line)
        text += u"12,5\n";
    EvaluateBenchmark(state, text);
}
BENCHMARK(BM_EvaluateColumn200);

} // namespace

BENCHMARK_MAIN();
