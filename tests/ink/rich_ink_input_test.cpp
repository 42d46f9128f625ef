// Writing, selecting and typing with pointer and keyboard messages.
#include "rich_ink_fixture_win.h"

#include <functional>

namespace richink_test {
namespace {

class RichInkInput : public RichInkPane {
protected:
    void Writing(int zoom) {
        Send(RIM_SETSTYLE, 2);
        Send(RIM_SETINPUTMODE, 0);
        Send(RIM_SETZOOM, 0, zoom);
    }
    void Typing() {
        Send(RIM_SETSTYLE, 0x10);
        Send(RIM_SETINPUTMODE, 1);
        Send(RIM_SETZOOM, 0, 100);
    }
    std::pair<DWORD, DWORD> Selection() {
        DWORD start = 0, end = 0;
        Send(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    // Lets timers and posted messages arrive for a while. The real pointer rests somewhere
    // else on the display: its moves are dropped, the test's own are sent.
    static void Pump(DWORD milliseconds) {
        const DWORD until = GetTickCount() + milliseconds;
        MSG msg;
        while (static_cast<int>(until - GetTickCount()) > 0) {
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
                    continue;
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            Sleep(10);
        }
    }
};

// The caret as the system shows it: its rectangle in the pane.
RECT CaretRect() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetCurrentThreadId(), &info);
    return info.rcCaret;
}

// At 200 %, and at 100 % on a screen of twice the scale, a pixel is half a document unit.
TEST_F(RichInkInput, MouseDrawsAStrokeInDocumentUnits) {
    for (const auto& [zoom, screenScale] : {std::pair{200, 1}, std::pair{100, 2}}) {
        SCOPED_TRACE(testing::Message() << zoom << " % at scale " << screenScale);
        Writing(zoom);
        Send(RIM_SETSCREENSCALE, static_cast<WPARAM>(screenScale));
        Drag({{20, 40}, {60, 40}, {100, 80}, {100, 80}, {140, 40}});
        const InkContent content = Content();
        ASSERT_EQ(content.strokes.size(), 1u);
        const std::vector<InkPoint> expected{{10, 20}, {30, 20}, {50, 40}, {70, 20}};
        EXPECT_EQ(content.strokes[0].points, expected);
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_NE(Send(EM_GETMODIFY), 0);
        EXPECT_GT(DarkPixels(20, 36, 60, 45), 40); // the first segment is on the picture
        Send(RIM_UNDO);
        EXPECT_TRUE(Content().strokes.empty());
        EXPECT_EQ(DarkPixels(0, 0, PaneWidth, PaneHeight), 0);
    }
}

// Writing at 200 %: every point the pointer reported comes back, unmoved, whether the ink is
// drawn smooth or not. Only repeats and the middles of straight runs are left out.
TEST_F(RichInkInput, StrokesKeepThePointsThePointerReported) {
    struct Case {
        const char* name;
        std::vector<InkPoint> pointer; // document units; the pointer moves at twice these
        std::vector<InkPoint> kept;
    } cases[] = {
        {"zig-zag",
         {{10, 50}, {15, 65}, {20, 50}, {25, 65}, {30, 50}, {35, 65}},
         {{10, 50}, {15, 65}, {20, 50}, {25, 65}, {30, 50}, {35, 65}}},
        {"quick M",
         {{10, 60}, {15, 10}, {25, 40}, {35, 10}, {40, 60}},
         {{10, 60}, {15, 10}, {25, 40}, {35, 10}, {40, 60}}},
        {"begun after a rest",
         {{20, 20}, {20, 20}, {20, 20}, {20, 20}, {21, 22}, {24, 23}, {24, 23}, {30, 21}},
         {{20, 20}, {21, 22}, {24, 23}, {30, 21}}},
        {"straight runs",
         {{10, 10}, {12, 10}, {14, 10}, {20, 10}, {20, 14}, {20, 30}, {19, 31}},
         {{10, 10}, {20, 10}, {20, 30}, {19, 31}}},
    };
    Writing(200);
    for (bool smooth : {true, false}) {
        Send(RIM_SETUP4, smooth ? 1 : 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (smooth ? ", smooth" : ", straight"));
            Send(RIM_ERASEALL);
            std::vector<POINT> path;
            for (const InkPoint& p : c.pointer)
                path.push_back({2 * p.x, 2 * p.y});
            Drag(path);
            InkContent content = Content();
            ASSERT_EQ(content.strokes.size(), 1u);
            EXPECT_EQ(content.strokes[0].points, c.kept);
            // And again after the note is read back in.
            Load(content);
            EXPECT_EQ(Content(), content);
        }
    }
}

// The stroke being written is drawn right up to where the pen is now.
TEST_F(RichInkInput, TheLiveStrokeReachesThePen) {
    Writing(200);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 40));
    for (POINT p : {POINT{60, 44}, POINT{100, 100}, POINT{150, 60}})
        Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    EXPECT_GT(DarkPixels(146, 56, 154, 64), 4);
    Send(WM_LBUTTONUP, 0, MAKELPARAM(150, 60));
    EXPECT_GT(DarkPixels(146, 56, 154, 64), 4);
}

