/*
 * Drives a running calculator through mouse messages, messages sent straight to its block window,
 * and the clipboard. It then checks the command ids a CommandRecorder caught, the display text,
 * mouse capture and how the block window repaints. Each test builds its own RunningApp.
 * PaintCounter puts its own window procedure in front of the block window's for as long as it
 * lives, and notes each paint and its update area.
 */
#include "app_fixture_win.h"
#include "command_recorder_win.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Ids = std::vector<int>;

// A press only marks button 14 as held and takes mouse capture. The command follows on release,
// here one pixel away but still over the same button, and the release clears both the mark and the
// capture.
TEST(PressProtocol, PushButtonSendsOnReleaseOverItself) {
    RunningApp run;
    CommandRecorder commands;
    run.Send(WM_LBUTTONDOWN, 30, 55); // 4
    EXPECT_TRUE(run.app->core.HoldsButton());
    EXPECT_EQ(run.app->core.Buttons()[14].pressed, 1);
    EXPECT_EQ(GetCapture(), run.hwnd);
    EXPECT_EQ(commands.TakeIds(), Ids{});
    run.Send(WM_LBUTTONUP, 31, 56);
    EXPECT_EQ(commands.TakeIds(), Ids{108});
    EXPECT_EQ(run.app->core.Buttons()[14].pressed, 0);
    EXPECT_FALSE(run.app->core.HoldsButton());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST(PressProtocol, TheBlockWindowForwardsTapsUnchanged) {
    RunningApp run;
    CommandRecorder commands;
    SendMessageW(run.app->blockHwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 55));
    SendMessageW(run.app->blockHwnd, WM_LBUTTONUP, 0, MAKELPARAM(30, 55));
    EXPECT_EQ(commands.TakeIds(), Ids{108});
    SendMessageW(run.app->blockHwnd, WM_COMMAND, 116, 0);
    EXPECT_EQ(commands.TakeIds(), Ids{116});
    EXPECT_EQ(run.Display(), u"43");
}

} // namespace

namespace {

void PutClipboardText(HWND owner, const wchar_t* text) {
    // Counts the terminating zero so the text copied into the block ends properly.
    const std::size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(block), text, bytes);
    GlobalUnlock(block);
    OpenClipboard(owner);
    EmptyClipboard();
    // From here on the system owns the block, so it is not freed.
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

// Returns an empty string when the clipboard cannot be opened or holds no Unicode text. The text
// is copied into the string before the block is unlocked.
std::wstring ClipboardText(HWND owner) {
    std::wstring text;
    if (OpenClipboard(owner)) {
        if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
            text = static_cast<const wchar_t*>(GlobalLock(block));
            GlobalUnlock(block);
        }
        CloseClipboard();
    }
    return text;
}

TEST(TitleStrip, CopyAndPasteGoThroughTheClipboard) {
    RunningApp run;
    for (int index : {14, 22, 15}) { // 4 3 5
        run.TapButton(index);
    }
    // Made after the digits are entered, so the copy's id is the only one it takes.
    CommandRecorder commands;
    run.TapButton(CopyButton);
    EXPECT_EQ(commands.TakeIds(), Ids{124});
    EXPECT_EQ(ClipboardText(run.hwnd), L"435");
    PutClipboardText(run.hwnd, L"12\r\n30\r\n7");
    // Clearing first leaves 49 to come from the pasted lines alone: 12 + 30 + 7.
    run.TapButton(7); // C
    run.TapButton(PasteButton);
    EXPECT_EQ(run.Display(), u"49");
}

} // namespace

namespace {

// Counts the block window's repaints and the area each one covers.
class PaintCounter {
public:
    explicit PaintCounter(HWND block) : block(block) {
        // Only one counter can be live at a time, since Proc finds it through this single static
        // slot.
        Current() = this;
        base = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(block, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
    }
    ~PaintCounter() {
        SetWindowLongPtrW(block, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
        Current() = nullptr;
    }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    int paints = 0;
    RECT lastArea{};

private:
    static PaintCounter*& Current() {
        static PaintCounter* counter = nullptr;
        return counter;
    }
    // Counts WM_PAINT and forwards every message, painting included, to the procedure that was in
    // place before.
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        PaintCounter* self = Current();
        if (msg == WM_PAINT) {
            ++self->paints;
            // Read before the base procedure runs, because its painting validates the window and
            // would leave an empty update area.
            GetUpdateRect(hwnd, &self->lastArea, FALSE);
        }
        return CallWindowProcW(self->base, hwnd, msg, wParam, lParam);
    }
    HWND block;
    WNDPROC base = nullptr;
};

// Edges count as inside, so an equal rectangle covers.
bool Covers(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

TEST(Repaint, AKeyReleaseAndTheDisplayItChangedAreShownInOneUpdate) {
    RunningApp run;
    // Lets the start-up paints finish, so the counter sees only the paints caused by the press and
    // release.
    PumpMessages();
    PaintCounter counter(run.app->blockHwnd);
    const KeyButton& seven = run.app->core.Buttons()[FirstKeypadButton + 1];
    const RECT key{seven.x, seven.y, seven.x + seven.width, seven.y + seven.height};
    const RECT displayText{11, 15, 122, 28};

    run.Send(WM_LBUTTONDOWN, seven.x + 5, seven.y + 5);
    EXPECT_EQ(counter.paints, 1); // the pressed key shows at once
    EXPECT_TRUE(Covers(counter.lastArea, key));

    run.Send(WM_LBUTTONUP, seven.x + 5, seven.y + 5);
    EXPECT_EQ(run.Display(), u"7");
    EXPECT_EQ(counter.paints, 2);
    EXPECT_TRUE(Covers(counter.lastArea, key));
    EXPECT_TRUE(Covers(counter.lastArea, displayText));
    RECT left{};
    // A FALSE result means the update region is empty, so the release left no second paint
    // pending.
    EXPECT_FALSE(GetUpdateRect(run.app->blockHwnd, &left, FALSE)) << "nothing left to paint";
}

} // namespace
