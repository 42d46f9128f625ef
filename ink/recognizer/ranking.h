#pragma once
// Candidate characters for one character of handwriting, scored by shape and placement.
#include <vector>

namespace recognizer {

struct Scored {
    char16_t character;
    float cost; // smaller is better
};

// Best first.
using Ranking = std::vector<Scored>;

} // namespace recognizer
