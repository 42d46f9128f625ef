/*
 * Tests InkDocument, which holds a note's text and its strokes together with a selection, an undo
 * history, a modified flag, a revision and a record of changes. A table of edits is run through
 * one shared check: prepare a selection, snapshot content and selection, edit, then undo and redo.
 * Each edit must land on the expected content, undo exactly, redo exactly and mark the document
 * modified. The single tests pin merged typing runs, dropped redo, forgotten history, the history
 * limit, edits that do nothing, edit-control selection rules, caret and word stops, copying the
 * selection, change reports and revision numbers.
 */
#include "ink/ink_document.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Every test stroke has the same last two fields, so two strokes compare equal exactly when their
// endpoints do.
InkStroke Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    return InkStroke{{{x0, y0}, {x1, y1}}, 2, 0};
}

// Offsets in the cases count UTF-16 units of this text: "first line" is 0..9, the line break is
// 10..11 and "second" starts at 12.
InkContent Sample() {
    return InkContent{u"first line\r\nsecond", {Line(0, 0, 10, 10), Line(20, 20, 30, 30)}};
}

// Going through Load gives a starting document with no undo history and no modified flag, as
// LoadForgetsHistoryAndModified checks.
InkDocument Loaded(InkContent content) {
    InkDocument doc;
    doc.Load(std::move(content));
    return doc;
}

// Every edit must come back exactly with undo and go again with redo, selection included,
// and each step must mark the document modified.
struct EditCase {
    // The name generator returns this unchanged as the test name, so it may hold only letters,
    // digits and underscores.
    const char* name;
    // Runs before the snapshot, so a selection set here is what undo must bring back.
    std::function<void(InkDocument&)> prepare;
    std::function<void(InkDocument&)> edit;
    // The content expected straight after the edit and again after redo.
    InkContent expected;
};

// Lets gtest print a case by its name instead of dumping the bytes of its std::function members.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class ReversibleEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(ReversibleEdit, UndoRestoresAndRedoRepeats) {
    const EditCase& c = GetParam();
    InkDocument doc = Loaded(Sample());
    c.prepare(doc);
    const InkContent before = doc.Content();
    const InkSelection selectionBefore = doc.Selection();

    c.edit(doc);
    EXPECT_EQ(doc.Content(), c.expected);
    EXPECT_TRUE(doc.Modified());
    const InkSelection selectionAfter = doc.Selection();

    // Clearing the flag first proves that undo marks the document modified itself, rather than
    // leaving the edit's flag standing.
    doc.SetModified(false);
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Content(), before);
    EXPECT_EQ(doc.Selection(), selectionBefore);
    EXPECT_TRUE(doc.Modified());
    // Loaded starts with no history, so one undo emptying it shows the edit was recorded as
    // exactly one step.
    EXPECT_FALSE(doc.CanUndo());

    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(doc.Content(), c.expected);
    EXPECT_EQ(doc.Selection(), selectionAfter);
    EXPECT_FALSE(doc.CanRedo());
}

// The prepare step for cases that edit the loaded sample as it is, with nothing selected.
const auto Nothing = [](InkDocument&) {};

