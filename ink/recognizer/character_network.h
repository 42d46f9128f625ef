#pragma once
// A small convolutional network that scores a character's features for each class.
#include <cstdint>
#include <string_view>
#include <vector>

#include "ink/recognizer/character_features.h"

namespace recognizer {

// One layer's weights as an [inputs][outputs] matrix of signed bytes with a scale and a
// bias per output. They stay in the program's read-only data and are read in place.
struct QuantizedLayer {
    int inputs;
    int outputs;
    const std::int8_t* weights;
    const float* scales;
    const float* biases;
};

// Three 3x3 convolutions (the first two each followed by halving the grid), a dense
// layer over the last grid and the output layer. A convolution's inputs run over
// [ky][kx][channel]; the dense layer's over [y][x][channel].
struct CharacterNetwork {
    std::u16string_view classes;
    QuantizedLayer layers[5];
};

// The network trained on many writers, generated at build time from the committed
// weights file.
extern const CharacterNetwork BuiltInNetwork;

// Whether the layers' sizes fit together and fit the features.
bool IsWellFormed(const CharacterNetwork& network);

// The natural logarithm of each class's probability, in the order of `classes`.
std::vector<float> ClassLogProbabilities(const CharacterNetwork& network,
                                         const CharacterFeatures& features);

// What the network makes of a character: each class's log-probability, and the dense
// layer's outputs (after ReLU), which describe the character's form as the network sees it.
struct CharacterReading {
    std::vector<float> logProbabilities;
    std::vector<float> form;
};
CharacterReading ReadCharacter(const CharacterNetwork& network, const CharacterFeatures& features);

// A hash that tells networks apart: forms kept from one network mean nothing to
// another.
std::uint32_t NetworkHash(const CharacterNetwork& network);

} // namespace recognizer
