// The note pane on a crowded note under the real window system: a full repaint of 10,000
// handwriting-like strokes at 200 % (and at 100 % for comparison), and the cost of each
// pointer move while a new stroke is written over them, window update included.
#include "bench/crowded_note.h"
#include "bench/pane_bench_win.h"
#include "ink/ink_format.h"
#include "ink/rich_ink.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int Strokes = 10000;

// Repaints the whole pane from the document 15 times; the fastest and the median time.
void MeasureFullRepaint(HWND pane, int zoom, SIZE client) {
    SendMessageW(pane, RIM_SETZOOM, 0, zoom);
    UpdateWindow(pane);
    std::vector<double> times;
    for (int i = 0; i < 15; ++i) {
        const auto start = bench::Clock::now();
        SendMessageW(pane, RIM_SETUP3, 2, 0); // re-applying the page style redraws everything
        UpdateWindow(pane);
        times.push_back(bench::Milliseconds(bench::Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "full repaint of %d strokes at %d %% (%ldx%ld px): fastest %.1f ms, median %.1f ms%s\n",
        Strokes, zoom, client.cx, client.cy, times.front(), times[times.size() / 2],
        zoom == 200 ? " (goal: under 60 ms)" : "");
}

// Writes a stroke across the crowded page, one pointer move at a time. Each move is timed
// until its ink is in the window, and with any paint it left pending done.
void MeasurePointerMoves(HWND pane) {
    constexpr int Moves = 400;
    SendMessageW(pane, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 100));
    std::vector<double> times;
    for (int i = 1; i <= Moves; ++i) {
        const int x = 20 + i;
        const int y = 100 + static_cast<int>(std::lround(60 * std::sin(i / 12.0)));
        const auto start = bench::Clock::now();
        SendMessageW(pane, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        UpdateWindow(pane);
        times.push_back(bench::Milliseconds(bench::Clock::now() - start));
    }
    SendMessageW(pane, WM_LBUTTONUP, 0, MAKELPARAM(20 + Moves, 100));
    UpdateWindow(pane);
    double total = 0;
    for (double t : times)
        total += t;
    std::sort(times.begin(), times.end());
    std::printf("pointer move while writing over them at 200 %%: mean %.3f ms, median %.3f ms "
                "(goal: under 0.5 ms)\n",
                total / Moves, times[times.size() / 2]);
}

} // namespace

int main() {
    if (!InitRichInkDLL())
        return 1;
    // The page of strokes fills the pane's client area at 200 %.
    const SIZE client{bench::PageWidth * 2, bench::PageHeight * 2};
    const int width = client.cx + GetSystemMetrics(SM_CXVSCROLL);
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, width, client.cy,
                                  nullptr, nullptr, nullptr, nullptr);
    HWND pane = CreateWindowExW(0, RichInkClassName, L"", bench::PaneStyle, 0, 0, width, client.cy,
                                parent, nullptr, nullptr, nullptr);
    if (!parent || !pane)
        return 1;
    bench::NoteSource note{EncodeInkContent(bench::CrowdedNote(Strokes))};
    if (!bench::StreamIn(pane, note))
        return 1;

    MeasureFullRepaint(pane, 100, client);
    MeasureFullRepaint(pane, 200, client);
    MeasurePointerMoves(pane);
    DestroyWindow(parent);
    return 0;
}