// Worked cases: inserting "a\nb\rc" at 5 turns each lone \n or \r into \r\n; backspace at 12 and
// delete at 10 each remove the whole two-unit line break; recognizing stroke 0 inserts " ink" at 5
// and drops that stroke.
INSTANTIATE_TEST_SUITE_P(
    Edits, ReversibleEdit,
    ::testing::Values(EditCase{"AddStroke",
                               Nothing,
                               [](InkDocument& d) { d.AddStroke(Line(5, 5, 6, 6)); },
                               {u"first line\r\nsecond",
                                {Line(0, 0, 10, 10), Line(20, 20, 30, 30), Line(5, 5, 6, 6)}}},
                      EditCase{"TypeOverSelection",
                               [](InkDocument& d) { d.SetTextSelection(0, 5); },
                               [](InkDocument& d) { d.InsertText(u"1st", true); },
                               {u"1st line\r\nsecond", Sample().strokes}},
                      EditCase{"PasteLineBreaksNormalised",
                               [](InkDocument& d) { d.SetTextSelection(5, 5); },
                               [](InkDocument& d) { d.InsertText(u"a\nb\rc"); },
                               {u"firsta\r\nb\r\nc line\r\nsecond", Sample().strokes}},
                      EditCase{"BackspaceJoinsLines",
                               [](InkDocument& d) { d.SetTextSelection(12, 12); },
                               [](InkDocument& d) { d.DeleteBackward(); },
                               {u"first linesecond", Sample().strokes}},
                      EditCase{"DeleteJoinsLines",
                               [](InkDocument& d) { d.SetTextSelection(10, 10); },
                               [](InkDocument& d) { d.DeleteForward(); },
                               {u"first linesecond", Sample().strokes}},
                      EditCase{"ClearTextAndStroke",
                               [](InkDocument& d) {
                                   // Units 6..9 are "line", so deleting them leaves "first " just
                                   // before the line break.
                                   d.SetTextSelection(6, 10);
                                   // Index 1 is the second sample stroke; it is deleted in the
                                   // same step as the selected text.
                                   d.SelectStrokes({1});
                               },
                               [](InkDocument& d) { d.DeleteSelection(); },
                               {u"first \r\nsecond", {Line(0, 0, 10, 10)}}},
                      EditCase{"PasteTextAndInk",
                               [](InkDocument& d) { d.SetTextSelection(0, 0); },
                               [](InkDocument& d) {
                                   // The pasted text goes in at the caret, 0, while the pasted
                                   // stroke is appended after the existing ones.
                                   d.Paste({u"x", {Line(1, 2, 3, 4)}});
                               },
                               {u"xfirst line\r\nsecond",
                                {Line(0, 0, 10, 10), Line(20, 20, 30, 30), Line(1, 2, 3, 4)}}},
                      EditCase{"EraseAll", Nothing, [](InkDocument& d) { d.EraseAll(); }, {}},
                      EditCase{"RecognizeFirstStroke",
                               Nothing,
                               [](InkDocument& d) { d.ReplaceStrokesWithText({0}, 5, u" ink"); },
                               {u"first ink line\r\nsecond", {Line(20, 20, 30, 30)}}},
                      EditCase{
                          "MoveSelectedStroke",
                          [](InkDocument& d) { d.SelectStrokes({0}); },
                          [](InkDocument& d) { d.MoveSelectedStrokes(3, -1); },
                          {u"first line\r\nsecond", {Line(3, -1, 13, 9), Line(20, 20, 30, 30)}}}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// Single characters inserted with the second argument true merge into one step until the caret
// moves, so "abc" is one step and "X", inserted at position 1, is another; redo puts the caret
// back at 3, the end of the run.
TEST(InkDocument, TypingRunIsOneUndoStepUntilTheCaretMoves) {
    InkDocument doc;
    for (char16_t c : std::u16string(u"abc"))
        doc.InsertText(std::u16string(1, c), true);
    doc.MoveCaret(1, false);
    doc.InsertText(u"X", true);
    EXPECT_EQ(doc.Text(), u"aXbc");

    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Text(), u"abc");
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Text(), u"");
    EXPECT_FALSE(doc.CanUndo());
    ASSERT_TRUE(doc.Redo());
    EXPECT_EQ(doc.Text(), u"abc");
    EXPECT_EQ(doc.SelectionStart(), 3u);
}

// Undo leaves one stroke and a redo step; the new text edit discards that redo step, so the undone
// stroke cannot return.
TEST(InkDocument, NewEditAfterUndoDropsRedo) {
    InkDocument doc;
    doc.AddStroke(Line(0, 0, 1, 1));
    doc.AddStroke(Line(2, 2, 3, 3));
    doc.Undo();
    ASSERT_TRUE(doc.CanRedo());
    doc.InsertText(u"t");
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_FALSE(doc.Redo());
    EXPECT_EQ(doc.Strokes().size(), 1u);
}

