// Recognized words keep their ink and readings while edits leave them whole, come and go
// with undo and redo, and the values written after recognized sums.
#include "ink/ink_document.h"
#include "ink/written_sums.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each call makes a new origin holding one two-point stroke of width 2 and the given readings,
// with its last member left empty, so tests can compare origins by pointer.
std::shared_ptr<const WordOrigin> Origin(std::vector<std::u16string> readings) {
    return std::make_shared<const WordOrigin>(
        WordOrigin{{InkStroke{{{1, 2}, {3, 4}}, 2, 0}}, std::move(readings), {}});
}

// "ab" then "cd" recognized into "x y" between x and y: "xab cdy" with two words.
struct Recognized {
    InkDocument doc;
    std::shared_ptr<const WordOrigin> first = Origin({u"ab", u"a6"});
    std::shared_ptr<const WordOrigin> second = Origin({u"cd", u"ed"});

    // Stroke 0 is replaced by "ab cd" inserted at 1, and the spans are relative to the inserted
    // text: (0,2) and (3,5) land at (1,3) and (4,6) in "xab cdy".
    Recognized() {
        doc.Load({u"xy", {InkStroke{{{0, 0}}, 2, 0}}});
        doc.ReplaceStrokesWithText({0}, 1, u"ab cd", {{0, 2, first}, {3, 5, second}});
    }
    // Each word as start, end and its first reading.
    std::vector<std::tuple<std::size_t, std::size_t, std::u16string>> Words() const {
        std::vector<std::tuple<std::size_t, std::size_t, std::u16string>> out;
        // Only the first reading is reported, so every origin used here needs at least one
        // reading.
        for (const RecognizedWord& w : doc.Words())
            out.emplace_back(w.start, w.end, w.origin->readings.front());
        return out;
    }
};

using Words = std::vector<std::tuple<std::size_t, std::size_t, std::u16string>>;

TEST(RecognizedWords, EditsMoveThemOrForgetThemAndUndoBringsThemBack) {
    const struct {
        const char* name;
        std::int64_t start, end; // the selection the edit replaces
        std::u16string_view typed;
        Words words;
    } cases[] = {
        {"typed before both", 0, 0, u"11", {{3, 5, u"ab"}, {6, 8, u"cd"}}},
        {"typed right after the first", 3, 3, u"!", {{1, 3, u"ab"}, {5, 7, u"cd"}}},
        {"typed inside the first", 2, 2, u"q", {{5, 7, u"cd"}}},
        {"the first deleted", 1, 3, u"", {{2, 4, u"cd"}}},
        {"a selection cutting into both", 2, 5, u"", {}},
        {"typed at the end", 7, 7, u"z", {{1, 3, u"ab"}, {4, 6, u"cd"}}},
    };
    // Traced: two units typed at 0 shift both words by 2. Text typed at 3, the first word's end,
    // leaves that word whole and shifts the second by 1. A selection of 1..3 forgets the first
    // word and pulls the second back by 2, to (2,4).
    for (const auto& c : cases) {
        Recognized r;
        r.doc.SetTextSelection(c.start, c.end);
        // An empty typed string means the selection is deleted instead of replaced.
        if (c.typed.empty())
            r.doc.DeleteSelection();
        else
            r.doc.InsertText(c.typed);
        EXPECT_EQ(r.Words(), c.words) << c.name;
        // Undone, the edit gives back every word it forgot, and redone takes them again.
        ASSERT_TRUE(r.doc.Undo()) << c.name;
        EXPECT_EQ(r.Words(), (Words{{1, 3, u"ab"}, {4, 6, u"cd"}})) << c.name;
        ASSERT_TRUE(r.doc.Redo()) << c.name;
        EXPECT_EQ(r.Words(), c.words) << c.name;
    }
}

TEST(RecognizedWords, UndoOfRecognizeTakesThemAwayAndRedoBringsThemBack) {
    Recognized r;
    ASSERT_EQ(r.doc.Text(), u"xab cdy");
    // Undoing the recognition brings back the stroke it consumed and drops both words.
    ASSERT_TRUE(r.doc.Undo());
    EXPECT_EQ(r.doc.Text(), u"xy");
    EXPECT_EQ(r.doc.Strokes().size(), 1u);
    EXPECT_TRUE(r.doc.Words().empty());
    ASSERT_TRUE(r.doc.Redo());
    EXPECT_EQ(r.Words(), (Words{{1, 3, u"ab"}, {4, 6, u"cd"}}));
    // Redo restores the very same origin object, not a copy with equal contents.
    EXPECT_EQ(r.doc.Words()[0].origin, r.first);
}

