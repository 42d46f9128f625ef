// The first Recognize in a fresh process: its time and the private memory it leaves
// behind. The classifier's weights are read in place from read-only data, so the first
// call costs no more than any other and adds only its working buffers.
// Each measurement runs in a child process of its own; the median of five is printed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ink/recognizer/character_network.h"
#include "ink/recognizer/recognizer.h"
#include "ink/recognizer/stroke_text.h"

namespace {

// Private (anonymous) resident memory of this process, in kB.
long RssAnonKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("RssAnon:", 0) == 0)
            return std::stol(line.substr(8));
    return -1;
}

std::size_t ModelBytes(const recognizer::CharacterNetwork& network) {
    std::size_t bytes = 0;
    for (const recognizer::QuantizedLayer& layer : network.layers)
        bytes += static_cast<std::size_t>(layer.inputs * layer.outputs) +
                 2 * sizeof(float) * static_cast<std::size_t>(layer.outputs);
    return bytes;
}

int MeasureOnce() {
    std::ifstream in(FLIPSUM_RECOGNIZER_BENCH_LINE);
    std::stringstream text;
    text << in.rdbuf();
    const StrokeTextResult parsed = ParseStrokeText(text.str());
    if (parsed.lines.empty())
        return 1;
    const long before = RssAnonKb();
    const auto start = std::chrono::steady_clock::now();
    const std::u16string read = RecognizeInk(parsed.lines.front());
    const auto end = std::chrono::steady_clock::now();
    std::printf("%.3f %ld %zu\n", std::chrono::duration<double, std::milli>(end - start).count(),
                RssAnonKb() - before, read.size());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--once")
        return MeasureOnce();
    std::vector<double> times;
    std::vector<long> grown;
    for (int run = 0; run < 5; ++run) {
        FILE* child = popen((std::string(argv[0]) + " --once").c_str(), "r");
        double ms = 0;
        long kb = 0;
        std::size_t characters = 0;
        if (!child || std::fscanf(child, "%lf %ld %zu", &ms, &kb, &characters) != 3) {
            std::fprintf(stderr, "recognizer_start_bench: a measuring run failed\n");
            return 1;
        }
        pclose(child);
        times.push_back(ms);
        grown.push_back(kb);
    }
    std::sort(times.begin(), times.end());
    std::sort(grown.begin(), grown.end());
    std::printf("first Recognize of a 20-character line: %.1f ms (median of 5 fresh processes)\n"
                "private memory added by it: %ld kB\n"
                "classifier weights, read in place from read-only data: %zu kB\n",
                times[2], grown[2], ModelBytes(recognizer::BuiltInNetwork) / 1024);
    return 0;
}
