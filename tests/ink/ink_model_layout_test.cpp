#include "ink/ink_placement.h"
#include "ink/stroke_geometry.h"
#include "ink/text_layout.h"

#include <gtest/gtest.h>

namespace {

// Every character is 10 pixels wide.
int Fixed(std::u16string_view run) {
    return static_cast<int>(run.size()) * 10;
}

std::vector<std::u16string> LineTexts(const std::u16string& text, int width) {
    TextLayout layout(text, width, Fixed);
    std::vector<std::u16string> out;
    for (const TextLine& line : layout.Lines())
        out.push_back(text.substr(line.start, line.end - line.start));
    return out;
}

TEST(TextLayout, WrapsAtSpacesBreaksLongWordsAndKeepsHardBreaks) {
    using Lines = std::vector<std::u16string>;
    EXPECT_EQ(LineTexts(u"", 100), Lines{u""});
    EXPECT_EQ(LineTexts(u"one two three", 80), (Lines{u"one two ", u"three"}));
    EXPECT_EQ(LineTexts(u"abcdefghij", 40), (Lines{u"abcd", u"efgh", u"ij"}));
    EXPECT_EQ(LineTexts(u"a\r\n\r\nb", 100), (Lines{u"a", u"", u"b"}));
    EXPECT_EQ(LineTexts(u"ab\r\n", 100), (Lines{u"ab", u""}));
    EXPECT_EQ(LineTexts(u"x", 0), Lines{u"x"});
}

TEST(TextLayout, MapsPositionsToLinesAndBack) {
    const std::u16string text = u"one two three\r\nfour";
    TextLayout layout(text, 80, Fixed); // "one two " | "three" | "four"
    ASSERT_EQ(layout.Lines().size(), 3u);
    EXPECT_EQ(layout.LineOf(0), 0u);
    EXPECT_EQ(layout.LineOf(8), 1u); // at the wrap the caret starts the next line
    EXPECT_EQ(layout.LineOf(13), 1u);
    EXPECT_EQ(layout.LineOf(15), 2u);
    EXPECT_EQ(layout.XOf(10), 20);
    EXPECT_EQ(layout.XOf(17), 20);

    EXPECT_EQ(layout.PositionAt(0, -5), 0u);
    EXPECT_EQ(layout.PositionAt(0, 14), 1u);
    EXPECT_EQ(layout.PositionAt(0, 500), 7u); // before the space that wraps
    EXPECT_EQ(layout.PositionAt(1, 500), 13u);
    EXPECT_EQ(layout.PositionAt(2, 26), 18u);
    EXPECT_EQ(layout.Width(), 80);
}

InkStroke Stroke(std::vector<InkPoint> points, std::uint16_t width = 2) {
    return InkStroke{std::move(points), width, 0};
}

TEST(StrokeGeometry, BoundsCoverThePen) {
    EXPECT_TRUE(StrokeBounds(Stroke({})).Empty());
    EXPECT_EQ(StrokeBounds(Stroke({{10, 20}, {30, 5}}, 4)), (InkRect{7, 2, 34, 24}));
    const InkRect far = StrokeBounds(Stroke({{INT32_MIN, 0}, {INT32_MAX, 0}}, 60000));
    EXPECT_EQ(far.left, INT32_MIN);
    EXPECT_EQ(far.right, INT32_MAX);
}

TEST(StrokeGeometry, TapsFindTheTopmostStrokeNearTheLine) {
    const std::vector<InkStroke> strokes = {
        Stroke({{0, 0}, {100, 0}}),
        Stroke({{50, -50}, {50, 50}}),
        Stroke({{200, 200}}),
    };
    struct Tap {
        InkPoint at;
        std::int64_t expected;
    };
    const Tap taps[] = {
        {{10, 3}, 0}, {{10, 6}, -1}, {{50, 0}, 1}, {{52, 40}, 1}, {{201, 201}, 2}, {{150, 0}, -1},
    };
    for (const Tap& t : taps)
        EXPECT_EQ(StrokeAtPoint(strokes, t.at, 3), t.expected) << t.at.x << "," << t.at.y;
}

TEST(StrokeGeometry, RectangleTakesStrokesItTouches) {
    const std::vector<InkStroke> strokes = {
        Stroke({{0, 0}, {100, 100}}), // crosses the rectangle with no point inside
        Stroke({{60, 10}, {90, 10}}), // entirely outside, its bounds overlap
        Stroke({{45, 45}}),           // a dot inside
        Stroke({{200, 0}, {300, 0}}), // far away
    };
    const InkRect rect = RectFromCorners({60, 40}, {40, 60});
    EXPECT_EQ(rect, (InkRect{40, 40, 61, 61}));
    EXPECT_EQ(StrokesInRect(strokes, rect), (std::vector<std::size_t>{0, 2}));
    EXPECT_TRUE(StrokesInRect(strokes, InkRect{}).empty());
}

} // namespace

namespace {

TEST(InkPlacement, RecognizedTextLandsWhereTheInkWas) {
    struct Case {
        std::u16string text;
        long long line;
        int x;
        InkTextPlacement expected;
    };
    const Case cases[] = {
        {u"", 0, 0, {0, u"hi"}},        {u"", 2, 0, {0, u"\r\n\r\nhi"}},
        {u"ab cd", 0, 30, {3, u"hi "}}, // before "cd"
        {u"ab cd", 0, 20, {2, u" hi"}}, // after "ab", before the space
        {u"abcd", 0, 20, {2, u" hi "}}, // inside a word
        {u"ab", 1, 0, {2, u"\r\nhi"}},  // the line below the text
        {u"ab\r\n", 1, 0, {4, u"hi"}},  // an empty last line
        {u"ab", -3, 0, {0, u"hi "}},    // above the text
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        TextLayout layout(c.text, 1000, Fixed);
        EXPECT_EQ(PlaceRecognizedText(layout, c.text, c.line, c.x, u"hi"), c.expected) << i;
    }
    TextLayout layout(u"ab", 1000, Fixed);
    const InkTextPlacement far = PlaceRecognizedText(layout, u"ab", 1000, 0, u"hi");
    EXPECT_EQ(far.text.size(), kMaxBlankLines * 2 + 2);
}

} // namespace