// After the stroke is undone the text remains, so EraseAll has something to erase and returns
// true; ForgetHistory then drops undo and redo alike but keeps the content as it is.
TEST(InkDocument, ForgottenHistoryBringsNothingBack) {
    InkDocument doc;
    doc.InsertText(u"old note");
    doc.AddStroke(Line(0, 0, 1, 1));
    doc.Undo();
    ASSERT_TRUE(doc.EraseAll());
    doc.ForgetHistory();
    EXPECT_FALSE(doc.Undo());
    EXPECT_FALSE(doc.Redo());
    EXPECT_EQ(doc.Text(), u"");
    EXPECT_TRUE(doc.Strokes().empty());
    // Later edits are undone as before.
    doc.InsertText(u"new");
    ASSERT_TRUE(doc.Undo());
    EXPECT_EQ(doc.Text(), u"");
}

// Adding HistoryLimit + 5 strokes pushes the 5 oldest steps out, so only HistoryLimit undos
// succeed and 5 strokes stay.
TEST(InkDocument, HistoryKeepsTheLatestSteps) {
    InkDocument doc;
    for (std::size_t i = 0; i < InkDocument::HistoryLimit + 5; ++i)
        doc.AddStroke(Line(0, 0, 1, 1));
    std::size_t undone = 0;
    while (doc.Undo())
        ++undone;
    EXPECT_EQ(undone, InkDocument::HistoryLimit);
    EXPECT_EQ(doc.Strokes().size(), 5u);
}

// Backspace at 0, delete at the end, deleting an empty selection, pasting empty content, moving
// with no strokes selected and erasing an empty document each return false and record no step.
TEST(InkDocument, NothingToDoChangesNothing) {
    InkDocument doc = Loaded({u"ab", {}});
    doc.SetTextSelection(0, 0);
    EXPECT_FALSE(doc.DeleteBackward());
    doc.SetTextSelection(2, 2);
    EXPECT_FALSE(doc.DeleteForward());
    EXPECT_FALSE(doc.DeleteSelection());
    EXPECT_FALSE(doc.Paste({}));
    EXPECT_FALSE(doc.MoveSelectedStrokes(1, 1));
    InkDocument empty;
    EXPECT_FALSE(empty.EraseAll());
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(doc.CanUndo());
}

// Load replaces everything: the history, the modified flag and the selection all go with the old
// content.
TEST(InkDocument, LoadForgetsHistoryAndModified) {
    InkDocument doc;
    doc.InsertText(u"abc");
    doc.Load(Sample());
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_EQ(doc.Content(), Sample());
    EXPECT_FALSE(doc.HasSelection());
}

// Start and end are signed, as an edit control takes them; anchor and caret are what the document
// keeps after clamping.
struct SelectionCase {
    std::int64_t start, end;
    std::size_t anchor, caret;
};

// Worked cases: end -1 runs to the end, 6; start 4 with end 1 keeps a backward selection; 100
// clamps to 6; and 3, inside "\r\n", snaps back to 2.
TEST(InkDocument, SetTextSelectionFollowsEditControlRules) {
    // Text "ab\r\ncd" has 6 units; position 3 splits the line break.
    const SelectionCase cases[] = {
        {0, -1, 0, 6},    {1, 2, 1, 2}, {4, 1, 4, 1}, {2, 100, 2, 6},
        {100, 100, 6, 6}, {3, 3, 2, 2}, {0, 3, 0, 2},
    };
    for (const SelectionCase& c : cases) {
        InkDocument doc = Loaded({u"ab\r\ncd", {}});
        doc.SetTextSelection(c.start, c.end);
        EXPECT_EQ(doc.Selection().anchor, c.anchor) << c.start << "," << c.end;
        EXPECT_EQ(doc.Selection().caret, c.caret) << c.start << "," << c.end;
    }
    InkDocument doc = Loaded({u"abcd", {}});
    doc.SetTextSelection(1, 3);
    // A negative start removes the text selection and leaves the caret at the former end, 3.
    doc.SetTextSelection(-1, 0);
    EXPECT_EQ(doc.SelectionStart(), 3u);
    EXPECT_FALSE(doc.HasTextSelection());
}