TEST_F(RichInkInput, RightButtonRectangleSelectsInkAndDeleteRemovesIt) {
    Writing(100);
    Load({u"", {Line(20, 20, 60, 20), Line(20, 120, 60, 120)}});
    Drag({{10, 10}, {80, 40}}, WM_RBUTTONDOWN, WM_RBUTTONUP);
    EXPECT_NE(Send(RIM_HASSELECTION), 0);
    Key(VK_DELETE);
    EXPECT_EQ(Content().strokes, std::vector<InkStroke>{Line(20, 120, 60, 120)});
    Send(RIM_UNDO);
    EXPECT_EQ(Content().strokes.size(), 2u);
}

TEST_F(RichInkInput, PressAndHoldStartsASelectionRectangleAndShowsIt) {
    Writing(100);
    Load({u"", {Line(20, 20, 60, 20)}});
    Pump(200); // the new windows settle first (activation must not take the capture later)
    const HCURSOR writing = LoadCursorW(nullptr, IDC_CROSS);
    SetCursor(writing);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    Pump(1300);
    EXPECT_NE(GetCursor(), writing); // the moment the hold becomes a selection
    EXPECT_EQ(DarkPixels(0, 0, 30, 16), 0) << "the dot at the press stays on the picture";
    Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(70, 30));
    Send(WM_LBUTTONUP, 0, MAKELPARAM(70, 30));
    EXPECT_EQ(Content().strokes.size(), 1u); // no dot was left behind
    EXPECT_NE(Send(RIM_HASSELECTION), 0);
    EXPECT_EQ(Send(EM_GETMODIFY), 0);
}

// No stroke is lost to the hold gesture: a pen that rests before it writes, or holds and
// then draws over no ink, leaves its ink with every point it went through.
TEST_F(RichInkInput, AHoldThatSelectsNothingLeavesInk) {
    Writing(100);
    Load({u"", {Line(150, 150, 200, 150)}});
    Pump(200);
    for (DWORD rest : {700u, 1300u}) {
        SCOPED_TRACE(rest);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
        Pump(rest);
        for (POINT p : {POINT{30, 40}, POINT{45, 30}, POINT{60, 50}})
            Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        Send(WM_LBUTTONUP, 0, MAKELPARAM(60, 50));
        const InkContent content = Content();
        ASSERT_EQ(content.strokes.size(), 2u);
        EXPECT_EQ(content.strokes[1].points,
                  (std::vector<InkPoint>{{20, 20}, {30, 40}, {45, 30}, {60, 50}}));
        EXPECT_EQ(Send(RIM_HASSELECTION), 0);
        EXPECT_GT(DarkPixels(40, 30, 50, 40), 0); // and it is on the picture
        Send(RIM_UNDO);
    }
}

