// Keys, scroll bars and the auto-scroll of a shown pick list.
#include "tests/picklist/list_script_win.h"

#include <gtest/gtest.h>

namespace {

struct ListInput : ::testing::Test {
    ProbeList list;
    // Ten whole rows and a few pixels more: the client area is exactly ten rows high.
    RECT TenRows() const { return {20, 100, 700, 100 + 10 * list.RowHeight() + 5}; }
    void SetUp() override { ParkPointer(); }
};

// Each key in the table is sent in turn, and then the selection, the top row and the bar's
// position are checked. With 40 notes and ten full rows the top runs from 0 to 30. Page Down with
// nothing selected does nothing. Down selects row 0. Page Down from 0 goes to row 9, the last full
// row, without scrolling. The next Page Down goes to row 18 and scrolls the top to 9, so 18 is the
// bottom row. End selects 39 with the top at 30, which is 40 - 10.
TEST_F(ListInput, KeysMoveTheSelectionAndTheScrollBarFollows) {
    list.AddNotes(40);
    // A selected value of -1 means no row is selected.
    const struct {
        UINT vk;
        int selected;
        int top;
    } keys[] = {
        {VK_NEXT, -1, 0},  {VK_DOWN, 0, 0}, {VK_PRIOR, 0, 0}, {VK_NEXT, 9, 0},  {VK_NEXT, 18, 9},
        {VK_DOWN, 19, 10}, {VK_UP, 18, 10}, {VK_PRIOR, 7, 7}, {VK_UP, 6, 6},    {VK_END, 39, 30},
        {VK_DOWN, 39, 30}, {VK_HOME, 0, 0}, {VK_UP, 0, 0},    {VK_END, 39, 30},
    };
    const std::uint32_t result =
        ShowScripted(list,
                     {{0,
                       [&](HWND w) {
                           // The expected tops in the table hold only for exactly ten full rows,
                           // so the test stops here if TenRows gave any other count.
                           ASSERT_EQ(list.FullRows(), 10);
                           for (const auto& k : keys) {
                               SendKey(w, k.vk);
                               EXPECT_EQ(list.SelectedIndex(), k.selected) << "key " << k.vk;
                               EXPECT_EQ(list.TopItem(), k.top) << "key " << k.vk;
                               // The system's bar position must track the top row after every key,
                               // not just the list's own record of it.
                               EXPECT_EQ(GetScrollPos(w, SB_VERT), k.top) << "key " << k.vk;
                           }
                           // The last End in the table left row 39 selected, so Enter ends the
                           // showing with that row.
                           SendKey(w, VK_RETURN);
                       }}},
                     TenRows(), 100, 100);
    // Notes carry 500 plus their row as data, so row 39 returns 539.
    EXPECT_EQ(result, 539u);
}

// With no rows, every key (Enter included) must be ignored. The second step, 50 ms later, shows
// the list is still up and then ends it.
TEST_F(ListInput, KeysOnAnEmptyListDoNothing) {
    bool stillOpen = false;
    ShowScripted(list,
                 {{0,
                   [&](HWND w) {
                       for (UINT vk : {VK_HOME, VK_END, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_LEFT,
                                       VK_RIGHT, VK_RETURN}) {
                           SendKey(w, vk);
                       }
                   }},
                  {50,
                   [&](HWND w) {
                       // The window is still the list's own only if none of the keys ended the
                       // showing.
                       stillOpen = list.Window() == w;
                       SendMessageW(w, WM_CANCELMODE, 0, 0);
                   }}},
                 TenRows(), 100, 100);
    EXPECT_TRUE(stillOpen) << "Enter on an empty list must not end it";
}

// With 40 notes, ten rows and a maximum top of 30, the table walks through the requests as
// follows. Line Down takes 0 to 1 and Page Down takes it to 11. A thumb track to 500 is clamped to
// 30, and Line Down at 30 stays there. A thumb position or an end-scroll leaves the top as it is.
// A track to 4 moves there, Page Up from 4 clamps at 0, and Bottom and Top go to 30 and 0.
TEST_F(ListInput, ScrollBarRequestsStayInTheRange) {
    list.AddNotes(40);
    const struct {
        WORD code;
        short pos;
        int top;
    } requests[] = {
        {SB_LINEDOWN, 0, 1},   {SB_PAGEDOWN, 0, 11},      {SB_THUMBTRACK, 500, 30},
        {SB_LINEDOWN, 0, 30},  {SB_THUMBPOSITION, 3, 30}, {SB_ENDSCROLL, 0, 30},
        {SB_THUMBTRACK, 4, 4}, {SB_PAGEUP, 0, 0},         {SB_BOTTOM, 0, 30},
        {SB_TOP, 0, 0},
    };
    ShowScripted(list,
                 {{0,
                   [&](HWND w) {
                       for (const auto& r : requests) {
                           // MAKEWPARAM puts the request in the low word and the thumb position in
                           // the high word, which holds 500 as a short.
                           SendMessageW(w, WM_VSCROLL, MAKEWPARAM(r.code, r.pos), 0);
                           EXPECT_EQ(list.TopItem(), r.top) << "code " << r.code;
                           // The list's own scroll position must equal its top row after every
                           // request.
                           EXPECT_EQ(list.ScrollPos(), r.top) << "code " << r.code;
                           EXPECT_EQ(GetScrollPos(w, SB_VERT), r.top) << "code " << r.code;
                       }
                       SendMessageW(w, WM_CANCELMODE, 0, 0);
                   }}},
                 TenRows(), 100, 100);
}

// In the first showing three short notes fit, so there is no horizontal bar and Right must leave
// the text where it is. The second showing adds a long note and narrows the bounds, which brings
// the bar.
TEST_F(ListInput, LeftAndRightShiftTheTextOnlyWithAHorizontalBar) {
    list.AddNotes(3);
    ShowScripted(list,
                 {{0,
                   [&](HWND w) {
                       SendKey(w, VK_RIGHT);
                       EXPECT_EQ(list.HOffset(), 0) << "no bar, no shift";
                       SendMessageW(w, WM_CANCELMODE, 0, 0);
                   }}},
                 TenRows(), 100, 100);

    // The note is added after the first showing has ended, so only the second showing includes it.
    list.AddText(L"A note whose name is far too long for such a narrow list", 1);
    const RECT narrow{20, 0, 140, 500};
    ShowScripted(list,
                 {{0,
                   [&](HWND w) {
                       // At least three bar positions are needed so that the two Right presses
                       // below are not clamped.
                       ASSERT_GT(list.MaxHScrollPos(), 2);
                       SendKey(w, VK_RIGHT);
                       SendKey(w, VK_RIGHT);
                       // The expectations put each bar step at 6 pixels: two steps give 12.
                       EXPECT_EQ(list.HOffset(), 12);
                       EXPECT_EQ(GetScrollPos(w, SB_HORZ), 2);
                       SendKey(w, VK_LEFT);
                       EXPECT_EQ(list.HOffset(), 6);
                       SendKey(w, VK_LEFT);
                       SendKey(w, VK_LEFT);
                       // The third Left is clamped at 0 rather than going below it.
                       EXPECT_EQ(list.HOffset(), 0);
                       SendMessageW(w, WM_CANCELMODE, 0, 0);
                   }}},
                 narrow, 30, 60);
}

// Counts the list window's timer ticks taken from the queue and the scroll messages sent
// to it.
struct MessageCounter {
    // The fields are static because the hook procedures are plain functions with no object. Only
    // one counter may be alive at a time, since each constructor resets them. Until a test sets
    // list, nothing is counted.
    static inline HWND list = nullptr;
    static inline int ticks = 0;
    static inline int scrolls = 0;
    HHOOK getHook = nullptr;
    HHOOK sendHook = nullptr;