// Units: "a" is 0, the line break 1..2, the surrogate pair 3..4 and "b" 5, so neither a line break
// nor a pair is ever split.
TEST(InkDocument, CaretStepsOverLineBreaksAndSurrogatePairs) {
    const std::u16string text = u"a\r\n\U0001F600b";
    InkDocument doc = Loaded({text, {}});
    std::vector<std::size_t> forward{0};
    while (forward.back() < text.size())
        forward.push_back(doc.NextPosition(forward.back()));
    EXPECT_EQ(forward, (std::vector<std::size_t>{0, 1, 3, 5, 6}));
    std::vector<std::size_t> back{6};
    while (back.back() > 0)
        back.push_back(doc.PreviousPosition(back.back()));
    EXPECT_EQ(back, (std::vector<std::size_t>{6, 5, 3, 1, 0}));

    // Backspace from 5 removes both units of the pair at once.
    doc.SetTextSelection(5, 5);
    doc.DeleteBackward();
    EXPECT_EQ(doc.Text(), u"a\r\nb");
}

// Units: "one" 0..2, two spaces 3..4, "two" 5..7, the line break 8..9, "three" 10..14; word starts
// are 0, 5, 10 and 15, the end.
TEST(InkDocument, WordStopsSkipSpacesAndLineBreaks) {
    const std::u16string text = u"one  two\r\nthree";
    InkDocument doc = Loaded({text, {}});
    std::vector<std::size_t> right{0};
    while (right.back() < text.size())
        right.push_back(doc.NextWordStart(right.back()));
    EXPECT_EQ(right, (std::vector<std::size_t>{0, 5, 10, 15}));
    std::vector<std::size_t> left{15};
    while (left.back() > 0)
        left.push_back(doc.WordStartBefore(left.back()));
    EXPECT_EQ(left, (std::vector<std::size_t>{15, 10, 5, 0}));
    // From inside a word, the stop before is that word's own start.
    EXPECT_EQ(doc.WordStartBefore(7), 5u);
}

TEST(InkDocument, WordAroundIsWhatADoubleClickSelects) {
    const InkDocument doc = Loaded({u"one  two\r\nthree", {}});
    const std::pair<std::size_t, std::size_t> expected[] = {
        {0, 3},   {0, 3},   {0, 3},   {0, 3}, // in "one" and right after it
        {3, 5},                               // between the spaces: the spaces
        {5, 8},   {5, 8},   {5, 8},   {5, 8}, // "two", up to the line break
        {5, 8},                               // inside "\r\n": the caret belongs before it
        {10, 15}, {10, 15}, {10, 15}, {10, 15}, {10, 15}, {10, 15}};
    for (std::size_t pos = 0; pos < std::size(expected); ++pos)
        EXPECT_EQ(doc.WordAround(pos), expected[pos]) << "at " << pos;
    // On empty text the word around 0 is the empty range at 0.
    EXPECT_EQ(Loaded({u"", {}}).WordAround(0), (std::pair<std::size_t, std::size_t>{0, 0}));
}

// SelectedContent copies exactly the selected text and strokes, so after SelectAll it equals the
// whole sample.
TEST(InkDocument, SelectAllCoversTextAndInkAndCopies) {
    InkDocument doc = Loaded(Sample());
    EXPECT_FALSE(doc.HasSelection());
    doc.SelectAll();
    EXPECT_TRUE(doc.HasSelection());
    EXPECT_EQ(doc.SelectedContent(), Sample());

    doc.SetTextSelection(0, 5);
    // The out-of-range index 7 and the repeated 1 are dropped, leaving just stroke 1.
    doc.SelectStrokes({1, 7, 1});
    EXPECT_EQ(doc.Selection().strokes, std::vector<std::size_t>{1});
    EXPECT_EQ(doc.SelectedContent(), (InkContent{u"first", {Line(20, 20, 30, 30)}}));
}