TEST(RecognizedWords, ReplacingOneIsOneStepThatUndoTakesBack) {
    Recognized r;
    // The first word becomes "a6b", the second moves along with it.
    r.doc.ReplaceRecognized(1, 6, u"a6b cd", {{1, 4, r.first}, {5, 7, r.second}}, 4);
    EXPECT_EQ(r.doc.Text(), u"xa6b cdy");
    EXPECT_EQ(r.Words(), (Words{{1, 4, u"ab"}, {5, 7, u"cd"}}));
    EXPECT_EQ(r.doc.Selection().caret, 4u);
    ASSERT_TRUE(r.doc.Undo());
    EXPECT_EQ(r.doc.Text(), u"xab cdy");
    EXPECT_EQ(r.Words(), (Words{{1, 3, u"ab"}, {4, 6, u"cd"}}));
    ASSERT_TRUE(r.doc.Redo());
    EXPECT_EQ(r.Words(), (Words{{1, 4, u"ab"}, {5, 7, u"cd"}}));
}

TEST(RecognizedWords, AWordTurnsBackIntoItsInk) {
    Recognized r;
    // Only the word's own units [4,6) are removed, so the space before it stays and "xab y" is
    // left, with the word's ink put back as the only stroke.
    ASSERT_TRUE(r.doc.WordToInk(1));
    EXPECT_EQ(r.doc.Text(), u"xab y");
    ASSERT_EQ(r.doc.Strokes().size(), 1u);
    EXPECT_EQ(r.doc.Strokes()[0], r.second->ink[0]);
    EXPECT_EQ(r.Words(), (Words{{1, 3, u"ab"}}));
    ASSERT_TRUE(r.doc.Undo());
    EXPECT_EQ(r.doc.Text(), u"xab cdy");
    // The recognition had consumed the note's only stroke, so undoing the return to ink leaves no
    // strokes.
    EXPECT_TRUE(r.doc.Strokes().empty());
    EXPECT_EQ(r.Words(), (Words{{1, 3, u"ab"}, {4, 6, u"cd"}}));
    // Index 2 is past the last of the two words.
    EXPECT_FALSE(r.doc.WordToInk(2));
}

// Both ends count: word 0 spans [1,3] and word 1 ends at 6, while 0 and 7 belong to no word.
TEST(RecognizedWords, TheWordAtAPlaceIncludesItsEdges) {
    Recognized r;
    EXPECT_EQ(r.doc.WordAt(0), std::nullopt);
    EXPECT_EQ(r.doc.WordAt(1), 0u);
    EXPECT_EQ(r.doc.WordAt(3), 0u);
    EXPECT_EQ(r.doc.WordAt(6), 1u);
    EXPECT_EQ(r.doc.WordAt(7), std::nullopt);
}

TEST(RecognizedWords, LoadingANoteForgetsThem) {
    Recognized r;
    // The text is the same as before, yet loading drops every word.
    r.doc.Load({u"xab cdy", {}});
    EXPECT_TRUE(r.doc.Words().empty());
}

TEST(WrittenSums, ValueOfASum) {
    const struct {
        std::u16string_view sum;
        char16_t separator;
        std::optional<std::u16string> value;
    } cases[] = {
        {u"12+30", u'.', u"42"},
        {u"(4+2.5)/5", u'.', u"1.3"},
        {u"2,5+1", u',', u"3,5"},
        {u"843x719", u'.', u"606117"},
        {u"0.1+0.2", u'.', u"0.3"},
        {u"1/3", u'.', u"0.333333333333333"},
        {u"2/3", u',', u"0,666666666666667"},
        {u"10-12", u'.', u"-2"},
        // What is no sum gets nothing: no operator, a word, a division by zero, nothing.
        {u"12", u'.', std::nullopt},
        {u"-5", u'.', std::nullopt},
        {u"Total 12+3", u'.', std::nullopt},
        {u"1/0", u'.', std::nullopt},
        {u"12+", u'.', std::nullopt},
        {u"", u'.', std::nullopt},
    };
    // Each char16_t unit is narrowed to a char for the failure message, which reads right for
    // these ASCII sums.
    for (const auto& c : cases)
        EXPECT_EQ(SumValue(c.sum, c.separator), c.value) << std::string(c.sum.begin(), c.sum.end());
}

// In "12+30=\nab 1+1=\n7=", the words start at 0, 7, 10 and 15. Each second number here equals the
// length of that word in the text.
TEST(WrittenSums, EachLineEndingWithEqualsGetsItsValueAndLaterWordsMove) {
    InkRecognition read{u"12+30=\nab 1+1=\n7=", {{0, 6, {}, {}, {}}, {7, 2, {}, {}, {}},
                                                  {10, 4, {}, {}, {}}, {15, 2, {}, {}, {}}}};
    SolveWrittenSums(read, u'.');
    // "ab 1+1" holds a word: no sum. "7" has no operator.
    EXPECT_EQ(read.text, u"12+30=42\nab 1+1=\n7=");
    // "42" is inserted after the first "=", so the later words move by 2: 7→9, 10→12, 15→17.
    const std::vector<std::size_t> starts = {0, 9, 12, 17};
    for (std::size_t i = 0; i < starts.size(); ++i)
        EXPECT_EQ(read.words[i].start, starts[i]) << i;
}

} // namespace