TEST_F(RichInkInput, DoubleTapsAreInkWhenWritingAndSelectAWordWhenTyping) {
    auto doubleClick = [&](int x, int y) {
        Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        Send(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        Send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
        Send(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    };
    Writing(100);
    doubleClick(50, 50); // the dot of an "i", tapped twice
    EXPECT_EQ(Content().strokes.size(), 2u);

    Send(RIM_ERASEALL);
    Typing();
    Load({u"one two  three\r\nfour", {}});
    struct Case {
        DWORD at; // a caret position the click is aimed at
        std::pair<DWORD, DWORD> selected;
    } cases[] = {{1, {0, 3}}, {5, {4, 7}}, {7, {4, 7}}, {8, {7, 9}}, {13, {9, 14}}, {17, {16, 20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        Send(EM_SETSEL, c.at, c.at);
        const RECT caret = CaretRect();
        doubleClick(caret.left, (caret.top + caret.bottom) / 2);
        EXPECT_EQ(Selection(), c.selected);
    }
    EXPECT_TRUE(Content().strokes.empty());
}

TEST_F(RichInkInput, DraggingSelectedInkMovesIt) {
    Writing(200);
    Load({u"", {Line(20, 20, 60, 20), Line(20, 80, 60, 80)}});
    Drag({{30, 30}, {130, 50}}, WM_RBUTTONDOWN, WM_RBUTTONUP); // takes the first stroke
    Drag({{80, 40}, {90, 50}, {100, 60}});                     // 20 px = 10 units each way
    const InkContent content = Content();
    EXPECT_EQ(content.strokes[0], Line(30, 30, 70, 30));
    EXPECT_EQ(content.strokes[1], Line(20, 80, 60, 80));
    Send(RIM_UNDO);
    EXPECT_EQ(Content().strokes[0], Line(20, 20, 60, 20));
}

TEST_F(RichInkInput, TapOutsideTheSelectionDeselectsAndDraws) {
    Writing(100);
    Load({u"", {Line(20, 20, 60, 20)}});
    Send(RIM_SELECTALL_INK);
    Drag({{150, 150}, {160, 160}});
    EXPECT_EQ(Send(RIM_HASSELECTION), 0);
    EXPECT_EQ(Content().strokes.size(), 2u);
}

TEST_F(RichInkInput, TypingEditsTextWithKeys) {
    Typing();
    SetFocus(pane);
    Type(L"abc\rde");
    EXPECT_EQ(Text(), L"abc\r\nde");
    Type(L"\b");
    Key(VK_LEFT);
    Key(VK_LEFT); // steps over the line break as one character
    Type(L"X");
    EXPECT_EQ(Text(), L"abcX\r\nd");
    Key(VK_HOME);
    Key(VK_DELETE);
    EXPECT_EQ(Text(), L"bcX\r\nd");
    Key(VK_DOWN);
    Key(VK_END);
    Type(L"!");
    EXPECT_EQ(Text(), L"bcX\r\nd!");
    Key(VK_UP); // back to the first line, near the same x
    EXPECT_GT(Selection().first, 0u);
    EXPECT_LT(Selection().first, 4u);
}

TEST_F(RichInkInput, ShiftArrowsSelectAndTypingReplaces) {
    Typing();
    Type(L"hello");
    Key(VK_LEFT, true);
    Key(VK_LEFT, true);
    EXPECT_EQ(Selection(), std::make_pair(DWORD(3), DWORD(5)));
    Type(L"p!");
    EXPECT_EQ(Text(), L"help!");
    Key(VK_HOME, true);
    EXPECT_EQ(Selection(), std::make_pair(DWORD(0), DWORD(5)));
    Key(VK_RIGHT);
    EXPECT_EQ(Selection(), std::make_pair(DWORD(5), DWORD(5)));
}

TEST_F(RichInkInput, ControlArrowsJumpWordsAndPagesMoveByLines) {
    Typing();
    Type(L"one two three");
    Key(VK_LEFT, false, true);
    EXPECT_EQ(Selection(), std::make_pair(DWORD(8), DWORD(8)));
    Key(VK_LEFT, true, true);
    EXPECT_EQ(Selection(), std::make_pair(DWORD(4), DWORD(8)));
    Key(VK_HOME, false, true);
    Key(VK_RIGHT, false, true);
    EXPECT_EQ(Selection(), std::make_pair(DWORD(4), DWORD(4)));

    Load({std::u16string(40, u'x').append(u"\r\nend"), {}});
    for (int i = 0; i < 30; ++i)
        Type(L"\r");
    Key(VK_NEXT);
    Key(VK_NEXT);
    Key(VK_NEXT);
    EXPECT_EQ(Selection().first, DWORD(30 * 2 + 40 + 2)); // the last line's start
    Key(VK_PRIOR, true);
    EXPECT_LT(Selection().first, Selection().second);
}

TEST_F(RichInkInput, MouseSelectsTextInTypingMode) {
    Typing();
    Load({u"one two three", {}});
    Drag({{0, 8}, {400, 8}});
    EXPECT_EQ(Selection(), std::make_pair(DWORD(0), DWORD(13)));
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 8));
    Send(WM_LBUTTONUP, 0, MAKELPARAM(400, 8));
    EXPECT_EQ(Selection(), std::make_pair(DWORD(13), DWORD(13)));
    EXPECT_TRUE(Content().strokes.empty()); // typing mode never draws
}

// After any run of edits the picture must equal one drawn from scratch: a part left undrawn
// would show stale text, marks or ink.
TEST_F(RichInkInput, PictureAfterEditsMatchesAFreshOne) {
    Typing();
    Send(RIM_SETZOOM, 0, 150);
    Load({u"first line\r\nsecond line\r\nthird", {Line(10, 30, 80, 35)}});
    // Each step is painted before the next, as when a person types.
    const std::function<void()> steps[] = {
        [&] { Send(EM_SETSEL, 14, 14); },
        [&] { Type(L"XYZ"); },
        [&] { Type(L"\r"); },
        [&] { Type(L"\b\b"); },
        [&] { Key(VK_DOWN, true); },
        [&] { Key(VK_RIGHT, true); },
        [&] { Type(L"\b"); },
        [&] { Send(EM_SETSEL, 2, 7); },
        [&] { Send(WM_CUT); },
        [&] { Send(EM_SETSEL, 0, 0); },
        [&] { Send(WM_PASTE); },
        [&] { Send(RIM_UNDO); },
        [&] { Send(EM_SETSEL, 3, 9); },
    };
    for (const auto& step : steps) {
        step();
        UpdateWindow(pane);
    }
    const std::vector<std::uint32_t> edited = Pixels();

    const InkContent content = Content();
    Send(RIM_ERASEALL);
    Load(content);
    Send(EM_SETSEL, 3, 9);
    EXPECT_TRUE(edited == Pixels());
}

TEST_F(RichInkInput, PictureAfterInkEditsMatchesAFreshOne) {
    Writing(200);
    Load({u"ink over text", {Line(10, 10, 60, 20), Line(20, 40, 90, 45), Line(5, 70, 40, 90)}});
    const std::function<void()> steps[] = {
        [&] {
            Drag({{10, 10}, {130, 50}}, WM_RBUTTONDOWN, WM_RBUTTONUP);
        },
        [&] {
            Drag({{40, 30}, {60, 50}, {90, 70}});
        }, // moves the selected stroke
        [&] { Send(RIM_UNDO); },
        [&] { Send(RIM_REDO); },
        [&] { Key(VK_DELETE); },
        [&] {
            Drag({{30, 150}, {60, 170}, {100, 150}});
        },
        [&] { Send(RIM_SELECTALL_INK); },
        [&] { Send(WM_CLEAR); },
        [&] { Send(RIM_UNDO); },
        [&] { Send(EM_SETSEL, 0, 0); },
    };
    for (const auto& step : steps) {
        step();
        UpdateWindow(pane);
    }
    const std::vector<std::uint32_t> edited = Pixels();
    const InkContent content = Content();
    EXPECT_EQ(content.strokes.size(), 3u);
    Send(RIM_ERASEALL);
    Load(content);
    EXPECT_TRUE(edited == Pixels());
}

TEST_F(RichInkInput, CaretIsAsTallAsTheLineAtEveryZoom) {
    Typing();
    SetFocus(pane);
    Type(L"a\rb");
    for (int zoom : {200, 100, 300, 75}) {
        SCOPED_TRACE(zoom);
        Send(RIM_SETZOOM, 0, zoom);
        Send(EM_SETSEL, 0, 0);
        const RECT first = CaretRect();
        Send(EM_SETSEL, 3, 3);
        const RECT second = CaretRect();
        EXPECT_EQ(second.top - first.top, first.bottom - first.top); // one line pitch
    }
}

TEST_F(RichInkInput, TabReachesTheNextTabStopAndIsNotDrawn) {
    Typing();
    SetFocus(pane);
    Type(L"a\tb\rab\tb\r\t");
    auto caretX = [&](DWORD pos) {
        Send(EM_SETSEL, pos, pos);
        return CaretRect().left;
    };
    const LONG afterA = caretX(1);
    const LONG stop = caretX(2);
    EXPECT_EQ(caretX(8), stop); // "ab" and a tab reach the same stop as "a" and a tab
    EXPECT_EQ(caretX(12), stop);
    EXPECT_GT(stop - afterA, 3 * (afterA - caretX(0)));
    Send(EM_SETSEL, 0, 0);
    UpdateWindow(pane);
    const RECT line = CaretRect();
    // Nothing is drawn where the tab is: no box, no glyph.
    EXPECT_EQ(DarkPixels(afterA + 1, line.top, stop - 1, line.bottom), 0);
    EXPECT_GT(DarkPixels(stop, line.top, stop + 8, line.bottom), 0); // the "b" after it
}

// Dragged past the bottom edge, a text selection or a stroke goes on into the part of the
// note that scrolls in; back inside, the scrolling stops.
TEST_F(RichInkInput, DraggingPastAnEdgeScrolls) {
    std::u16string lines;
    for (int i = 0; i < 60; ++i)
        lines += u"line\r\n";
    Pump(200);
    for (bool writing : {false, true}) {
        SCOPED_TRACE(writing ? "writing" : "typing");
        if (writing)
            Writing(100);
        else
            Typing();
        Load({lines, {}});
        Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
        Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 100));
        Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, PaneHeight + 20));
        Pump(400);
        const int scrolled = GetScrollPos(pane, SB_VERT);
        EXPECT_GT(scrolled, 40);
        Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, PaneHeight - 20));
        Pump(200);
        const int stopped = GetScrollPos(pane, SB_VERT);
        EXPECT_LE(stopped - scrolled, 2 * 16); // at most the step already under way
        Pump(200);
        EXPECT_EQ(GetScrollPos(pane, SB_VERT), stopped);
        Send(WM_LBUTTONUP, 0, MAKELPARAM(20, PaneHeight - 20));
        if (writing) {
            // The stroke reaches down into what scrolled in.
            const InkContent content = Content();
            ASSERT_EQ(content.strokes.size(), 1u);
            EXPECT_GT(content.strokes[0].points.back().y, PaneHeight + scrolled - 40);
        } else {
            EXPECT_GT(Selection().second, 6u * (PaneHeight / 16)); // beyond the first page
        }
        Send(RIM_ERASEALL);
    }
}

