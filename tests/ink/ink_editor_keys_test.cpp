// The caret and the text under the keys and the edit commands, natively.
#include "tests/ink/ink_editor_fixture.h"

namespace inkedit_test {
namespace {

// A key with its modifiers, none by default.
struct Press {
    EditKey key;
    KeyModifiers modifiers{};
};
// The first field of KeyModifiers is Shift and the second Ctrl, as these three constants set them.
constexpr KeyModifiers Shift{true, false};
constexpr KeyModifiers Ctrl{false, true};
constexpr KeyModifiers CtrlShift{true, true};

struct KeyCase {
    const char* name;
    std::u16string text;
    std::size_t anchor;
    std::size_t caret;
    std::vector<Press> keys;
    std::pair<std::size_t, std::size_t> selected; // start, end
};

// Lines(30, u"x") has 30 lines of "x\r\n", 3 units each, then "end": line n starts at 3 * n, and
// the last line starts at 90.
std::u16string Lines(int n, std::u16string_view each) {
    std::u16string text;
    for (int i = 0; i < n; ++i)
        text.append(each).append(u"\r\n");
    return text + u"end";
}

// Lines wrap at 38 characters; 12 lines fill the pane.
const KeyCase KeyCases[] = {
    {"left steps over a line break", u"ab\r\ncd", 4, 4, {{EditKey::Left}}, {2, 2}},
    {"right steps over a line break", u"ab\r\ncd", 2, 2, {{EditKey::Right}}, {4, 4}},
    {"left on a selection goes to its start", u"hello", 1, 4, {{EditKey::Left}}, {1, 1}},
    {"right on a selection goes to its end", u"hello", 4, 1, {{EditKey::Right}}, {4, 4}},
    {"ctrl+left to the word's start", u"one two three", 13, 13, {{EditKey::Left, Ctrl}}, {8, 8}},
    {"ctrl+shift+left selects words",
     u"one two three",
     13,
     13,
     {{EditKey::Left, Ctrl}, {EditKey::Left, CtrlShift}},
     {4, 8}},
    {"ctrl+right to the next word", u"one two three", 0, 0, {{EditKey::Right, Ctrl}}, {4, 4}},
    {"shift+arrows select",
     u"hello",
     5,
     5,
     {{EditKey::Left, Shift}, {EditKey::Left, Shift}},
     {3, 5}},
    {"shift+home selects to the line's start",
     u"ab\r\nhello",
     9,
     9,
     {{EditKey::Home, Shift}},
     {4, 9}},
    {"end goes to the line's end", u"ab\r\nhello", 0, 0, {{EditKey::End}}, {2, 2}},
    {"ctrl+end goes to the text's end", u"ab\r\ncd", 0, 0, {{EditKey::End, Ctrl}}, {6, 6}},
    {"ctrl+home goes to the start", u"ab\r\ncd", 5, 5, {{EditKey::Home, Ctrl}}, {0, 0}},
    {"up keeps the column across a short line",
     u"abcdef\r\nx\r\nabcdef",
     16,
     16,
     {{EditKey::Up}, {EditKey::Up}},
     {5, 5}},
    {"down keeps the column across a short line",
     u"abcdef\r\nx\r\nabcdef",
     5,
     5,
     {{EditKey::Down}, {EditKey::Down}},
     {16, 16}},
    {"up on the first line goes to the start", u"abc\r\nd", 2, 2, {{EditKey::Up}}, {0, 0}},
    {"down on the last line goes to the end", u"ab\r\ncd", 4, 4, {{EditKey::Down}}, {6, 6}},
    {"page down moves a pane's height of lines",
     Lines(30, u"x"),
     0,
     0,
     {{EditKey::PageDown}},
     {36, 36}},
    {"page down stops on the last line",
     Lines(30, u"x"),
     0,
     0,
     {{EditKey::PageDown}, {EditKey::PageDown}, {EditKey::PageDown}},
     {90, 90}},
    {"shift+page up selects", Lines(30, u"x"), 90, 90, {{EditKey::PageUp, Shift}}, {54, 90}},
    {"a horizontal move forgets the column",
     u"abcdef\r\nabcdef",
     12,
     12,
     {{EditKey::Up}, {EditKey::Left}, {EditKey::Down}},
     {11, 11}},
};

// Gives each table case the fixture's host and editor.
class CaretKeys : public InkEditorTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CaretKeys, MoveTheCaretAndSelection) {
    const KeyCase& c = GetParam();
    Typing();
    editor.Load({c.text, {}});
    // The anchor is given first, so an anchor past the caret makes a backward selection.
    editor.SetSelection(static_cast<std::int64_t>(c.anchor), static_cast<std::int64_t>(c.caret));
    for (const Press& p : c.keys)
        editor.Key(p.key, p.modifiers);
    EXPECT_EQ(Selection(), c.selected);
    // Caret keys must never change the text.
    EXPECT_EQ(Text(), c.text);
}

// gtest accepts only letters, digits and underscores in test names, so spaces, apostrophes and
// plus signs become underscores.
INSTANTIATE_TEST_SUITE_P(Table, CaretKeys, ::testing::ValuesIn(KeyCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// Enter inserts "\r\n", so "abc" plus Enter plus "de" leaves the caret at 7; Delete at the end
// removes nothing, then Backspace takes the "b".
TEST_F(InkEditorTest, TypedKeysEditTheText) {
    struct Case {
        std::u16string keys; // \r Enter, \b Backspace, \x7F Delete
        std::u16string text;
        std::size_t caret;
    } cases[] = {
        {u"abc\rde", u"abc\r\nde", 7}, {u"abc\r\b", u"abc", 3},
        {u"a\tb", u"a\tb", 3},         {u"ab\x01", u"ab", 2}, // control characters type nothing
        {u"ab\x7F\b", u"a", 1},
    };
    Typing();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys.begin(), c.keys.end()));
        editor.EraseAll();
        for (char16_t ch : c.keys) {
            if (ch == 0x7F)
                editor.Key(EditKey::Delete, {});
            else
                Type(std::u16string(1, ch));
        }
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(Selection(), std::make_pair(c.caret, c.caret));
    }
    editor.Load({u"abcd", {}});
    editor.SetSelection(1, 1);
    // Delete at 1 removes the "b" after the caret.
    editor.Key(EditKey::Delete, {});
    EXPECT_EQ(Text(), u"acd");
    editor.SetSelection(1, 3);
    // Typing over the selected "cd" replaces it, so "aXY" results.
    Type(u"XY");
    EXPECT_EQ(Text(), u"aXY");
}

