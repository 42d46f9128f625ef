#include "ink/recognizer/recognizer.h"

#include <gtest/gtest.h>

#include "ink/recognizer/stroke_text.h"
#include "tests/recognizer/test_data.h"

namespace {

using recognizer_test::LoadLine;

HandwrittenLine Moved(HandwrittenLine line, int dx, int dy) {
    for (InkStroke& stroke : line)
        for (InkPoint& p : stroke.points) {
            p.x += dx;
            p.y += dy;
        }
    return line;
}

TEST(RecognizeInk, ReadsWholeLines) {
    const struct {
        const char* file;
        const char16_t* text;
    } cases[] = {
        {"twelve-plus-thirty.ink", u"12+30"},
        {"shopping-list.ink", u"Shopping list"},
        {"decimal-comma-and-point.ink", u"2,5+1.5"},
        // A real writer's 5, its bar drawn apart from the stroke below: no s and hyphen.
        {"five-with-its-bar-apart.ink", u"5"},
        // A tuning writer's word whose every letter looks a little like a digit or an
        // operator (B 8, t 4, k +): letters, not the sum 8+42+06%.
        {"word-of-digit-like-letters.ink", u"Btketork"},
        // A tuning writer's minus, a little apart from the 0 before it: joined to the 0
        // it read as 0038.
        {"minus-a-little-apart.ink", u"0-938"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecognizeInk(LoadLine(c.file)), c.text) << c.file;
}

TEST(RecognizeInk, StrokeOrderDoesNotMatter) {
    HandwrittenLine line = LoadLine("twelve-plus-thirty.ink");
    std::reverse(line.begin(), line.end());
    for (InkStroke& stroke : line)
        std::reverse(stroke.points.begin(), stroke.points.end());
    EXPECT_EQ(RecognizeInk(line), u"12+30");
}

TEST(RecognizeInk, LinesComeTopToBottom) {
    HandwrittenLine ink = Moved(LoadLine("shopping-list.ink"), 0, 120);
    const HandwrittenLine first = LoadLine("twelve-plus-thirty.ink");
    ink.insert(ink.end(), first.begin(), first.end());
    EXPECT_EQ(RecognizeInk(ink), u"12+30\nShopping list");
}

TEST(RecognizeInk, NoInkNoText) {
    EXPECT_EQ(RecognizeInk({}), u"");
    EXPECT_EQ(RecognizeInk({InkStroke{}}), u"");
}

} // namespace
