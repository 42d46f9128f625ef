// A written sum recognized in the pane: its value is written after the '=', a tap on it in
// typing mode offers its other readings, and choosing one replaces it as one step.
#include "ink/written_sums.h"
#include "tests/ink/ink_editor_fixture.h"
#include "tests/recognizer/test_data.h"

namespace inkedit_test {
namespace {

class RecognizedSum : public InkEditorTest {
protected:
    RecognizedSum() {
        Writing();
        editor.Load({u"", recognizer_test::LoadLine("twelve-plus-thirty-equals.ink")});
        EXPECT_TRUE(editor.Recognize());
        start = Text().find(u"12+30=");
        Typing();
    }
    // The pane pixel in the middle of the sum.
    std::pair<int, int> SumMiddle() {
        editor.SetSelection(static_cast<std::int64_t>(start), static_cast<std::int64_t>(start));
        const PixelRect word = *editor.AlternatesWordRect();
        editor.SetSelection(0, 0);
        return {(word.left + word.right) / 2, (word.top + word.bottom) / 2};
    }
    void CaretInSum() {
        editor.SetSelection(static_cast<std::int64_t>(start + 1),
                            static_cast<std::int64_t>(start + 1));
    }
    // The first alternate that reads as a sum with a value.
    std::u16string SolvableAlternate() {
        for (const std::u16string& a : editor.Alternates())
            if (a.size() > 1 && a.back() == u'=' && SumValue(a.substr(0, a.size() - 1), u'.'))
                return a;
        return {};
    }
    std::size_t start = 0;
};

TEST_F(RecognizedSum, GetsItsValue) {
    ASSERT_NE(start, std::u16string::npos);
    EXPECT_EQ(Text().substr(start), u"12+30=42");
    EXPECT_TRUE(Strokes().empty());
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(Text(), u"");
    EXPECT_FALSE(Strokes().empty());
}

TEST_F(RecognizedSum, ATapOnItOffersItsAlternates) {
    const auto [x, y] = SumMiddle();
    Tap(x, y);
    EXPECT_EQ(host.wordTaps, 1);
    const std::vector<std::u16string> alternates = editor.Alternates();
    EXPECT_FALSE(alternates.empty());
    EXPECT_LE(alternates.size(), 5u);
    for (const std::u16string& a : alternates)
        EXPECT_NE(a, u"12+30=");
    // Not a tap: a drag over it, a tap past its line's end, a tap in writing mode.
    Drag({{x - 6, y}, {x + 6, y}});
    Tap(PaneWidth - 2, y);
    EXPECT_TRUE(editor.Alternates().empty());
    Writing();
    Tap(x, y);
    EXPECT_EQ(host.wordTaps, 1);
}

TEST_F(RecognizedSum, ChoosingAnAlternateSolvesItAgainAsOneStep) {
    CaretInSum();
    const std::u16string chosen = SolvableAlternate();
    ASSERT_FALSE(chosen.empty());
    ASSERT_TRUE(editor.ChooseAlternate(chosen));
    const std::u16string sum = chosen.substr(0, chosen.size() - 1);
    EXPECT_EQ(Text().substr(start), chosen + *SumValue(sum, u'.'));
    // The original reading is now an alternate of its own.
    const std::vector<std::u16string> now = editor.Alternates();
    EXPECT_NE(std::find(now.begin(), now.end(), u"12+30="), now.end());
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(Text().substr(start), u"12+30=42");
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(Text().substr(start), chosen + *SumValue(sum, u'.'));
}

TEST_F(RecognizedSum, AValueTheUserTypedIsKept) {
    // "42" becomes "40" by hand: the user's own value stays when the sum changes.
    editor.SetSelection(static_cast<std::int64_t>(start + 7), static_cast<std::int64_t>(start + 8));
    Type(u"0");
    CaretInSum();
    const std::u16string chosen = SolvableAlternate();
    ASSERT_FALSE(chosen.empty());
    ASSERT_TRUE(editor.ChooseAlternate(chosen));
    EXPECT_EQ(Text().substr(start), chosen + u"40");
}

TEST_F(RecognizedSum, TurnsBackIntoInk) {
    CaretInSum();
    const std::size_t inkBefore = Strokes().size();
    ASSERT_TRUE(editor.WordToInk());
    EXPECT_EQ(Text().substr(start), u"42");
    EXPECT_GT(Strokes().size(), inkBefore);
    EXPECT_TRUE(editor.Alternates().empty());
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(Text().substr(start), u"12+30=42");
    EXPECT_EQ(Strokes().size(), inkBefore);
}

TEST_F(RecognizedSum, WordsEditedAwayOfferNothing) {
    CaretInSum();
    Type(u"9");
    EXPECT_TRUE(editor.Alternates().empty());
    EXPECT_FALSE(editor.ChooseAlternate(u"12+31="));
    EXPECT_FALSE(editor.WordToInk());
}

} // namespace
} // namespace inkedit_test
