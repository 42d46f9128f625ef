// Pointer gestures of the ink pane, natively: writing, holding to select, the selection
// rectangle, moving ink, taps, double-clicks, placing the caret and scrolling at the edges.
#include "tests/ink/ink_editor_fixture.h"

namespace inkedit_test {
namespace {

// At 200 %, and at 100 % on a screen of twice the scale, a pixel is half a document unit.
TEST_F(InkEditorTest, StrokesAreWrittenInDocumentUnits) {
    for (const auto& [zoom, screenScale] : {std::pair{200, 1}, std::pair{100, 2}}) {
        SCOPED_TRACE(zoom);
        editor.EraseAll();
        Writing(zoom);
        editor.SetScreenScale(static_cast<std::uintptr_t>(screenScale));
        host.liveGrowths = 0;
        Drag({{20, 40}, {60, 40}, {100, 80}, {100, 80}, {140, 40}});
        ASSERT_EQ(Strokes().size(), 1u);
        const std::vector<InkPoint> expected{{10, 20}, {30, 20}, {50, 40}, {70, 20}};
        EXPECT_EQ(Strokes()[0].points, expected);
        EXPECT_EQ(host.liveGrowths, 4); // the press and each new point, drawn as it came
        EXPECT_FALSE(host.capture);
        EXPECT_FALSE(host.holdTimer);
        EXPECT_TRUE(editor.Document().Modified());
    }
}

// Holding still selects; whatever a hold does, no point the pen went through is lost.
TEST_F(InkEditorTest, HoldingStillStartsASelectionRectangle) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> beforeHold; // the press and moves before the timer
        std::vector<std::pair<int, int>> afterHold;
        std::size_t strokes; // in the note afterwards, the one there at first included
        bool selected;
    } cases[] = {
        {"held over nothing, then dragged over ink", {{10, 10}}, {{30, 20}, {70, 30}}, 1, true},
        {"held, then written over no ink", {{120, 120}}, {{130, 140}, {145, 130}}, 2, false},
        {"moved before the hold fired", {{120, 120}, {130, 140}}, {{145, 130}}, 2, false},
    };
    Writing(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.Load({u"", {Line(20, 20, 60, 20)}});
        editor.PointerDown(At(c.beforeHold.front()), PointerButton::Writing, false);
        EXPECT_TRUE(host.holdTimer);
        for (std::size_t i = 1; i < c.beforeHold.size(); ++i)
            editor.PointerMove(At(c.beforeHold[i]));
        if (host.holdTimer)
            editor.TimerFired(EditorTimer::Hold);
        for (const auto& p : c.afterHold)
            editor.PointerMove(At(p));
        editor.PointerUp(At(c.afterHold.back()));
        EXPECT_EQ(Strokes().size(), c.strokes);
        EXPECT_EQ(editor.Document().HasSelection(), c.selected);
        if (c.strokes == 2) {
            std::vector<InkPoint> went{{c.beforeHold.front().first, c.beforeHold.front().second}};
            for (const auto& p : c.beforeHold)
                if (went.back() != InkPoint{p.first, p.second})
                    went.push_back({p.first, p.second});
            for (const auto& p : c.afterHold)
                went.push_back({p.first, p.second});
            EXPECT_EQ(Strokes()[1].points, went);
        }
    }
}

TEST_F(InkEditorTest, RightButtonRectangleSelectsAndDraggingMovesTheInk) {
    Writing(200);
    editor.Load({u"", {Line(20, 20, 60, 20), Line(20, 80, 60, 80)}});
    Drag({{30, 30}, {130, 50}}, PointerButton::Selecting);
    EXPECT_EQ(editor.Document().Selection().strokes, std::vector<std::size_t>{0});
    EXPECT_FALSE(editor.Band());
    Drag({{80, 40}, {90, 50}, {100, 60}}); // 20 px = 10 units each way
    EXPECT_EQ(Strokes()[0], Line(30, 30, 70, 30));
    EXPECT_EQ(Strokes()[1], Line(20, 80, 60, 80));
    editor.Undo();
    EXPECT_EQ(Strokes()[0], Line(20, 20, 60, 20));
}

// Ending a selection with a tap takes the selection away and leaves no dot of ink; a stroke
// begun there is written as any other.
TEST_F(InkEditorTest, ATapThatEndsASelectionOnlyDeselects) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> path;
        std::size_t strokes;
    } cases[] = {
        {"tap", {{150, 150}}, 1},
        {"tap that wobbles within the slop", {{150, 150}, {152, 151}, {150, 152}}, 1},
        {"stroke", {{150, 150}, {160, 160}}, 2},
    };
    Writing(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.Load({u"", {Line(20, 20, 60, 20)}});
        editor.SelectAllInk();
        host.repaints.clear();
        Drag(c.path);
        EXPECT_FALSE(editor.Document().HasSelection());
        EXPECT_EQ(Strokes().size(), c.strokes);
        // Nothing of the tap's dot stays on the picture.
        const bool dotRepainted =
            std::any_of(host.repaints.begin(), host.repaints.end(), [](const PixelRect& r) {
                return r.left <= 150 && r.right > 150 && r.top <= 150 && r.bottom > 150;
            });
        EXPECT_TRUE(dotRepainted);
    }
    // Without a selection to end, a tap is a dot: the dot of an "i".
    Tap(100, 100);
    EXPECT_EQ(Strokes().size(), 3u);
}