TEST_F(RichInkInput, ContentWiderThanThePaneScrollsSideways) {
    auto barShown = [&] { return (GetWindowLongW(pane, GWL_STYLE) & WS_HSCROLL) != 0; };
    Writing(100);
    EXPECT_FALSE(barShown());
    Load({u"", {Line(400, 50, 500, 60)}});
    EXPECT_TRUE(barShown());
    EXPECT_EQ(DarkPixels(0, 0, PaneWidth, PaneHeight), 0);
    Send(WM_HSCROLL, SB_RIGHT);
    const int scrolled = GetScrollPos(pane, SB_HORZ);
    EXPECT_GT(scrolled, 500 - PaneWidth);
    EXPECT_GT(DarkPixels(0, 0, PaneWidth, PaneHeight), 50); // the ink came into view
    // Written now, a stroke lands where it is seen.
    Drag({{10, 120}, {40, 120}});
    EXPECT_EQ(Content().strokes.back().points.front(), (InkPoint{10 + scrolled, 120}));
    Send(RIM_ERASEALL);
    EXPECT_FALSE(barShown());
    EXPECT_EQ(GetScrollPos(pane, SB_HORZ), 0);

    // Unwrapped text typed past the right edge keeps the caret in sight.
    Typing();
    SetFocus(pane);
    Send(RIM_SETUP1, 0);
    Type(std::wstring(120, L'm'));
    EXPECT_TRUE(barShown());
    const RECT caret = CaretRect();
    EXPECT_GE(caret.left, 0);
    RECT client{};
    GetClientRect(pane, &client);
    EXPECT_LT(caret.left, client.right);
    EXPECT_GT(GetScrollPos(pane, SB_HORZ), 0);
}

TEST_F(RichInkInput, ControlKeysEditAndUndo) {
    Typing();
    Type(L"abc");
    Type(L"\x01"); // Ctrl+A
    Type(L"\x18"); // Ctrl+X
    EXPECT_EQ(Text(), L"");
    Type(L"\x16\x16"); // Ctrl+V twice
    EXPECT_EQ(Text(), L"abcabc");
    Type(L"\x1A"); // Ctrl+Z
    EXPECT_EQ(Text(), L"abc");
    Type(L"\x19"); // Ctrl+Y
    EXPECT_EQ(Text(), L"abcabc");
}

} // namespace
} // namespace richink_test
