#pragma once
// Handwriting recorded as plain text: one stroke per line as blank-separated integer
// pairs "x y x y ..." in document units, an empty line ending one line of handwriting.
#include <string>
#include <string_view>
#include <vector>

#include "ink/ink_content.h"

using HandwrittenLine = std::vector<InkStroke>;

struct StrokeTextResult {
    std::vector<HandwrittenLine> lines;
    std::string error; // empty when the text was well formed; else names the line
};

StrokeTextResult ParseStrokeText(std::string_view text);
