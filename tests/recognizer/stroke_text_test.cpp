/*
 * Checks ParseStrokeText. Each non-blank line of integer pairs becomes one stroke, and blank lines
 * end a handwritten line. A CRLF ending reads as a plain newline. Any malformed line gives an
 * error naming its line number, with blank lines counted, and leaves no lines at all.
 */
#include "ink/recognizer/stroke_text.h"

#include <gtest/gtest.h>

namespace {

TEST(StrokeText, ReadsStrokesAndLines) {
    const StrokeTextResult r = ParseStrokeText("1 2 3 4\n-5 6\n\n\n7 8 9 10\r\n");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.lines.size(), 2u);
    ASSERT_EQ(r.lines[0].size(), 2u);
    EXPECT_EQ(r.lines[0][0].points, (std::vector<InkPoint>{{1, 2}, {3, 4}}));
    EXPECT_EQ(r.lines[0][1].points, (std::vector<InkPoint>{{-5, 6}}));
    EXPECT_EQ(r.lines[1][0].points, (std::vector<InkPoint>{{7, 8}, {9, 10}}));
}

TEST(StrokeText, EmptyInputHasNoLines) {
    EXPECT_TRUE(ParseStrokeText("").lines.empty());
    EXPECT_TRUE(ParseStrokeText("\n\n  \n").lines.empty());
}

// Each case has one bad token. A sign is accepted only as a leading minus, as the -5 above and the
// +2 here show.
TEST(StrokeText, MalformedInputNamesTheLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 2 3\n", "line 1: odd number of coordinates (3)"},
        {"1 2\n\n1 x\n", "line 3: not an integer: \"x\""},
        {"1 2.5\n", "line 1: not an integer: \"2.5\""},
        {"1 99999999999\n", "line 1: number out of range: \"99999999999\""},
        {"1 +2\n", "line 1: not an integer: \"+2\""},
    };
    for (const auto& c : cases) {
        const StrokeTextResult r = ParseStrokeText(c.text);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_TRUE(r.lines.empty()) << c.text;
    }
}

} // namespace
