// The recovery copy of a 3 MB note under the real window system: how long the keeper takes
// to bring it up to date, split into the pane's stream-out and the write to disk, and so how
// much work a kill can take with it. A change waits RecoveryWaitMs for the copy to start;
// until the copy is on disk the previous one is what a kill leaves, so the work at risk is
// that wait plus the time of one copy. Shown beside a fixed wait of 2 s for comparison.
#include "bench/crowded_note.h"
#include "bench/pane_bench_win.h"
#include "ink/ink_format.h"
#include "ink/rich_ink.h"
#include "notes/note_file_win.h"
#include "notes/note_keeper.h"
#include "notes/system_note_files_win.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr double FixedWaitMs = 2000;
constexpr std::size_t ThreeMegabytes = 3 * 1024 * 1024;

// The pane as the keeper sees it, always changed.
class Pane final : public NotePaneContent {
public:
    explicit Pane(HWND window) : window(window) {}
    bool Modified() override { return true; }
    void SetModified(bool) override {}
    FileError StreamOut(NoteBytes& bytes) override { return StreamPaneOut(window, bytes); }
    FileError StreamIn(const NoteBytes& bytes) override { return StreamPaneIn(window, bytes); }
    std::u16string FirstLine(int) override { return {}; }
    void StartEmpty() override {}

private:
    HWND window;
};

class Silent final : public NoteUser {
public:
    void Tell(int, const std::vector<std::u16string>&) override {}
    bool Ask(int, const std::vector<std::u16string>&) override { return false; }
};

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

template <typename Step> double Time(Step step) {
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        const auto start = bench::Clock::now();
        step();
        times.push_back(bench::Milliseconds(bench::Clock::now() - start));
    }
    return Median(times);
}

// Typed words, `length` UTF-16 units of them.
std::u16string Words(std::size_t length) {
    const std::u16string words[] = {u"milk ", u"bread ", u"appointment ", u"at ",  u"half ",
                                    u"past ", u"ten, ",  u"call ",        u"the ", u"garage;\r\n"};
    std::u16string text;
    for (std::size_t n = 0; text.size() < length; ++n) {
        text += words[n % std::size(words)];
    }
    text.resize(length);
    return text;
}

// A note of typed text and crowded handwriting whose file holds at least `wanted` bytes:
// the text as long as a note's text may be when that is needed, the rest in strokes.
NoteBytes CrowdedNoteOf(std::size_t wanted) {
    const std::u16string text = Words(std::min<std::size_t>(wanted / 3, InkMaxTextUnits - 100));
    int strokes = 1000;
    for (;;) {
        InkContent content = bench::CrowdedNote(strokes, 2000, 20000);
        content.text = text;
        NoteBytes bytes = EncodeInkContent(content);
        if (bytes.size() >= wanted) {
            return bytes;
        }
        if (bytes.empty()) {
            return bytes; // past the format's limits
        }
        strokes += static_cast<int>(1.05 * (wanted - bytes.size()) / 16) + 1;
    }
}

} // namespace

// Optional argument: the note's size in bytes, 3 MB when none is given.
int wmain(int argc, wchar_t** argv) {
    if (!InitRichInkDLL())
        return 1;
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 320, 400, nullptr,
                                  nullptr, nullptr, nullptr);
    HWND window = CreateWindowExW(0, RichInkClassName, L"", bench::PaneStyle, 0, 0, 320, 400,
                                  parent, nullptr, nullptr, nullptr);
    if (!parent || !window)
        return 1;
    const std::size_t wanted = argc > 1 ? std::wcstoul(argv[1], nullptr, 10) : ThreeMegabytes;
    bench::NoteSource note{CrowdedNoteOf(wanted)};
    const std::size_t size = note.bytes.size();
    const auto start = bench::Clock::now();
    if (!bench::StreamIn(window, note)) {
        std::printf("the note was refused\n");
        return 1;
    }
    std::printf("opening the note: %.0f ms\n", bench::Milliseconds(bench::Clock::now() - start));

    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"FlipsumRecoveryBench";
    NoteSettings settings;
    SystemNoteFiles files;
    Pane pane(window);
    Silent user;
    NoteKeeper keeper(settings, files, pane, user,
                      NotePlaces{U16(folder), U16(folder + L"\\Recovery")});

    NoteBytes bytes;
    const double streamOut = Time([&] { StreamPaneOut(window, bytes); });
    const std::u16string target = U16(folder + L"\\Recovery\\bench.pwi");
    files.MakeFolder(U16(folder + L"\\Recovery"));
    const double write = Time([&] { files.Write(target, bytes, true); });
    bool written = true;
    const double copy = Time([&] { written = keeper.WriteRecoveryCopy() && written; });

    std::printf("recovery copy of a %.1f MB note: %.0f ms (stream-out %.0f ms, write %.0f ms)%s\n",
                size / 1048576.0, copy, streamOut, write, written ? "" : " FAILED");
    const double wait = RecoveryWaitMs(static_cast<std::uint32_t>(copy));
    std::printf("work a kill can lose: up to %.0f ms after a wait of %.0f ms (goal: at most "
                "%u ms); with a fixed %.0f ms wait: up to %.0f ms\n",
                wait + copy, wait, RecoveryPromiseMs, FixedWaitMs, FixedWaitMs + copy);
    for (const wchar_t* name : {L"\\Recovery\\bench.pwi", L"\\Recovery\\Unsaved note.pwi",
                                L"\\Recovery\\Unsaved note.path"}) {
        DeleteFileW((folder + name).c_str());
    }
    RemoveDirectoryW((folder + L"\\Recovery").c_str());
    RemoveDirectoryW(folder.c_str());
    DestroyWindow(parent);
    return 0;
}
