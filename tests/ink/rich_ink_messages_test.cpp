// The messages the note pane's owner sends, and the results it relies on.
#include "rich_ink_fixture_win.h"

#include <functional>

namespace richink_test {
namespace {

// Text of 14 UTF-16 units ("Shopping" 8, CR LF 2, "milk" 4) and two strokes; the length and
// selection checks below rely on that 14.
const InkContent Note{u"Shopping\r\nmilk", {Line(20, 80, 60, 80), Line(20, 100, 60, 120)}};

using RichInkMessages = RichInkPane;

TEST_F(RichInkMessages, TextLengthAndTextCountTypedTextOnly) {
    // A fresh pane reports length 0, and loading strokes with empty text still reports 0: only
    // typed text counts toward the length.
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), 0);
    Load({u"", Note.strokes});
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), 0);
    EXPECT_EQ(Text(), L"");
    Load(Note);
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), 14);
    EXPECT_EQ(Text(), L"Shopping\r\nmilk");

    // Five slots are preset to 'x', so a missing terminator would show up in the wstring. A count
    // of 5 leaves room for 4 characters and the null, so the call returns 4 and the buffer reads
    // "Shop".
    wchar_t small[5] = {L'x', L'x', L'x', L'x', L'x'};
    EXPECT_EQ(Send(WM_GETTEXT, 5, reinterpret_cast<LPARAM>(small)), 4);
    EXPECT_EQ(std::wstring(small), L"Shop");
}

TEST_F(RichInkMessages, SelectionGetAndSet) {
    Load(Note);
    DWORD start = 99, end = 99;
    // After a load the caret is at 0. EM_GETSEL returns MAKELONG(start, end), which is 0 for 0..0,
    // and it also fills both DWORDs.
    EXPECT_EQ(Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end)), 0);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 0u);
    EXPECT_EQ(Send(RIM_HASSELECTION), 0);

    Send(EM_SETSEL, 2, 5);
    EXPECT_EQ(Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end)),
              MAKELONG(2, 5));
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 5u);
    EXPECT_NE(Send(RIM_HASSELECTION), 0);

    // An end of -1 reaches the end of the text, 14 units.
    Send(EM_SETSEL, 0, -1); // the whole note
    Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 14u);

    Send(EM_SETSEL, 3, 3); // a caret only, no ink selected either
    EXPECT_EQ(Send(RIM_HASSELECTION), 0);
    Send(EM_SETSEL, 3, 6);
    // After 3..6, a start of -1 collapses the range to 6..6.
    Send(EM_SETSEL, static_cast<WPARAM>(-1), 0); // drops the selection, caret at its end
    Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 6u);
    EXPECT_EQ(end, 6u);
}

// Text and ink are selected in two steps, and WM_CLEAR then removes both; no selection is left
// afterwards.
TEST_F(RichInkMessages, SelectAllStepsAndClearEmptyThePane) {
    Load(Note);
    Send(RIM_SELECTALL_TEXT);
    EXPECT_NE(Send(RIM_HASSELECTION), 0);
    Send(RIM_SELECTALL_INK);
    Send(WM_CLEAR);
    EXPECT_EQ(Content(), InkContent{});
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), 0);
    EXPECT_EQ(Send(RIM_HASSELECTION), 0);
}

TEST_F(RichInkMessages, EraseAllEmptiesThePaneAndCanBeUndone) {
    Load(Note);
    Send(RIM_ERASEALL);
    EXPECT_EQ(Content(), InkContent{});
    // Erasing counts as a change, and one RIM_UNDO restores both the text and the strokes.
    EXPECT_NE(Send(EM_GETMODIFY), 0);
    Send(RIM_UNDO);
    EXPECT_EQ(Content(), Note);
}