// With ink selected, backspace deletes only that ink, not the character before the caret at 3, and
// then clears the selection.
TEST(InkDocument, BackspaceWithSelectedInkDeletesOnlyTheSelection) {
    InkDocument doc = Loaded(Sample());
    doc.SetTextSelection(3, 3);
    doc.SelectStrokes({0});
    EXPECT_TRUE(doc.DeleteBackward());
    EXPECT_EQ(doc.Text(), Sample().text);
    EXPECT_EQ(doc.Strokes(), std::vector<InkStroke>{Line(20, 20, 30, 30)});
    EXPECT_FALSE(doc.HasSelection());
}

TEST(InkDocument, PastedInkBecomesTheSelection) {
    InkDocument doc = Loaded(Sample());
    doc.Paste({u"", {Line(1, 1, 2, 2), Line(3, 3, 4, 4)}});
    // The pasted strokes are appended after the two already there, at 2 and 3, and become the
    // selection.
    EXPECT_EQ(doc.Selection().strokes, (std::vector<std::size_t>{2, 3}));
}

// Deleting every odd stroke of 5000 leaves the even ones, so index 1 now holds former stroke 2;
// undo must put each deleted stroke back at its own index.
TEST(InkDocument, UndoOfLargeEraseRestoresOrder) {
    InkContent big;
    for (std::int32_t i = 0; i < 5000; ++i)
        big.strokes.push_back(Line(i, 0, i, 1));
    InkDocument doc = Loaded(big);
    std::vector<std::size_t> odd;
    for (std::size_t i = 1; i < 5000; i += 2)
        odd.push_back(i);
    doc.SelectStrokes(odd);
    doc.DeleteSelection();
    ASSERT_EQ(doc.Strokes().size(), 2500u);
    EXPECT_EQ(doc.Strokes()[1], Line(2, 0, 2, 1));
    doc.Undo();
    EXPECT_EQ(doc.Content(), big);
}

TEST(InkDocument, ChangesReportTextAndTheInkAreaTouched) {
    InkDocument doc = Loaded(Sample());
    // A fresh load reports everything once; TakeChange resets what it returns, so the next call
    // reports nothing.
    EXPECT_TRUE(doc.TakeChange().everything);
    EXPECT_FALSE(doc.TakeChange().everything);

    doc.SelectStrokes({1});
    doc.MoveSelectedStrokes(10, 0);
    InkChange change = doc.TakeChange();
    EXPECT_FALSE(change.text);
    // Stroke 1 spans 20..30; moved 10 right, old and new place together cover x 20..40 and y
    // 20..30.
    EXPECT_EQ(change.inkArea, StrokeBounds(Line(20, 20, 40, 30)));

    doc.InsertText(u"x");
    change = doc.TakeChange();
    EXPECT_TRUE(change.text);
    EXPECT_TRUE(change.inkArea.Empty());

    doc.Undo();
    EXPECT_TRUE(doc.TakeChange().text);
}

// The revision changes with every content edit, undo included, but not with a selection change
// such as SelectAll.
TEST(InkDocument, RevisionMovesWithEveryContentChange) {
    InkDocument doc;
    const auto r0 = doc.Revision();
    doc.AddStroke(Line(0, 0, 1, 1));
    const auto r1 = doc.Revision();
    EXPECT_NE(r1, r0);
    doc.SelectAll();
    EXPECT_EQ(doc.Revision(), r1);
    doc.Undo();
    EXPECT_NE(doc.Revision(), r1);
}

} // namespace