    // A WH_GETMESSAGE hook sees messages as they are taken from the queue. Checking for PM_REMOVE
    // counts only those actually removed, so a peek with PM_NOREMOVE is not counted as a tick.
    static LRESULT CALLBACK OnGet(int code, WPARAM wParam, LPARAM lParam) {
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && wParam == PM_REMOVE && msg->hwnd == list &&
            msg->message == WM_TIMER) {
            ++ticks;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    // A WH_CALLWNDPROC hook sees only sent messages, so it counts the WM_VSCROLL messages sent to
    // the list; posted ones would go past it.
    static LRESULT CALLBACK OnSend(int code, WPARAM wParam, LPARAM lParam) {
        const CWPSTRUCT* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && msg->hwnd == list && msg->message == WM_VSCROLL) {
            ++scrolls;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    // The counts are reset before hooking. Both hooks apply to this thread only, the one that runs
    // the list's message loop.
    MessageCounter() {
        list = nullptr;
        ticks = 0;
        scrolls = 0;
        getHook = SetWindowsHookExW(WH_GETMESSAGE, OnGet, nullptr, GetCurrentThreadId());
        sendHook = SetWindowsHookExW(WH_CALLWNDPROC, OnSend, nullptr, GetCurrentThreadId());
    }
    ~MessageCounter() {
        UnhookWindowsHookEx(getHook);
        UnhookWindowsHookEx(sendHook);
    }
};

// A press on row 0 is followed by a drag 12 px below the window, then 12 px above it, and then
// back over row 2. While below, the scroll position grows by 3 rows a tick. While above, it falls
// by the same step. Coming back over a row must stop the scrolling at once: a tick already queued
// is dropped, none arrives in the next 600 ms, and releasing there picks the row under the
// pointer.
TEST_F(ListInput, DraggingBelowAndAboveScrollsByTheDistanceAndStopsForGood) {
    list.AddNotes(100);
    MessageCounter counter;
    int below = 0, above = 0, stopped = 0, ticksAtStop = 0;
    // This starts true so that the check at the end fails if the step that sets it never runs.
    bool tickQueuedAfterStop = true;
    const std::uint32_t result = ShowScripted(
        list,
        {{0,
          [&](HWND w) {
              // Counting starts only now, once the list's window is known.
              MessageCounter::list = w;
              SendMouse(w, WM_LBUTTONDOWN, 5, list.RowY(0));
              // 12 pixels below the window: 3 rows a tick.
              SendMouse(w, WM_MOUSEMOVE, 5, ClientOf(w).bottom + 12);
          }},
         {700,
          [&](HWND w) {
              below = list.ScrollPos();
              // 12 pixels above it: 3 rows a tick upwards.
              SendMouse(w, WM_MOUSEMOVE, 5, -12);
          }},
         {450,
          [&](HWND w) {
              above = list.ScrollPos();
              // A tick already waiting in the queue when the stylus comes back over a row.
              PostMessageW(w, WM_TIMER, 1, 0);
              SendMouse(w, WM_MOUSEMOVE, 5, list.RowY(2));
              MSG waiting;
              // PM_NOREMOVE leaves the queue untouched, and the counter ignores non-removing
              // peeks, so this look does not change the tick count.
              tickQueuedAfterStop = PeekMessageW(&waiting, w, WM_TIMER, WM_TIMER, PM_NOREMOVE);
              stopped = list.ScrollPos();
              ticksAtStop = MessageCounter::ticks;
          }},
         {600,
          [&](HWND w) {
              EXPECT_EQ(list.ScrollPos(), stopped);
              EXPECT_EQ(MessageCounter::ticks, ticksAtStop) << "a tick came after the stop";
              SendMouse(w, WM_LBUTTONUP, 5, list.RowY(2));
          }}},
        TenRows(), 100, 100);
    EXPECT_GT(below, 0);
    // Every tick moves 3 rows, so the position reached below, and the distance moved back above,
    // are both multiples of 3.
    EXPECT_EQ(below % 3, 0);
    EXPECT_LT(above, below);
    EXPECT_EQ((below - above) % 3, 0);
    EXPECT_FALSE(tickQueuedAfterStop);
    // With the top at stopped, row 2 of the window holds item stopped + 2, whose data is 500 more.
    EXPECT_EQ(result, static_cast<std::uint32_t>(500 + stopped + 2))
        << "coming back over a row selects it";
}

// Twenty notes in ten rows give a maximum scroll of 10. A drag 50 px below reaches it within 600
// ms. In the next 600 ms the timer must keep ticking while no WM_VSCROLL is sent. Releasing
// outside the window then returns 0.
TEST_F(ListInput, AtTheEndTheTimerRunsOnButSendsNoScrolls) {
    list.AddNotes(20);
    MessageCounter counter;
    int ticks = 0;
    const std::uint32_t result =
        ShowScripted(list,
                     {{0,
                       [&](HWND w) {
                           MessageCounter::list = w;
                           SendMouse(w, WM_LBUTTONDOWN, 5, list.RowY(0));
                           SendMouse(w, WM_MOUSEMOVE, 5, ClientOf(w).bottom + 50);
                       }},
                      {600,
                       [&](HWND) {
                           EXPECT_EQ(list.ScrollPos(), list.MaxScrollPos());
                           // The count is reset so that only scrolls sent after the end is reached
                           // are counted.
                           MessageCounter::scrolls = 0;
                           ticks = MessageCounter::ticks;
                       }},
                      {600,
                       [&](HWND w) {
                           EXPECT_GT(MessageCounter::ticks, ticks) << "the timer keeps running";
                           EXPECT_EQ(MessageCounter::scrolls, 0);
                           SendMouse(w, WM_LBUTTONUP, 5, ClientOf(w).bottom + 50);
                       }}},
                     TenRows(), 100, 100);
    EXPECT_EQ(result, 0u) << "released outside the window";
}

// Typing to find: the typed text shows in a row of its own at the top, the window is as tall
// as the matches need within the bounds, and Backspace and Escape bring the others back.
TEST_F(ListInput, TypedTextShowsAtTheTopAndTheWindowFitsTheMatches) {
    list.AddNotes(40);
    const int row = list.RowHeight();
    const auto height = [](HWND w) {
        RECT r{};
        GetWindowRect(w, &r);
        return static_cast<int>(r.bottom - r.top);
    };
    // The function counts black pixels in the first 40 columns of the row starting at top. It is
    // used to see that a row has text in it.
    const auto inkInRow = [&](HWND w, int top) {
        int ink = 0;
        for (int y = top; y < top + row; ++y) {
            for (int x = 0; x < 40; ++x) {
                ink += PixelAt(w, x, y) == 0x000000;
            }
        }
        return ink;
    };
    struct Step {
        const wchar_t* typed; // null: Backspace
        int shown;
        int windowRows; // rows of the window, the typed text's included
        const wchar_t* selected;
    };
    // "001" keeps 11 notes, but the bounds allow ten rows including the typed row. Adding "2"
    // leaves only "Note 0012", so the window is two rows. Backspace brings the 11 back while the
    // selection stays on "Note 0012".
    const Step steps[] = {
        // "Note 0001" and "Note 0010".."Note 0019", more than fit; the first is selected.
        {L"001", 11, 10, L"Note 0001"},
        {L"2", 1, 2, L"Note 0012"},
        {nullptr, 11, 10, L"Note 0012"}, // still selected, and in view
    };
    ShowScripted(list,
                 {{0,
                   [&](HWND w) {
                       const int startHeight = height(w);
                       EXPECT_EQ(inkInRow(w, 0) > 0, true) << "the first note's text";
                       for (const Step& step : steps) {
                           if (step.typed != nullptr) {
                               Type(w, step.typed);
                           } else {
                               SendKey(w, VK_BACK);
                           }
                           UpdateWindow(w);
                           EXPECT_EQ(list.Count(), step.shown);
                           // The window is two pixels larger than its rows, as in every other
                           // showing.
                           EXPECT_EQ(height(w), step.windowRows * row + 2);
                           const ListItem* selected = list.SelectedItem();
                           ASSERT_NE(selected, nullptr);
                           EXPECT_STREQ(selected->Text(), step.selected);
                           EXPECT_TRUE(list.IsFullyVisible(selected));
                           // The typed text takes the first row, so each item is drawn one row
                           // lower than its place counted from the top item. This gives the middle
                           // of the selected item's row.
                           const int selectedY =
                               row + (selected->index - list.TopItem()) * row + row / 2;
                           EXPECT_EQ(list.ItemFromPoint(5, selectedY), selected);
                           // The typed text's row: black text on white over a grey line.
                           EXPECT_GT(inkInRow(w, 0), 0);
                           EXPECT_EQ(PixelAt(w, ClientOf(w).right - 2, 1), 0xFFFFFFu);
                           EXPECT_EQ(PixelAt(w, ClientOf(w).right - 2, row - 1), 0x808080u);
                           EXPECT_EQ(PixelAt(w, ClientOf(w).right - 2, selectedY), 0x820000u);
                       }
                       // The first Escape drops the typed text and restores all 40 rows and the
                       // first height. The second Escape ends the showing.
                       SendKey(w, VK_ESCAPE);
                       EXPECT_EQ(list.Count(), 40);
                       EXPECT_EQ(height(w), startHeight);
                       EXPECT_EQ(list.Window(), w) << "the first Escape leaves the list open";
                       SendKey(w, VK_ESCAPE);
                   }}},
                 TenRows(), 100, 100);
    EXPECT_EQ(list.Window(), nullptr);
    EXPECT_EQ(list.Count(), 40) << "the next showing starts with every item";
    // Once the showing has ended, the list holds every item again and its filter is empty.
    EXPECT_EQ(list.Filter(), u"");
}

// The marked item carries a bar in the left margin, selected or not, and the list opens
// with it in view.
TEST_F(ListInput, TheMarkedItemShowsABarAndIsInView) {
    // The note with data 525, row 25, is marked. The list must open with it fully in view even
    // though it lies beyond the first ten rows.
    list.AddNotes(40);
    list.MarkItem(list.FindItemByData(500 + 25));
    ShowScripted(list,
                 {{0,
                   [&](HWND w) {
                       const ListItem* marked = list.MarkedItem();
                       ASSERT_NE(marked, nullptr);
                       EXPECT_TRUE(list.IsFullyVisible(marked));
                       const int markedRow = marked->index - list.TopItem();
                       // The bar is two pixels wide: columns 0 and 1 are black and column 2 is
                       // white.
                       EXPECT_EQ(PixelAt(w, 0, list.RowY(markedRow)), 0x000000u);
                       EXPECT_EQ(PixelAt(w, 1, list.RowY(markedRow)), 0x000000u);
                       EXPECT_EQ(PixelAt(w, 2, list.RowY(markedRow)), 0xFFFFFFu);
                       EXPECT_EQ(PixelAt(w, 0, list.RowY(markedRow - 1)), 0xFFFFFFu);
                       // Moving the pointer over the row with no button down selects it. The
                       // repaint must then draw the bar white on the selection colour.
                       SendMouse(w, WM_MOUSEMOVE, 30, list.RowY(markedRow));
                       UpdateWindow(w);
                       EXPECT_EQ(PixelAt(w, 0, list.RowY(markedRow)), 0xFFFFFFu)
                           << "selected: a white bar on blue";
                       EXPECT_EQ(PixelAt(w, 3, list.RowY(markedRow)), 0x820000u);
                       SendMessageW(w, WM_CANCELMODE, 0, 0);
                   }}},
                 TenRows(), 100, 100);
}

} // namespace