// Every change the user can make sets the modified flag; EM_SETMODIFY 0 clears it.
TEST_F(RichInkMessages, EveryUserChangeSetsModified) {
    // Each name labels the failure messages, and each act runs its change against the fixture.
    struct Change {
        const char* name;
        std::function<void(RichInkMessages&)> act;
    };
    const Change changes[] = {
        {"typing", [](RichInkMessages& t) { t.Type(L"a"); }},
        {"enter", [](RichInkMessages& t) { t.Type(L"\r"); }},
        {"backspace", [](RichInkMessages& t) { t.Type(L"\b"); }},
        {"delete key",
         [](RichInkMessages& t) {
             // The loop below leaves the caret at 14, the end, where Delete has nothing after it
             // to remove; moving it to 0 gives Delete a character.
             t.Send(EM_SETSEL, 0, 0);
             t.Key(VK_DELETE);
         }},
        {"stroke",
         [](RichInkMessages& t) {
             // The stroke lies at y 150..160, clear of the note's own ink.
             t.Drag({{10, 150}, {40, 160}});
         }},
        {"clear",
         [](RichInkMessages& t) {
             t.Send(EM_SETSEL, 0, 3);
             t.Send(WM_CLEAR);
         }},
        {"cut",
         [](RichInkMessages& t) {
             t.Send(EM_SETSEL, 0, 3);
             t.Send(WM_CUT);
         }},
        {"paste",
         [](RichInkMessages& t) {
             t.Send(EM_SETSEL, 0, 3);
             t.Send(WM_COPY);
             // The copy comes first so the clipboard holds something to paste. Resetting the flag
             // then leaves the paste alone to set it.
             t.Send(EM_SETMODIFY, 0);
             t.Send(WM_PASTE);
         }},
        {"erase all", [](RichInkMessages& t) { t.Send(RIM_ERASEALL); }},
        {"undo",
         [](RichInkMessages& t) {
             // Typing gives undo something to revert; the flag is cleared in between so only the
             // undo can set it again.
             t.Type(L"z");
             t.Send(EM_SETMODIFY, 0);
             t.Send(RIM_UNDO);
         }},
        {"redo",
         [](RichInkMessages& t) {
             // Type then undo so there is a step to redo; only the redo may set the flag.
             t.Type(L"z");
             t.Send(RIM_UNDO);
             t.Send(EM_SETMODIFY, 0);
             t.Send(RIM_REDO);
         }},
    };
    // Each change starts from a fresh load, which leaves the flag clear, with the caret at 14 so
    // typing and backspace act at the note's end.
    for (const Change& change : changes) {
        Load(Note);
        Send(EM_SETSEL, 14, 14);
        EXPECT_EQ(Send(EM_GETMODIFY), 0) << change.name;
        change.act(*this);
        EXPECT_NE(Send(EM_GETMODIFY), 0) << change.name;
        Send(EM_SETMODIFY, 0);
        EXPECT_EQ(Send(EM_GETMODIFY), 0) << change.name;
    }
}

// Selecting, every setting message, and an undo with empty history must all leave both the flag
// and the content untouched.
TEST_F(RichInkMessages, SelectingAndSettingsAreNoChange) {
    Load(Note);
    Send(RIM_SELECTALL_TEXT);
    Send(RIM_SELECTALL_INK);
    Send(EM_SETSEL, 1, 2);
    // Zoom travels in lParam as a percentage, with wParam 0.
    Send(RIM_SETZOOM, 0, 300);
    Send(RIM_SETSTYLE, 0x10);
    Send(RIM_SETINPUTMODE, 1);
    Send(RIM_SETUP3, 2);
    Send(RIM_SETINDEXED, 0, 200);
    Send(RIM_UNDO); // nothing to undo
    EXPECT_EQ(Send(EM_GETMODIFY), 0);
    EXPECT_EQ(Content(), Note);
}

TEST_F(RichInkMessages, UndoRedoAndTheirQueries) {
    EXPECT_EQ(Send(EM_CANUNDO), 0);
    EXPECT_EQ(Send(RIM_CANREDO), 0);
    Type(L"ab");
    EXPECT_NE(Send(EM_CANUNDO), 0);
    Send(RIM_UNDO);
    EXPECT_EQ(Text(), L"");
    EXPECT_EQ(Send(EM_CANUNDO), 0);
    EXPECT_NE(Send(RIM_CANREDO), 0);
    Send(RIM_REDO);
    EXPECT_EQ(Text(), L"ab");
    EXPECT_EQ(Send(RIM_CANREDO), 0);
    Send(EM_UNDO);
    EXPECT_EQ(Text(), L"");
}

TEST_F(RichInkMessages, SettingsReturnWhatWasLastSet) {
    // set and get are the paired messages; value goes out in wParam and must come back from get.
    struct Setting {
        UINT set, get;
        WPARAM value;
    };
    for (const Setting& s :
         {Setting{RIM_SETSTYLE, RIM_GETSTYLE, 2}, Setting{RIM_SETSTYLE, RIM_GETSTYLE, 0x10},
          Setting{RIM_SETINPUTMODE, RIM_GETINPUTMODE, 1},
          Setting{RIM_SETINPUTMODE, RIM_GETINPUTMODE, 0}}) {
        Send(s.set, s.value);
        EXPECT_EQ(Send(s.get), static_cast<LRESULT>(s.value));
    }
    for (int zoom : {75, 100, 150, 200, 300}) {
        Send(RIM_SETZOOM, 0, zoom);
        EXPECT_EQ(Send(RIM_GETZOOM), zoom);
    }
    // The loop ends at 300, so 300 must still be reported after the 0.
    Send(RIM_SETZOOM, 0, 0); // switching modes sends 0 first: it is ignored
    EXPECT_EQ(Send(RIM_GETZOOM), 300);
    // 5000 comes back as 400, so the zoom is capped there.
    Send(RIM_SETZOOM, 0, 5000);
    EXPECT_EQ(Send(RIM_GETZOOM), 400);

    // Set-up and indexed values are kept: each call returns the previous value.
    EXPECT_EQ(Send(RIM_SETUP1, 0), 1);
    // The first call returning 1 shows the fresh value of RIM_SETUP1 is 1. The second returns the
    // 0 just set.
    EXPECT_EQ(Send(RIM_SETUP1, 1), 0);
    // Returning 2 shows RIM_SETUP3 starts at 2; RIM_SETUP2, 4 and 5 start at 1.
    EXPECT_EQ(Send(RIM_SETUP3, 2), 2);
    for (UINT setup : {RIM_SETUP2, RIM_SETUP4, RIM_SETUP5})
        EXPECT_EQ(Send(setup, 1), 1);
    // wParam picks a slot and lParam is the value. Slot 0 starts at 0, then gives back the 200
    // set. Slot 1 and out-of-range slot 999 both answer 0.
    EXPECT_EQ(Send(RIM_SETINDEXED, 0, 200), 0);
    EXPECT_EQ(Send(RIM_SETINDEXED, 0, 0), 200);
    EXPECT_EQ(Send(RIM_SETINDEXED, 1, 100), 0);
    EXPECT_EQ(Send(RIM_SETINDEXED, 999, 1), 0);
}

