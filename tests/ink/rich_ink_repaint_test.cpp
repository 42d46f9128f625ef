// Measures painting on a crowded note: a full repaint of 10,000 strokes at 200 %, and the cost
// of each pointer move while a new stroke is written over them. Prints the figures; the
// checks only make sure the work was really done.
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

// Handwriting-like strokes: short wobbly curves spread over the visible page.
InkContent CrowdedNote(int strokes, int width, int height) {
    InkContent note;
    std::uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int i = 0; i < strokes; ++i) {
        InkStroke s{{}, 2, 0};
        double x = next(width), y = next(height);
        double angle = next(628) / 100.0;
        const int points = 20 + next(30);
        for (int k = 0; k < points; ++k) {
            s.points.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
            angle += (next(100) - 50) / 150.0;
            x += std::cos(angle) * 1.5;
            y += std::sin(angle) * 1.5;
        }
        note.strokes.push_back(std::move(s));
    }
    return note;
}

using RichInkRepaint = RichInkPane;

TEST_F(RichInkRepaint, TenThousandStrokesAt200Percent) {
    Send(RIM_SETZOOM, 0, 200);
    Load(CrowdedNote(10000, kPaneWidth / 2, kPaneHeight / 2));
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

    std::printf("full repaint of 10000 strokes at 200%% (%dx%d px): %.1f ms\n", kPaneWidth,
                kPaneHeight, full);
    std::printf("writing over them: %.3f ms per pointer move, %.1f ms at pen-up\n", perMove, penUp);
    RecordProperty("full_repaint_ms", std::to_string(full));
    RecordProperty("pointer_move_ms", std::to_string(perMove));
    EXPECT_EQ(Content().strokes.size(), 10001u);
    EXPECT_GT(DarkPixels(0, 0, kPaneWidth, kPaneHeight), kPaneWidth * kPaneHeight / 4);
}

} // namespace
} // namespace richink_test
