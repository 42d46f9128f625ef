// Typing into long notes under the real window system: opening a note of 1,048,576
// characters, and one keystroke (window update included) in a 100,000-character paragraph
// and in that full-size note.
#include "bench/pane_bench_win.h"
#include "ink/ink_format.h"
#include "ink/rich_ink.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Streams the note in and paints it; the time from the stream's start to the pane on screen.
double Open(HWND pane, const std::u16string& text) {
    bench::NoteSource note{EncodeInkContent({text, {}})};
    const auto start = bench::Clock::now();
    const bool taken = bench::StreamIn(pane, note);
    UpdateWindow(pane);
    const double took = bench::Milliseconds(bench::Clock::now() - start);
    if (!taken)
        std::printf("the note was refused\n");
    return took;
}

// Types characters in the middle of the text, each painted before the next.
void MeasureKeystrokes(HWND pane, const char* what, std::size_t length) {
    const auto middle = static_cast<WPARAM>(length / 2);
    SendMessageW(pane, EM_SETSEL, middle, static_cast<LPARAM>(middle));
    UpdateWindow(pane);
    std::vector<double> times;
    for (int i = 0; i < 60; ++i) {
        const auto start = bench::Clock::now();
        SendMessageW(pane, WM_CHAR, i % 10 == 9 ? L' ' : L'a' + i % 26, 0);
        UpdateWindow(pane);
        times.push_back(bench::Milliseconds(bench::Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    std::printf("keystroke in %s: median %.2f ms, slowest %.2f ms (goal: under 16.7 ms)\n", what,
                times[times.size() / 2], times.back());
}

std::u16string Words(std::size_t length, const std::u16string& paragraphEnd) {
    const std::u16string words[] = {u"milk ", u"bread ", u"appointment ", u"at ",  u"half ",
                                    u"past ", u"ten, ",  u"call ",        u"the ", u"garage; "};
    std::u16string text;
    std::size_t n = 0;
    while (text.size() < length) {
        text += words[n % std::size(words)];
        if (!paragraphEnd.empty() && ++n % 40 == 0)
            text += paragraphEnd;
        n += paragraphEnd.empty() ? 1 : 0;
    }
    text.resize(length);
    return text;
}

} // namespace

int main() {
    if (!InitRichInkDLL())
        return 1;
    // The note window's pane at a comfortable size, typing at 100 %.
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 320, 400, nullptr,
                                  nullptr, nullptr, nullptr);
    HWND pane = CreateWindowExW(0, RichInkClassName, L"", bench::PaneStyle, 0, 0, 320, 400, parent,
                                nullptr, nullptr, nullptr);
    if (!parent || !pane)
        return 1;
    SendMessageW(pane, RIM_SETSTYLE, 0x10, 0);
    SendMessageW(pane, RIM_SETINPUTMODE, 1, 0);
    SetFocus(pane);

    const std::u16string paragraph = Words(100000, u"");
    Open(pane, paragraph);
    MeasureKeystrokes(pane, "a 100,000-character paragraph", paragraph.size());

    // Full size, less the keys typed into it.
    const std::u16string note = Words(InkMaxTextUnits - 100, u"\r\n");
    std::vector<double> opens;
    for (int i = 0; i < 5; ++i)
        opens.push_back(Open(pane, note));
    std::sort(opens.begin(), opens.end());
    std::printf("opening a note of %zu characters: median %.0f ms (goal: under 1000 ms)\n",
                note.size(), opens[opens.size() / 2]);
    MeasureKeystrokes(pane, "a 1,048,576-character note", note.size());
    DestroyWindow(parent);
    return 0;
}