// Undo takes back one burst of typing at a time: a word with its spaces, a line break, a
// paste, a deletion.
TEST_F(InkEditorTest, UndoTakesBackOneBurstAtATime) {
    // Worked undo order: "word", then "third ", the second line break, "second", the first line
    // break, "line" and "first " each come back as one step.
    Typing();
    Type(u"first line\rsecond\rthird word");
    const std::u16string afterEachUndo[] = {
        u"first line\r\nsecond\r\nthird ",
        u"first line\r\nsecond\r\n",
        u"first line\r\nsecond",
        u"first line\r\n",
        u"first line",
        u"first ",
        u"",
    };
    for (const std::u16string& expected : afterEachUndo) {
        ASSERT_TRUE(editor.Undo());
        EXPECT_EQ(Text(), expected);
    }
    EXPECT_FALSE(editor.Undo());
    while (editor.Redo()) {
    }
    EXPECT_EQ(Text(), u"first line\r\nsecond\r\nthird word");

    // The paste is its own step and each backspace is one too, so undo restores "c", then "d",
    // then removes "cd", the paste and finally "ab".
    editor.EraseAll();
    host.clipboard = InkContent{u"PASTE", {}};
    Type(u"ab");
    editor.Paste();
    Type(u"cd\b\b");
    const std::u16string steps[] = {u"abPASTEc", u"abPASTEcd", u"abPASTE", u"ab", u""};
    for (const std::u16string& expected : steps) {
        ASSERT_TRUE(editor.Undo());
        EXPECT_EQ(Text(), expected);
    }
}

// Cut moves the selection onto the host clipboard; each paste is its own undo step, so one undo
// takes back only the second "abc".
TEST_F(InkEditorTest, CutCopyAndPasteGoThroughTheClipboard) {
    Typing();
    Type(u"abc");
    editor.SelectAll();
    EXPECT_TRUE(editor.Cut());
    EXPECT_EQ(host.clipboard, (InkContent{u"abc", {}}));
    EXPECT_EQ(Text(), u"");
    EXPECT_TRUE(editor.Paste());
    EXPECT_TRUE(editor.Paste());
    EXPECT_EQ(Text(), u"abcabc");
    editor.Undo();
    EXPECT_EQ(Text(), u"abc");
    editor.SetSelection(1, 1);
    // With an empty selection, Copy and Cut both refuse.
    EXPECT_FALSE(editor.Copy()) << "nothing selected";
    EXPECT_FALSE(editor.Cut());

    host.clipboard = InkContent{u"x", {Line(1, 1, 5, 5)}};
    EXPECT_TRUE(editor.Paste());
    // The pasted stroke is the only one in the note, index 0, and becomes the selection.
    EXPECT_EQ(editor.Document().Selection().strokes, std::vector<std::size_t>{0});
    host.clipboard.reset();
    // With nothing on the clipboard, Paste returns false.
    EXPECT_FALSE(editor.Paste());
}

// An edit repaints only the lines that now look different; the caret stands at its place.
TEST_F(InkEditorTest, TypingRepaintsItsLineAndPlacesTheCaret) {
    Typing();
    editor.Load({u"one\r\ntwo\r\nthree", {}});
    // Position 8 is the end of "two": "one\r\n" is 0..4 and "two" 5..7.
    editor.SetSelection(8, 8);
    host.repaints.clear();
    Type(u"x");
    EXPECT_EQ(host.repaints, std::vector<PixelRect>{editor.LineRect(1)});
    EXPECT_EQ(host.caret,
              (PixelRect{4 + 4 * CharPx, 2 + LinePx, 4 + 4 * CharPx + 1, 2 + 2 * LinePx}));
    editor.SetFocused(false);
    EXPECT_FALSE(host.caret);
    editor.SetFocused(true);
    // Style 2, as set by Writing, takes the caret away even with focus.
    editor.SetStyle(2);
    EXPECT_FALSE(host.caret) << "no caret while writing";
}

// Ctrl+End on a 61-line note scrolls so the caret sits within the pane's last two lines, and the
// host's scroll bar follows the new position.
TEST_F(InkEditorTest, CaretKeptInSightScrollsThePane) {
    Typing();
    editor.Load({Lines(60, u"line"), {}});
    editor.Key(EditKey::End, Ctrl);
    const PixelRect caret = *host.caret;
    EXPECT_GT(editor.ScrollY(), 0);
    EXPECT_LE(caret.bottom, PaneHeight);
    EXPECT_GE(caret.top, PaneHeight - 2 * LinePx);
    EXPECT_EQ(host.vertical.pos, editor.ScrollY());

    editor.SetSetup(1, 0); // keyboard edits leave the view alone
    const int scrolled = editor.ScrollY();
    editor.Key(EditKey::Home, Ctrl);
    EXPECT_EQ(editor.ScrollY(), scrolled);
}

} // namespace
} // namespace inkedit_test