TEST_F(InkEditorTest, DoubleClicksSelectAWordWhenTypingAndAreInkWhenWriting) {
    Writing(100);
    Tap(50, 50);
    editor.DoubleClick(At({50, 50}), false);
    editor.PointerUp(At({50, 50}));
    EXPECT_EQ(Strokes().size(), 2u);

    Typing();
    editor.Load({u"one two  three\r\nfour", {}});
    struct Case {
        std::size_t at; // a caret position the click is aimed at
        std::pair<std::size_t, std::size_t> selected;
    } cases[] = {{1, {0, 3}}, {5, {4, 7}}, {7, {4, 7}}, {8, {7, 9}}, {13, {9, 14}}, {17, {16, 20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        const std::size_t line = c.at > 14 ? 1 : 0;
        const std::size_t column = line == 0 ? c.at : c.at - 16;
        const int x = 4 + static_cast<int>(column) * CharPx;
        const int y = 2 + static_cast<int>(line) * LinePx + LinePx / 2;
        Tap(x, y);
        editor.DoubleClick(At({x, y}), false);
        editor.PointerUp(At({x, y}));
        EXPECT_EQ(Selection(), c.selected);
    }
    EXPECT_TRUE(Strokes().empty());
}

// In typing mode a click places the caret and a drag selects; a click below the text puts
// the caret on the line clicked, so that typed text never starts over ink written above.
TEST_F(InkEditorTest, ClicksPlaceTheCaretWhereThePointerIs) {
    struct Case {
        const char* name;
        std::u16string text;
        std::pair<int, int> click;
        std::u16string typed; // "x" typed after the click gives this text
    } cases[] = {
        {"on the text", u"one two", {4 + 3 * CharPx, 10}, u"onex two"},
        {"right of a line", u"ab\r\ncd", {200, 2 + LinePx + 4}, u"ab\r\ncdx"},
        {"below an empty note", u"", {20, 2 + 5 * LinePx + 4}, u"\r\n\r\n\r\n\r\n\r\nx"},
        {"below the text", u"ab\r\ncd", {20, 2 + 3 * LinePx + 1}, u"ab\r\ncd\r\n\r\nx"},
    };
    Typing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three lines of handwriting at the top, as written before typing began.
        editor.Load({c.text, {Line(5, 5, 80, 10), Line(5, 20, 80, 25), Line(5, 36, 80, 40)}});
        Tap(c.click.first, c.click.second);
        Type(u"x");
        EXPECT_EQ(Text(), c.typed);
        EXPECT_EQ(Strokes().size(), 3u) << "typing mode never draws";
    }
    editor.Load({u"one two three", {}});
    Drag({{0, 8}, {400, 8}});
    EXPECT_EQ(Selection(), std::make_pair(std::size_t{0}, std::size_t{13}));
}

// Dragged past an edge, the pane scrolls on its own, and the selection or the stroke goes on
// into what scrolled in; back inside, the scrolling stops.
TEST_F(InkEditorTest, DraggingPastAnEdgeScrolls) {
    std::u16string lines;
    for (int i = 0; i < 60; ++i)
        lines += u"line\r\n";
    for (bool writing : {false, true}) {
        SCOPED_TRACE(writing ? "writing" : "typing");
        if (writing)
            Writing(100);
        else
            Typing();
        editor.Load({lines, {}});
        editor.PointerDown(At({20, 20}), PointerButton::Writing, false);
        editor.PointerMove(At({20, PaneHeight + 20}));
        EXPECT_TRUE(host.autoScrollTimer);
        for (int tick = 0; tick < 4; ++tick)
            editor.TimerFired(EditorTimer::AutoScroll);
        const int scrolled = editor.ScrollY();
        EXPECT_EQ(scrolled, 4 * (20 + 1)); // as far as the pointer lies out, each step
        editor.PointerMove(At({20, PaneHeight - 20}));
        editor.TimerFired(EditorTimer::AutoScroll);
        EXPECT_FALSE(host.autoScrollTimer);
        EXPECT_EQ(editor.ScrollY(), scrolled);
        editor.PointerUp(At({20, PaneHeight - 20}));
        if (writing) {
            ASSERT_EQ(Strokes().size(), 1u);
            EXPECT_EQ(Strokes()[0].points.back().y, PaneHeight - 20 + scrolled);
        } else {
            EXPECT_EQ(Selection().second,
                      editor.Layout().PositionAt((PaneHeight - 20 + scrolled - 2) / LinePx, 16));
        }
        editor.EraseAll();
    }
}

TEST_F(InkEditorTest, InkWiderThanThePaneShowsTheHorizontalBar) {
    Writing(100);
    editor.Load({u"", {Line(400, 50, 500, 60)}});
    EXPECT_TRUE(host.horizontalShown);
    editor.ScrollXTo(10000);
    const int scrolled = editor.ScrollX();
    EXPECT_EQ(scrolled, host.horizontal.extent - PaneWidth);
    EXPECT_GT(scrolled, 500 - PaneWidth);
    Drag({{10, 120}, {40, 120}});
    EXPECT_EQ(Strokes().back().points.front(), (InkPoint{10 + scrolled, 120}));
    editor.EraseAll();
    EXPECT_FALSE(host.horizontalShown);
    EXPECT_EQ(editor.ScrollX(), 0);
}

} // namespace
} // namespace inkedit_test
