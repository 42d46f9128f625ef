#pragma once
// What the line reader needs from a shape classifier, so another method can replace
// the point-cloud matcher.
#include <string_view>
#include <vector>

#include "ink/recognizer/geometry.h"

namespace recognizer {

struct ShapeMatch {
    char16_t character = 0;
    float distance = 0; // smaller is closer; about 0.05 for a clean match
};

class ShapeClassifier {
public:
    virtual ~ShapeClassifier() = default;
    // The closest characters for the ink of one character, best first, at most one
    // entry per character; only characters of `among` when it is not empty.
    virtual std::vector<ShapeMatch> Rank(const std::vector<Polyline>& strokes,
                                         std::u16string_view among) const = 0;
};

} // namespace recognizer