TEST_F(RichInkMessages, ZoomScalesInkAndText) {
    // A 2-unit pen from (10,40) to (60,40): at 100 % it darkens around y 40; at 200 % it moves to
    // about y 80 and x 20..120, and y 40 goes blank.
    Load({u"", {InkStroke{{{10, 40}, {60, 40}}, 2, 0}}});
    Send(RIM_SETZOOM, 0, 100);
    EXPECT_GT(DarkPixels(10, 38, 60, 43), 40);
    EXPECT_EQ(DarkPixels(10, 76, 120, 85), 0);
    Send(RIM_SETZOOM, 0, 200);
    EXPECT_GT(DarkPixels(20, 76, 120, 85), 90);
    EXPECT_EQ(DarkPixels(10, 36, 60, 45), 0);

    Load({u"MMMM", {}});
    Send(RIM_SETZOOM, 0, 100);
    // Doubling and tripling a glyph multiplies its area about ninefold, so at 300 % the dark count
    // must exceed four times the count at 100 %.
    const int small = DarkPixels(0, 0, PaneWidth, PaneHeight);
    Send(RIM_SETZOOM, 0, 300);
    const int large = DarkPixels(0, 0, PaneWidth, PaneHeight);
    EXPECT_GT(small, 10);
    EXPECT_GT(large, 4 * small);
}

// The screen scale multiplies the zoom: 100 % on a screen of scale 2 shows what 200 % shows
// on a screen of scale 1, while the zoom reported stays the one set.
TEST_F(RichInkMessages, TheScreenScaleMultipliesTheZoom) {
    Load({u"Mm", {InkStroke{{{10, 40}, {60, 45}}, 2, 0}}});
    const struct {
        int zoom;
        WPARAM screenScale;
        int sameAs;
    } cases[] = {{100, 2, 200}, {150, 2, 300}, {100, 3, 300}, {75, 1, 75}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << " % at scale " << c.screenScale);
        // The reference picture is drawn at scale 1 with the combined zoom, then compared with the
        // picture at the split zoom and scale.
        Send(RIM_SETSCREENSCALE, 1);
        Send(RIM_SETZOOM, 0, c.sameAs);
        const auto expected = Pixels();
        Send(RIM_SETZOOM, 0, c.zoom);
        Send(RIM_SETSCREENSCALE, c.screenScale);
        EXPECT_TRUE(Pixels() == expected);
        EXPECT_EQ(Send(RIM_GETZOOM), c.zoom);
        EXPECT_EQ(Send(RIM_GETSCREENSCALE), static_cast<LRESULT>(c.screenScale));
    }
    // The last case left the scale at 1; setting 0 still leaves 1, and 20 is capped at 8.
    EXPECT_EQ(Send(RIM_SETSCREENSCALE, 0), 1); // returns the previous scale
    EXPECT_EQ(Send(RIM_GETSCREENSCALE), 1);
    Send(RIM_SETSCREENSCALE, 20);
    EXPECT_EQ(Send(RIM_GETSCREENSCALE), 8);
}

TEST_F(RichInkMessages, ScrollRangeCoversThePageHeightSetting) {
    Send(RIM_SETINDEXED, 0, 300);
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    GetScrollInfo(pane, SB_VERT, &info);
    // The scroll range is inclusive, so nMax + 1 is the total height; a slot-0 value of 300 gives
    // three pane heights, with one pane height per page.
    EXPECT_EQ(info.nMax + 1, 3 * PaneHeight);
    EXPECT_EQ(static_cast<int>(info.nPage), PaneHeight);
}

} // namespace
} // namespace richink_test
