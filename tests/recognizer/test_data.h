#pragma once
// The recorded handwriting in tests/recognizer/data, for the recognizer's tests.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ink/recognizer/stroke_text.h"

namespace recognizer_test {

// The whole of a file of the data folder.
inline std::string ReadDataFile(const std::string& name) {
    std::ifstream in(std::string(FLIPSUM_RECOGNIZER_TEST_DATA) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The one line of handwriting a data file holds.
inline HandwrittenLine LoadLine(const std::string& name) {
    const StrokeTextResult parsed = ParseStrokeText(ReadDataFile(name));
    EXPECT_EQ(parsed.error, "") << name;
    EXPECT_EQ(parsed.lines.size(), 1u) << name;
    return parsed.lines.empty() ? HandwrittenLine{} : parsed.lines.front();
}

} // namespace recognizer_test
