#include "ink/ink_placement.h"
#include "ink/stroke_geometry.h"
#include "ink/text_layout.h"

#include <gtest/gtest.h>

namespace {

// Every character is 10 pixels wide; tab stops lie 40 pixels apart.
int Fixed(char32_t) {
    return 10;
}
constexpr int Tab = 40;

std::vector<std::u16string> LineTexts(const std::u16string& text, int width) {
    TextLayout layout(text, width, Fixed, Tab);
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
    TextLayout layout(text, 80, Fixed, Tab); // "one two " | "three" | "four"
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

TEST(TextLayout, TabsReachTheNextTabStop) {
    const std::u16string text = u"a\tb\r\nabcde\tf\t";
    TextLayout layout(text, 1000, Fixed, Tab);
    EXPECT_EQ(layout.XOf(1), 10);
    EXPECT_EQ(layout.XOf(2), 40);
    EXPECT_EQ(layout.XOf(3), 50);
    EXPECT_EQ(layout.XOf(10), 50); // "abcde"
    EXPECT_EQ(layout.XOf(11), 80);
    EXPECT_EQ(layout.XOf(13), 120);
    EXPECT_EQ(layout.PositionAt(0, 38), 2u);
    EXPECT_EQ(layout.PositionAt(0, 22), 1u);
    // Runs without their tabs, each where the text stands.
    std::vector<std::pair<std::u16string, int>> runs;
    for (std::size_t line : {0u, 1u})
        layout.ForEachRun(line, 0, 1000, [&](std::size_t a, std::size_t b, int x) {
            runs.emplace_back(text.substr(a, b - a), x);
        });
    EXPECT_EQ(runs, (std::vector<std::pair<std::u16string, int>>{
                        {u"a", 0}, {u"b", 40}, {u"abcde", 0}, {u"f", 80}}));
    // Only what reaches into the area: here from inside "b" of "abcde" to inside "d".
    runs.clear();
    layout.ForEachRun(1, 15, 31, [&](std::size_t a, std::size_t b, int x) {
        runs.emplace_back(text.substr(a, b - a), x);
    });
    EXPECT_EQ(runs, (std::vector<std::pair<std::u16string, int>>{{u"bcd", 10}}));
    // A tab wraps like a space: it stays at the end of the line it overflows.
    EXPECT_EQ(LineTexts(u"abc\tdefg", 60), (std::vector<std::u16string>{u"abc\t", u"defg"}));
}

// After any edit, laying out only what changed gives the lines a fresh layout gives.
TEST(TextLayout, UpdatesMatchAFreshLayout) {
    std::u16string text = u"one two three\r\nfour five six seven eight\r\n\r\nnine\rten\n"
                          u"a longwordthatbreaksacrosslines end";
    TextLayout layout(text, 80, Fixed, Tab);
    const std::u16string pieces[] = {u"x", u" ", u"\r\n", u"\r", u"\n", u"word ", u"\t", u""};
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 600; ++step) {
        const std::size_t at = next(static_cast<unsigned>(text.size() + 1));
        const std::size_t removed = std::min<std::size_t>(next(4), text.size() - at);
        text.erase(at, removed);
        text.insert(at, pieces[next(std::size(pieces))]);
        layout.Update(text);
        const TextLayout fresh(text, 80, Fixed, Tab);
        ASSERT_EQ(layout.Lines(), fresh.Lines()) << "step " << step;
        ASSERT_EQ(layout.Width(), fresh.Width()) << "step " << step;
    }
}

// Laying out costs in proportion to the text, and an edit costs in proportion to the
// paragraph it is in, not to the whole note.
TEST(TextLayout, WorkGrowsWithTheTextNotItsSquare) {
    long long measured = 0;
    auto counted = [&measured](char32_t) {
        ++measured;
        return 10;
    };
    std::u16string words;
    while (words.size() < 100000)
        words += u"lorem ipsum dolor ";
    std::u16string oneWord(100000, u'w');
    for (std::u16string* text : {&words, &oneWord}) {
        measured = 0;
        TextLayout layout(*text, 300, counted, Tab);
        EXPECT_GT(layout.Lines().size(), 3000u);
        EXPECT_LT(measured, 3 * static_cast<long long>(text->size()));
    }

    std::u16string note;
    while (note.size() < 1048576 - 200)
        note += u"a paragraph of a long note, wrapped at the pane's width\r\n";
    TextLayout layout(note, 300, counted, Tab);
    note[note.size() / 2] = u'k';
    measured = 0;
    layout.Update(note);
    EXPECT_LT(measured, 1000);
    EXPECT_EQ(layout.Lines(), TextLayout(note, 300, Fixed, Tab).Lines());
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
        TextLayout layout(c.text, 1000, Fixed, Tab);
        EXPECT_EQ(PlaceRecognizedText(layout, c.text, c.line, c.x, u"hi"), c.expected) << i;
    }
    TextLayout layout(u"ab", 1000, Fixed, Tab);
    const InkTextPlacement far = PlaceRecognizedText(layout, u"ab", 1000, 0, u"hi");
    EXPECT_EQ(far.text.size(), MaxBlankLines * 2 + 2);
}

} // namespace
