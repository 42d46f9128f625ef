// Ink as the pane paints it: anti-aliased at the pen's width times the zoom, and a stroke
// written over itself inked once, both when the note is drawn whole and while the stroke is
// being written.
#include "rich_ink_fixture_win.h"

namespace richink_test {
namespace {

using RichInkPaint = RichInkPane;

constexpr std::uint32_t Paper = 0xFFFFFF;
constexpr std::uint32_t Ink = 0x000000;
constexpr std::uint32_t Half = 0x7F7F7F; // half covered: halfway from paper to ink

// The pixels of column x from row top down, one per row.
std::vector<std::uint32_t> Column(const std::vector<std::uint32_t>& pixels, int x, int top,
                                  int rows) {
    std::vector<std::uint32_t> column;
    for (int y = top; y < top + rows; ++y)
        column.push_back(pixels[std::size_t(y) * PaneWidth + std::size_t(x)]);
    return column;
}

TEST_F(RichInkPaint, InkIsAntiAliasedAtThePensWidthTimesTheZoom) {
    struct Case {
        int zoom;
        int top; // first row shown
        std::vector<std::uint32_t> column;
    };
    // A 2-unit pen along y = 20: two pixels of solid ink and a half-covered row on each side
    // at 100 %; four and a half at 200 %.
    const Case cases[] = {
        {100, 17, {Paper, Paper, Half, Ink, Half, Paper, Paper}},
        {200, 36, {Paper, Paper, Half, Ink, Ink, Ink, Half, Paper, Paper}},
    };
    InkContent note;
    note.strokes.push_back(Line(10, 20, 50, 20));
    Load(note);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        Send(RIM_SETZOOM, 0, c.zoom);
        const int x = 30 * c.zoom / 100;
        EXPECT_EQ(Column(Pixels(), x, c.top, int(c.column.size())), c.column);
    }
}

TEST_F(RichInkPaint, AStrokeWrittenOverItselfIsInkedOnce) {
    Send(RIM_SETZOOM, 0, 100);
    // There and back along y = 40, with the button still down: the stroke being written.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 40));
    for (int x = 14; x <= 70; x += 4)
        Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 40));
    for (int x = 66; x >= 10; x -= 4)
        Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 40));
    const std::vector<std::uint32_t> expected{Paper, Half, Ink, Half, Paper};
    EXPECT_EQ(Column(Pixels(), 40, 38, 5), expected) << "while writing";
    Send(WM_LBUTTONUP, 0, MAKELPARAM(10, 40));
    EXPECT_EQ(Column(Pixels(), 40, 38, 5), expected) << "written";
    // The picture drawn afresh from the document shows the same.
    Send(RIM_SETUP3, 2);
    EXPECT_EQ(Column(Pixels(), 40, 38, 5), expected) << "drawn again";
}

// Writing sends each new piece of the stroke straight to the window: it is there after the
// pointer move, with nothing left for a paint to do, and it is what the picture holds, so a
// later repaint shows the very same pixels.
TEST_F(RichInkPaint, EachPointerMoveReachesTheWindowWithoutAPaint) {
    InkContent note;
    note.strokes.push_back(Line(10, 60, 200, 60));
    const std::vector<POINT> path{{20, 20}, {40, 90}, {60, 30}, {80, 100}, {120, 50}};
    for (bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "smooth" : "straight");
        Send(RIM_SETUP4, smooth ? 1 : 0);
        Load(note);
        UpdateWindow(pane);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(path[0].x, path[0].y));
        for (std::size_t i = 1; i < path.size(); ++i) {
            Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(path[i].x, path[i].y));
            EXPECT_FALSE(GetUpdateRect(pane, nullptr, FALSE)) << "move " << i;
            const auto shown = WindowPixels();
            EXPECT_TRUE(Dark(shown[std::size_t(path[i].y) * PaneWidth + std::size_t(path[i].x)]))
                << "move " << i;
            ASSERT_TRUE(shown == Pixels()) << "move " << i;
        }
        const auto written = WindowPixels();
        InvalidateRect(pane, nullptr, FALSE);
        UpdateWindow(pane);
        EXPECT_TRUE(WindowPixels() == written) << "painted again";
        // Drawn afresh from the document, straight pieces come out the same; a curve may
        // bend a little differently once it knows the points that came after a piece.
        if (!smooth) {
            Send(RIM_SETUP3, 2);
            UpdateWindow(pane);
            EXPECT_TRUE(WindowPixels() == written) << "drawn again";
        }
        Send(WM_LBUTTONUP, 0, MAKELPARAM(path.back().x, path.back().y));
    }
}

// In typing style the caret may stand where the pen writes; it is taken away while the ink
// goes to the window, so it neither hides the ink nor leaves a trace once it goes.
TEST_F(RichInkPaint, WritingOverTheCaretLeavesNoTraceOfIt) {
    Send(RIM_SETSTYLE, 0x10);
    Send(RIM_SETINPUTMODE, 0);
    SetFocus(pane);
    UpdateWindow(pane);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 8));
    for (int x = 2; x <= 20; x += 2)
        Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 8));
    HideCaret(pane);
    EXPECT_TRUE(WindowPixels() == Pixels());
    ShowCaret(pane);
    Send(WM_LBUTTONUP, 0, MAKELPARAM(20, 8));
}

} // namespace
} // namespace richink_test
