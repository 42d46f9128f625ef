// Measures painting on a crowded note: a full repaint of 10,000 strokes at 200 %, and the cost
// of each pointer move while a new stroke is written over them. Prints the figures; the
// checks only make sure the work was really done.
#include "bench/crowded_note.h"
#include "rich_ink_fixture_win.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace richink_test {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

using RichInkRepaint = RichInkPane;

TEST_F(RichInkRepaint, TenThousandStrokesAt200Percent) {
    Send(RIM_SETZOOM, 0, 200);
    Load(bench::CrowdedNote(10000, PaneWidth / 2, PaneHeight / 2));
    UpdateWindow(pane);

    // A full repaint: every pixel of the pane drawn again from the document.
    const int rounds = 3;
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        Send(RIM_SETUP3, 2); // re-applying the ruling redraws the whole pane
        UpdateWindow(pane);
    }
    const double full = Milliseconds(Clock::now() - start) / rounds;

    // Writing over the crowded note: each pointer move draws one segment and shows it.
    const int moves = 200;
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    const auto writeStart = Clock::now();
    for (int i = 1; i <= moves; ++i) {
        Send(WM_MOUSEMOVE, MK_LBUTTON,
             MAKELPARAM(10 + i, 10 + static_cast<int>(40 * std::sin(i / 10.0)) + 40));
        UpdateWindow(pane);
    }
    const double perMove = Milliseconds(Clock::now() - writeStart) / moves;
    const auto upStart = Clock::now();
    Send(WM_LBUTTONUP, 0, MAKELPARAM(10 + moves, 50));
    UpdateWindow(pane);
    const double penUp = Milliseconds(Clock::now() - upStart);

    std::printf("full repaint of 10000 strokes at 200%% (%dx%d px): %.1f ms\n", PaneWidth,
                PaneHeight, full);
    std::printf("writing over them: %.3f ms per pointer move, %.1f ms at pen-up\n", perMove, penUp);
    RecordProperty("full_repaint_ms", std::to_string(full));
    RecordProperty("pointer_move_ms", std::to_string(perMove));
    EXPECT_EQ(Content().strokes.size(), 10001u);
    EXPECT_GT(DarkPixels(0, 0, PaneWidth, PaneHeight), PaneWidth * PaneHeight / 4);
}

} // namespace
} // namespace richink_test
