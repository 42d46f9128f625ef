// Correcting a recognized word teaches the writer's forms its changed characters, and the
// next Recognize reads the same ink as corrected.
#include "tests/ink/ink_editor_fixture.h"
#include "tests/recognizer/test_data.h"

namespace inkedit_test {
namespace {

// Starts each test with "12+30" recognized from a stored line of ink in writing mode, then
// switches to typing to correct it.
class CorrectedWord : public InkEditorTest {
protected:
    CorrectedWord() {
        editor.SetWriterForms(&forms);
        Writing();
        editor.Load({u"", recognizer_test::LoadLine("twelve-plus-thirty.ink")});
        EXPECT_TRUE(editor.Recognize());
        // npos if recognition did not read "12+30"; the tests assert this before using start.
        start = Text().find(u"12+30");
        Typing();
    }
    // Recognizes the same ink again: Recognize undone, then done again.
    std::u16string ReadAgain() {
        // Recognize replaced the strokes with text, so undoing until strokes are back restores the
        // ink; the loop also stops once undo fails.
        while (Strokes().empty() && editor.Undo()) {
        }
        Writing();
        // An end of -1 selects to the text's end, so all the ink is recognized.
        editor.SetSelection(0, -1);
        EXPECT_TRUE(editor.Recognize());
        // Skips the spaces and line breaks that may stand before the recognized text.
        return Text().substr(Text().find_first_not_of(u" \r\n"));
    }
    recognizer::WriterForms forms = NewWriterForms();
    std::size_t start = 0;
};

// Takes the first five-character alternate; the forms must then grow by one entry per position
// where it differs from "12+30", and the host is notified once.
TEST_F(CorrectedWord, ChoosingAnAlternateTeachesItsChangedCharacters) {
    ASSERT_NE(start, std::u16string::npos);
    editor.SetSelection(static_cast<std::int64_t>(start + 1), static_cast<std::int64_t>(start + 1));
    std::u16string chosen;
    for (const std::u16string& a : editor.Alternates())
        if (a.size() == 5 && chosen.empty())
            chosen = a;
    ASSERT_FALSE(chosen.empty());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < chosen.size(); ++i)
        changed += chosen[i] != u"12+30"[i];
    ASSERT_TRUE(editor.ChooseAlternate(chosen));
    EXPECT_EQ(forms.Size(), changed);
    EXPECT_EQ(host.formChanges, 1);
    EXPECT_EQ(ReadAgain(), chosen);
    // With the forms cleared, the same ink reads as it did at first.
    forms.Clear();
    EXPECT_EQ(ReadAgain(), u"12+30");
}

// Forms are learned only when the typing run ends, here by Right, and only when the retyped word
// has as many characters as the recognized one.
TEST_F(CorrectedWord, RetypingItWithAsManyCharactersTeachesThem) {
    struct Case {
        std::u16string typed;
        std::size_t learned;
    };
    const Case cases[] = {
        {u"12+10", 1},  // the 3 was a 1
        {u"12+30", 0},  // nothing changed
        {u"12+1", 0},   // fewer characters: which is which is unknown
        {u"12+100", 0}, // more
    };
    for (const Case& c : cases) {
        forms.Clear();
        editor.SetSelection(static_cast<std::int64_t>(start),
                            static_cast<std::int64_t>(start + 5));
        Type(c.typed);
        EXPECT_EQ(forms.Size(), 0u) << "learned before the typing ended";
        editor.Key(EditKey::Right, {});
        EXPECT_EQ(forms.Size(), c.learned) << std::string(c.typed.begin(), c.typed.end());
        // Undoes the retyping until the document's words are not empty again, or undo fails, so
        // each case starts over.
        while (editor.Undo() && editor.Document().Words().empty()) {
        }
    }
    forms.Clear();
    editor.SetSelection(static_cast<std::int64_t>(start), static_cast<std::int64_t>(start + 5));
    Type(u"12+10");
    editor.Key(EditKey::Right, {});
    EXPECT_EQ(forms.Size(), 1u);
    EXPECT_EQ(ReadAgain(), u"12+10");
}

// A retyping undone before the run ends leaves nothing to learn, so no form is added and the host
// is never told.
TEST_F(CorrectedWord, RetypingTakenBackTeachesNothing) {
    editor.SetSelection(static_cast<std::int64_t>(start), static_cast<std::int64_t>(start + 5));
    Type(u"12+10");
    ASSERT_TRUE(editor.Undo());
    editor.Key(EditKey::Right, {});
    EXPECT_EQ(forms.Size(), 0u);
    EXPECT_EQ(host.formChanges, 0);
}

} // namespace
} // namespace inkedit_test
