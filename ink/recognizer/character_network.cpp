#include "ink/recognizer/character_network.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace recognizer {
namespace {

constexpr int Kernel = 3;
constexpr int MaxOutputs = 128;
// Largest activation map: the first convolution's output over the whole grid.
constexpr int MaxActivations = FeatureGrid * FeatureGrid * 24;

using Activations = std::array<float, MaxActivations>;

// out = scale * (weights^T in) + bias for one output position, where `gather` visits
// the inputs that feed it as (input index, value). Zero inputs (most of the sparse
// pen-path planes, and whatever ReLU cut off) are skipped.
template <typename Gather>
void Accumulate(const QuantizedLayer& layer, Gather gather, float* out, bool relu) {
    float sum[MaxOutputs] = {};
    const int outputs = layer.outputs;
    gather([&](int input, float value) {
        if (value == 0)
            return;
        const std::int8_t* row = layer.weights + static_cast<std::ptrdiff_t>(input) * outputs;
        for (int o = 0; o < outputs; ++o)
            sum[o] += value * static_cast<float>(row[o]);
    });
    for (int o = 0; o < outputs; ++o) {
        const float v = sum[o] * layer.scales[o] + layer.biases[o];
        out[o] = relu ? std::max(v, 0.0f) : v;
    }
}

// A 3x3 convolution with zero padding over a side x side map, channels last.
void Convolve(const QuantizedLayer& layer, const float* in, int side, float* out) {
    const int channels = layer.inputs / (Kernel * Kernel);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            auto gather = [&](auto visit) {
                for (int ky = 0; ky < Kernel; ++ky) {
                    const int sy = y + ky - 1;
                    if (sy < 0 || sy >= side)
                        continue;
                    for (int kx = 0; kx < Kernel; ++kx) {
                        const int sx = x + kx - 1;
                        if (sx < 0 || sx >= side)
                            continue;
                        const float* cell = in + (sy * side + sx) * channels;
                        const int first = (ky * Kernel + kx) * channels;
                        for (int c = 0; c < channels; ++c)
                            visit(first + c, cell[c]);
                    }
                }
            };
            Accumulate(layer, gather, out + (y * side + x) * layer.outputs, true);
        }
    }
}

void Dense(const QuantizedLayer& layer, const float* in, float* out, bool relu) {
    auto gather = [&](auto visit) {
        for (int i = 0; i < layer.inputs; ++i)
            visit(i, in[i]);
    };
    Accumulate(layer, gather, out, relu);
}

// Halves a side x side map by taking the largest of each 2x2 block.
void Pool(const float* in, int side, int channels, float* out) {
    const int half = side / 2;
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < half; ++x)
            for (int c = 0; c < channels; ++c) {
                auto at = [&](int dy, int dx) {
                    return in[((2 * y + dy) * side + 2 * x + dx) * channels + c];
                };
                out[(y * half + x) * channels + c] =
                    std::max(std::max(at(0, 0), at(0, 1)), std::max(at(1, 0), at(1, 1)));
            }
}

} // namespace

bool IsWellFormed(const CharacterNetwork& network) {
    const QuantizedLayer* l = network.layers;
    const int side = FeatureGrid / 4;
    for (const QuantizedLayer& layer : network.layers)
        if (layer.outputs <= 0 || layer.outputs > MaxOutputs || !layer.weights ||
            !layer.scales || !layer.biases)
            return false;
    return l[0].inputs == Kernel * Kernel * FeaturePlanes &&
           FeatureGrid * FeatureGrid * l[0].outputs <= MaxActivations &&
           l[1].inputs == Kernel * Kernel * l[0].outputs &&
           l[2].inputs == Kernel * Kernel * l[1].outputs &&
           l[3].inputs == side * side * l[2].outputs && l[4].inputs == l[3].outputs &&
           static_cast<std::size_t>(l[4].outputs) == network.classes.size();
}

std::vector<float> ClassLogProbabilities(const CharacterNetwork& network,
                                         const CharacterFeatures& features) {
    return ReadCharacter(network, features).logProbabilities;
}

CharacterReading ReadCharacter(const CharacterNetwork& network, const CharacterFeatures& features) {
    const QuantizedLayer* l = network.layers;
    Activations a, b;
    int side = FeatureGrid;
    Convolve(l[0], features.data(), side, a.data());
    Pool(a.data(), side, l[0].outputs, b.data());
    side /= 2;
    Convolve(l[1], b.data(), side, a.data());
    Pool(a.data(), side, l[1].outputs, b.data());
    side /= 2;
    Convolve(l[2], b.data(), side, a.data());
    Dense(l[3], a.data(), b.data(), true);
    CharacterReading reading;
    reading.form.assign(b.begin(), b.begin() + l[3].outputs);
    std::vector<float>& scores = reading.logProbabilities;
    scores.resize(static_cast<std::size_t>(l[4].outputs));
    Dense(l[4], b.data(), scores.data(), false);
    // Log-softmax, shifted by the largest score so that no exponent overflows.
    const float top = *std::max_element(scores.begin(), scores.end());
    double total = 0;
    for (float s : scores)
        total += std::exp(static_cast<double>(s - top));
    const float norm = top + static_cast<float>(std::log(total));
    for (float& s : scores)
        s -= norm;
    return reading;
}

std::uint32_t NetworkHash(const CharacterNetwork& network) {
    // FNV-1a over the classes, then each layer's sizes, scales and biases: any retraining
    // changes those, and they are few enough to hash whenever a classifier is made.
    std::uint32_t hash = 2166136261u;
    auto mix = [&](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 16777619u;
    };
    mix(network.classes.data(), network.classes.size() * sizeof(char16_t));
    for (const QuantizedLayer& layer : network.layers) {
        const std::size_t outputs = static_cast<std::size_t>(layer.outputs);
        mix(&layer.inputs, sizeof layer.inputs);
        mix(&layer.outputs, sizeof layer.outputs);
        mix(layer.scales, outputs * sizeof(float));
        mix(layer.biases, outputs * sizeof(float));
    }
    return hash;
}

} // namespace recognizer
