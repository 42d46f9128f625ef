// Showing the pick list: where its window goes, how each showing ends and what it returns,
// and what it paints.
#include "tests/picklist/list_script_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// These are the screen bounds for most showings: 680 by 500 pixels starting at x 20.
constexpr RECT Bounds{20, 0, 700, 500};

struct Shape {
    RECT window{};
    RECT client{};
    bool vertBar = false;
    bool horzBar = false;
};

// A bar counts as shown when its window style bit is set.
Shape ShapeOf(HWND list) {
    Shape s;
    GetWindowRect(list, &s.window);
    GetClientRect(list, &s.client);
    const LONG style = GetWindowLongW(list, GWL_STYLE);
    s.vertBar = (style & WS_VSCROLL) != 0;
    s.horzBar = (style & WS_HSCROLL) != 0;
    return s;
}

// Shows `list` at (x, y) inside `bounds`, records its shape and cancels it.
Shape ShowAndMeasure(PopupList& list, const RECT& bounds, int x, int y) {
    // Cancel mode picks nothing, so each showing measured this way must return 0.
    Shape shape;
    const std::uint32_t result = ShowScripted(list,
                                              {{0,
                                                [&](HWND w) {
                                                    shape = ShapeOf(w);
                                                    SendMessageW(w, WM_CANCELMODE, 0, 0);
                                                }}},
                                              bounds, x, y);
    EXPECT_EQ(result, 0u);
    return shape;
}

struct ScrollRange {
    int max = 0;
    int page = 0;
    int pos = 0;
    // The defaulted equality lets EXPECT_EQ compare maximum, page and position in one step.
    friend bool operator==(const ScrollRange&, const ScrollRange&) = default;
};

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}

struct ShowList : ::testing::Test {
    ProbeList list;
    // This is the system width of a vertical bar. The expected window sizes add it wherever a bar
    // takes room from the client area.
    const int sb = GetSystemMetrics(SM_CXVSCROLL);
    void SetUp() override { ParkPointer(); }
};

// With no rows the window is just the 2-pixel frame around an 8-by-0 client area, placed at the
// given point.
TEST_F(ShowList, EmptyListIsTenByTwoPixelsWithoutBars) {
    const Shape s = ShowAndMeasure(list, Bounds, 100, 50);
    EXPECT_EQ(s.window.left, 100);
    EXPECT_EQ(s.window.top, 50);
    EXPECT_EQ(Width(s.window), 10);
    EXPECT_EQ(Height(s.window), 2);
    EXPECT_FALSE(s.vertBar);
    EXPECT_FALSE(s.horzBar);
}

// Five rows fit in the bounds, so the window opens exactly at the point with no bars, and its
// client area is the measured width by five rows.
TEST_F(ShowList, AllRowsFitWithoutBars) {
    list.AddNotes(5);
    const Shape s = ShowAndMeasure(list, Bounds, 100, 50);
    EXPECT_EQ(s.window.left, 100);
    EXPECT_EQ(s.window.top, 50);
    EXPECT_EQ(Height(s.window), 5 * list.RowHeight() + 2);
    EXPECT_EQ(Width(s.client), list.MeasureWidth());
    EXPECT_EQ(Width(s.window), list.MeasureWidth() + 2);
    EXPECT_FALSE(s.vertBar);
    EXPECT_FALSE(s.horzBar);
}

// The client area as drawn, read back pixel by pixel (0x00RRGGBB).
struct Capture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    // The mask drops the top byte, which the 32-bit copy leaves undefined.
    std::uint32_t At(int x, int y) const { return pixels[y * width + x] & 0xFFFFFF; }
};

Capture CaptureClient(HWND w) {
    // Painting first makes sure any pending paint is on the screen before the copy.
    UpdateWindow(w);
    Capture c;
    const RECT client = ClientOf(w);
    c.width = client.right;
    c.height = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = c.width;
    // A negative height makes the DIB top-down, so pixels[y * width + x] is row y counted from the
    // top.
    info.bmiHeader.biHeight = -c.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC windowDc = GetDC(w);
    HDC memory = CreateCompatibleDC(windowDc);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, c.width, c.height, windowDc, 0, 0, SRCCOPY);
    // GDI may batch drawing, so the flush makes sure the copy is finished before its bits are
    // read.
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    c.pixels.assign(first, first + c.width * c.height);
    // The bitmap is taken out of the memory DC before it is deleted; a bitmap still selected into
    // a DC cannot be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(w, windowDc);
    return c;
}

// Where a row's text put its ink, relative to the row.
struct Ink {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

Ink InkOfRow(const Capture& c, int rowTop, int rowHeight) {
    // The starting box is inverted, so a row with no ink ends with right below left. The tests
    // check for that before using the box.
    Ink ink{c.width, rowHeight, -1, -1};
    for (int y = 0; y < rowHeight; ++y) {
        for (int x = 0; x < c.width; ++x) {
            // Only pure black counts, so the selected row's colours or anti-aliased edges do not
            // widen the box.
            if (c.At(x, rowTop + y) == 0x000000) { // the text colour of an unselected row
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

struct Drawn {
    int rowHeight = 0;
    int measuredWidth = 0;
    RECT window{};
    RECT client{};
    std::vector<Ink> rows;
};

// Every text gets data 500; only the drawing is compared.
const wchar_t* const ScaleTexts[] = {L"buy milk", L"Item 10", L"Shopping"};

// Each call builds its own list so that the scale is set before any text is added or measured.
Drawn DrawAtScale(int scale) {
    ProbeList list;
    list.SetScreenScale(scale);
    for (const wchar_t* text : ScaleTexts) {
        list.AddText(text, 500);
    }
    Drawn drawn;
    drawn.rowHeight = list.RowHeight();
    drawn.measuredWidth = list.MeasureWidth();
    ShowScripted(list,
                 {{0,
                   [&](HWND w) {
                       GetWindowRect(w, &drawn.window);
                       GetClientRect(w, &drawn.client);
                       const Capture c = CaptureClient(w);
                       for (int row = 0; row < list.Count(); ++row) {
                           // Rows are measured from the top of the client area at whole multiples
                           // of the row height.
                           drawn.rows.push_back(InkOfRow(c, row * list.RowHeight(),
                                                         list.RowHeight()));
                       }
                       SendMessageW(w, WM_CANCELMODE, 0, 0);
                   }}},
                 Bounds, 100, 50);
    return drawn;
}

struct ScreenCase {
    UINT dpi;
    int scale;
};

// gtest calls this to print the parameter in failure messages.
void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.dpi << " dpi";
}

class ScaledList : public testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override { ParkPointer(); }
    int Scale() const { return GetParam().scale; }
};

// 144 dpi is run at a scale of 2, like 192, so the scale is a whole number in every case.
INSTANTIATE_TEST_SUITE_P(Screens, ScaledList,
                         testing::Values(ScreenCase{96, 1}, ScreenCase{144, 2}, ScreenCase{192, 2},
                                         ScreenCase{288, 3}),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                             return "Dpi" + std::to_string(info.param.dpi);
                         });

// On a screen of a whole-number scale the list is the list of a 100 % screen at that size:
// its text is as many times taller and wider (within what the font's own sizes allow), sits
// in the middle of its row clear of the lines above and below, keeps margins as many times
// wider, and the rows and the window grow alike and hold the text exactly. Read back from
// the pixels the text put on the screen.
TEST_P(ScaledList, TextRowsAndWidthGrowWithTheScale) {
    const int k = Scale();
    const Drawn one = DrawAtScale(1);
    const Drawn scaled = DrawAtScale(k);
    // A font's sizes are designed one by one, not enlarged: an eighth either way.
    const auto grown = [k](int atScale, int atOne) {
        // The allowance is an eighth of the scaled size plus the rounding of k - 1. For k = 2 and
        // a size of 40 at 100 %, anything from 69 to 91 passes, since |x - 80| must be at most 10
        // + 1.
        return std::abs(atScale - k * atOne) <= k * atOne / 8 + k - 1;
    };
    // Rows may differ from k times the 100 % height only by rounding.
    EXPECT_NEAR(scaled.rowHeight, k * one.rowHeight, k - 1);
    EXPECT_TRUE(grown(scaled.measuredWidth, one.measuredWidth))
        << scaled.measuredWidth << " against " << one.measuredWidth;
    EXPECT_EQ(Width(scaled.client), scaled.measuredWidth);
    EXPECT_EQ(Width(scaled.window), scaled.measuredWidth + 2);
    EXPECT_EQ(Height(scaled.window), 3 * scaled.rowHeight + 2);
    ASSERT_EQ(scaled.rows.size(), 3u);
    for (std::size_t row = 0; row < 3; ++row) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(ScaleTexts[row])));
        const Ink& a = one.rows[row];
        const Ink& b = scaled.rows[row];
        ASSERT_GE(a.right, a.left) << "no text drawn at 100 %";
        ASSERT_GE(b.right, b.left) << "no text drawn";
        EXPECT_TRUE(grown(b.bottom - b.top + 1, a.bottom - a.top + 1))
            << "ink " << b.bottom - b.top + 1 << " high against " << a.bottom - a.top + 1;
        EXPECT_TRUE(grown(b.right - b.left + 1, a.right - a.left + 1))
            << "ink " << b.right - b.left + 1 << " wide against " << a.right - a.left + 1;
        // In the middle of the row, clear of its edges by the scale.
        EXPECT_NEAR(b.top + b.bottom + 1, scaled.rowHeight, scaled.rowHeight / 4);
        EXPECT_GE(b.top, k);
        EXPECT_LE(b.bottom, scaled.rowHeight - 1 - k);
        // Inside the margins, which grow with the scale.
        EXPECT_GE(b.left, TextMargin * k);
        EXPECT_LE(b.left, (TextMargin + 2) * k);
        EXPECT_LE(b.right, scaled.measuredWidth - TextMargin * k - 1);
    }
}

// With more rows than fit, the window makes room for the vertical bar the system draws on
// its screen: the client area keeps the whole width of the text and whole rows.
TEST_P(ScaledList, TheScrollBarGetsItsRoomAtEveryScale) {
    ProbeList list;
    list.SetScreenScale(Scale());
    list.AddNotes(40);
    // Ten and a half rows of height leave a client area of exactly ten whole rows; the half row is
    // dropped.
    const RECT bounds{20, 100, 700, 100 + 10 * list.RowHeight() + list.RowHeight() / 2};
    Shape s;
    ShowScripted(list,
                 {{0,
                   [&](HWND w) {
                       s = ShapeOf(w);
                       SendMessageW(w, WM_CANCELMODE, 0, 0);
                   }}},
                 bounds, 100, 100);
    EXPECT_TRUE(s.vertBar);
    EXPECT_FALSE(s.horzBar);
    // The window is widened for the bar, so the client area still holds the full measured text
    // width.
    EXPECT_EQ(Width(s.client), list.MeasureWidth());
    EXPECT_EQ(Height(s.client), 10 * list.RowHeight());
}

// Texts of the first 256 characters are measured from a table of character widths; the
// result must be what the platform measures for the whole text, for those and the rest.
TEST_F(ShowList, TextWidthsAreThoseThePlatformMeasures) {
    // The platform's width for each whole text is measured with the list's font at scale 1. The
    // list's width must be that plus 8. The texts have characters below 256, above 256, a mix of
    // both with the last one above, a long text and an empty one.
    HFONT font = CreateListFont(1);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    const std::wstring texts[] = {
        L"Note 0042",
        L"WWW iii ... MMM",
        L"Caf\u00e9 cr\u00e8me \u00df \u00bf\u00d7\u00f7",
        L"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac \u0416",
        L"plain then \u20ac",
        L"Folder 7\\" + std::wstring(240, L'm'),
        L"",
    };
    for (const std::wstring& text : texts) {
        SIZE size{};
        GetTextExtentExPointW(dc, text.c_str(), static_cast<int>(text.size()), 0, nullptr, nullptr,
                              &size);
        ProbeList one;
        one.AddText(text.c_str(), 1);
        // The 8 added pixels are the margins around the text in the list's measured width.
        EXPECT_EQ(one.MeasureWidth(), size.cx + 8) << testing::PrintToString(text);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
}

TEST_F(ShowList, MoreRowsThanFitGetTheVerticalBar) {
    list.AddNotes(40);
    const RECT bounds{20, 100, 700, 300};
    // The 200-pixel bounds hold only whole rows. With a row height of 18, for example, that is 11
    // rows and a window of 198 + 2 = 200 pixels.
    const int rows = 200 / list.RowHeight();
    ScrollRange range;
    int fullRows = 0;
    Shape s;
    ShowScripted(list,
                 {{0,
                   [&](HWND w) {
                       s = ShapeOf(w);
                       fullRows = list.FullRows();
                       SCROLLINFO info{};
                       info.cbSize = sizeof info;
                       info.fMask = SIF_ALL;
                       GetScrollInfo(w, SB_VERT, &info);
                       range = {info.nMax, static_cast<int>(info.nPage), info.nPos};
                       SendMessageW(w, WM_CANCELMODE, 0, 0);
                   }}},
                 bounds, 100, 100);
    EXPECT_EQ(s.window.top, 100);
    EXPECT_EQ(Height(s.window), rows * list.RowHeight() + 2);
    EXPECT_EQ(Width(s.window), list.MeasureWidth() + 2 + sb);
    EXPECT_EQ(Width(s.client), list.MeasureWidth());
    EXPECT_TRUE(s.vertBar);
    EXPECT_FALSE(s.horzBar);
    EXPECT_EQ(fullRows, rows);
    // Forty items give a range of 0 to 39, a page of one window of rows, and a start at the top.
    EXPECT_EQ(range, (ScrollRange{39, rows, 0}));
}

TEST_F(ShowList, NearTheRightAndBottomEdgesItEndsAtThem) {
    list.AddNotes(5);
    // Opening 10 pixels from the bounds' right and bottom moves the window back, so it ends
    // exactly on those edges.
    const Shape s = ShowAndMeasure(list, Bounds, Bounds.right - 10, Bounds.bottom - 10);
    EXPECT_EQ(s.window.right, Bounds.right);
    EXPECT_EQ(s.window.bottom, Bounds.bottom);
    EXPECT_EQ(Height(s.window), 5 * list.RowHeight() + 2);
    EXPECT_EQ(Width(s.window), list.MeasureWidth() + 2);
}

// With null bounds the owner's window rectangle is used as the bounds. The owner covers x 400 to
// 500 and y 50 to 250, so a list opened at (480, 240) is moved back to end at 500 and 250.
TEST_F(ShowList, WithoutBoundsTheOwnersWindowBoundsIt) {
    list.AddNotes(5);
    HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 400, 50, 100, 200,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    RECT shown{};
    const std::uint32_t result =
        RunScripted(list,
                    {{0,
                      [&](HWND w) {
                          GetWindowRect(w, &shown);
                          SendMessageW(w, WM_CANCELMODE, 0, 0);
                      }}},
                    [&] { return list.ShowModal(owner, 480, 240, nullptr); });
    DestroyWindow(owner);
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(shown.right, 500);
    EXPECT_EQ(shown.bottom, 250);
}

// The long text is wider than the 120-pixel bounds. The window therefore spans the bounds from
// left to right, starts at the point's y of 60, and is as tall as the four rows plus a horizontal
// bar.
TEST_F(ShowList, WiderThanTheBoundsGetsTheHorizontalBarAndGrowsDownFromThePoint) {
    list.AddNotes(3);
    list.AddText(L"A note whose name is far too long for such a narrow list", 1);
    const RECT narrow{20, 0, 140, 500};
    const Shape s = ShowAndMeasure(list, narrow, 30, 60);
    EXPECT_EQ(s.window.left, narrow.left);
    EXPECT_EQ(s.window.right, narrow.right);
    EXPECT_EQ(s.window.top, 60);
    EXPECT_EQ(Height(s.window), 4 * list.RowHeight() + 2 + sb);
    EXPECT_TRUE(s.horzBar);
    EXPECT_FALSE(s.vertBar);
    EXPECT_EQ(Height(s.client), 4 * list.RowHeight());
}

// Another top-level window of the program, counting the presses it gets.
struct OtherWindow {
    static inline int presses = 0;
    HWND hwnd = nullptr;

    static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_LBUTTONDOWN) {
            ++presses;
        }
        return DefWindowProcW(w, msg, wParam, lParam);
    }
    OtherWindow() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"PickListTestOther";
        RegisterClassW(&wc);
        hwnd = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 400, 50, 100, 100,
                               nullptr, nullptr, wc.hInstance, nullptr);
        // The count is reset after the window is created, so only presses during the test are
        // counted.
        presses = 0;
    }
    ~OtherWindow() { DestroyWindow(hwnd); }
};

// Each ending starts again with five notes whose data is 500 plus their row. It may select a row
// first, runs its steps and checks the result. A resultRow of -1 means 0 is expected. After every
// ending the window must be gone and any returned item must still be in the list, no longer
// selected.
TEST_F(ShowList, EveryEndingAndItsResult) {
    OtherWindow other;
    const struct Ending {
        const char* what;
        int preselect; // row selected before showing, -1 none
        std::vector<ScriptStep> steps;
        int resultRow; // -1: 0 is returned
    } endings[] = {
        {"tap on a row",
         -1,
         {{0,
           [&](HWND w) {
               SendMouse(w, WM_LBUTTONDOWN, 5, list.RowY(2));
               SendMouse(w, WM_LBUTTONUP, 5, list.RowY(2));
           }}},
         2},
        {"drag from a row to another and release there",
         -1,
         {{0,
           [&](HWND w) {
               SendMouse(w, WM_LBUTTONDOWN, 5, list.RowY(0));
               SendMouse(w, WM_MOUSEMOVE, 5, list.RowY(1));
               SendMouse(w, WM_MOUSEMOVE, 5, list.RowY(3));
               SendMouse(w, WM_LBUTTONUP, 5, list.RowY(3));
           }}},
         3},
        {"tap below the last row",
         -1,
         {{0,
           [&](HWND w) {
               // Make room below the rows first.
               RECT r;
               GetWindowRect(w, &r);
               // The window grows by 40 pixels, so a point 20 pixels below the fifth row is inside
               // the client area but under no row.
               MoveWindow(w, r.left, r.top, r.right - r.left, r.bottom - r.top + 40, TRUE);
               const int below = 5 * list.RowHeight() + 20;
               SendMouse(w, WM_LBUTTONDOWN, 5, below);
               SendMouse(w, WM_LBUTTONUP, 5, below);
           }}},
         -1},
        {"drag from a row out of the window and release there",
         -1,
         {{0,
           [&](HWND w) {
               SendMouse(w, WM_LBUTTONDOWN, 5, list.RowY(1));
               // x 300 is past the right edge of a window sized to five short notes.
               SendMouse(w, WM_MOUSEMOVE, 300, list.RowY(1));
               SendMouse(w, WM_LBUTTONUP, 300, list.RowY(1));
           }}},
         -1},
        {"Enter with a selection",
         -1,
         {{0,
           [&](HWND w) {
               // The first Down selects row 0 from nothing and the second selects row 1, so Enter
               // returns 501.
               SendKey(w, VK_DOWN);
               SendKey(w, VK_DOWN);
               SendKey(w, VK_RETURN);
           }}},
         1},
        {"Enter at once with an item selected before showing",
         3,
         {{0, [&](HWND w) { SendKey(w, VK_RETURN); }}},
         3},
        {"Enter without a selection", -1, {{0, [&](HWND w) { SendKey(w, VK_RETURN); }}}, -1},
        {"press on another window",
         2,
         {{0,
           [&](HWND) { PostMessageW(other.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); }}},
         -1},
        {"focus taken by another window", 2, {{0, [&](HWND) { SetActiveWindow(other.hwnd); }}}, -1},
        {"cancel mode", 2, {{0, [&](HWND w) { SendMessageW(w, WM_CANCELMODE, 0, 0); }}}, -1},
        {"Escape with nothing typed", 2, {{0, [&](HWND w) { SendKey(w, VK_ESCAPE); }}}, -1},
        {"typing leaves the first match selected for Enter",
         2,
         {{0,
           [&](HWND w) {
               // Typing "3" leaves row 3 as the first match and selects it, replacing the
               // preselected row 2.
               Type(w, L"3");
               SendKey(w, VK_RETURN);
           }}},
         3},
        {"Backspace widens again, keeping the selection",
         -1,
         {{0,
           [&](HWND w) {
               Type(w, L"03");
               SendKey(w, VK_BACK);
               SendKey(w, VK_BACK);
               // With the typed text already gone, this Backspace must do nothing and must not end
               // the showing. Enter 50 ms later then returns row 3.
               SendKey(w, VK_BACK); // nothing left to take back
           }},
          {50, [&](HWND w) { SendKey(w, VK_RETURN); }}},
         3},
        {"the first Escape takes the typed text back, the list stays",
         2,
         {{0,
           [&](HWND w) {
               // Escape takes back only the typed text, and Enter then returns the row selected
               // before showing.
               Type(w, L"2");
               SendKey(w, VK_ESCAPE);
           }},
          {50, [&](HWND w) { SendKey(w, VK_RETURN); }}},
         2},
        {"nothing matches: Enter does nothing, two Escapes close the list",
         2,
         {{0,
           [&](HWND w) {
               // "x" matches no row, so Enter has nothing to return and the list stays up. The
               // first Escape drops the text and the second ends the list.
               Type(w, L"x");
               SendKey(w, VK_RETURN);
           }},
          {50,
           [&](HWND w) {
               SendKey(w, VK_ESCAPE);
               SendKey(w, VK_ESCAPE);
           }}},
         -1},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.what);
        // Clearing before each ending means no item, selection or mark carries over from the one
        // before.
        list.Clear();
        list.AddNotes(5);
        if (e.preselect >= 0) {
            list.SelectItemByData(static_cast<std::uint32_t>(500 + e.preselect));
        }
        const std::uint32_t result = ShowScripted(list, e.steps, Bounds, 100, 50);
        EXPECT_EQ(result, e.resultRow < 0 ? 0u : static_cast<std::uint32_t>(500 + e.resultRow));
        EXPECT_EQ(list.Window(), nullptr);
        if (result != 0) {
            // The returned item stays in the list, no longer selected.
            const ListItem* item = list.FindItemByData(result);
            ASSERT_NE(item, nullptr);
            EXPECT_FALSE(item->IsSelected());
        }
    }
    EXPECT_EQ(OtherWindow::presses, 0) << "the dismissing press must not reach its window";
}

// PostQuitMessage(3) ends the showing with 0. The WM_QUIT must be left in the queue with its exit
// code, so the caller's own loop still sees it.
TEST_F(ShowList, QuitMessageEndsTheListAndIsPostedAgain) {
    list.AddNotes(5);
    list.SelectItemByData(501);
    const std::uint32_t result =
        ShowScripted(list, {{0, [](HWND) { PostQuitMessage(3); }}}, Bounds, 100, 50);
    EXPECT_EQ(result, 0u);
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
}

// The first showing ends in the middle of a drag, after scrolling to the bottom. The second must
// start at the top. A release with no press in this showing must not pick anything, and a new drag
// below must still scroll.
TEST_F(ShowList, ASecondShowingStartsAfresh) {
    list.AddNotes(40);
    const RECT bounds{20, 100, 700, 300};
    // The first showing ends in the middle of a drag below the window, scrolled down.
    ShowScripted(list,
                 {{0,
                   [&](HWND w) {
                       SendMouse(w, WM_LBUTTONDOWN, 5, list.RowY(0));
                       SendMouse(w, WM_MOUSEMOVE, 5, ClientOf(w).bottom + 12);
                       SendMessageW(w, WM_VSCROLL, SB_BOTTOM, 0);
                   }},
                  {50, [](HWND w) { SendMessageW(w, WM_CANCELMODE, 0, 0); }}},
                 bounds, 100, 100);
    // TakeSelection is called between the two showings.
    list.TakeSelection();
    int top = -1;
    // A release that was never pressed in this showing picks nothing, and a drag still
    // scrolls.
    const std::uint32_t result =
        ShowScripted(list,
                     {{0,
                       [&](HWND w) {
                           top = list.TopItem();
                           SendMouse(w, WM_LBUTTONUP, 5, list.RowY(1));
                           EXPECT_EQ(list.Window(), w);
                       }},
                      {0,
                       [&](HWND w) {
                           SendMouse(w, WM_LBUTTONDOWN, 5, list.RowY(0));
                           SendMouse(w, WM_MOUSEMOVE, 5, ClientOf(w).bottom + 2);
                       }},
                      {500,
                       [&](HWND w) {
                           EXPECT_GT(list.ScrollPos(), 0);
                           SendMessageW(w, WM_CANCELMODE, 0, 0);
                       }}},
                     bounds, 100, 100);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(result, 0u);
}

TEST_F(ShowList, PaintsRowsAndTheAreaBelowInTheirColours) {
    list.AddNotes(3);
    list.SelectItemByData(501);
    list.SetBackColor(0xFFF0C8);
    COLORREF selected = 0, normal = 0, below = 0;
    ShowScripted(list,
                 {{0,
                   [&](HWND w) {
                       RECT r;
                       GetWindowRect(w, &r);
                       // The window grows by 30 pixels, so there is an area under the three rows
                       // to sample.
                       MoveWindow(w, r.left, r.top, r.right - r.left, r.bottom - r.top + 30, TRUE);
                       UpdateWindow(w);
                       const int x = ClientOf(w).right - 2;
                       // Row 1 holds data 501, the selected item. The pixel two in from the right
                       // edge is off the text.
                       selected = PixelAt(w, x, list.RowY(1));
                       normal = PixelAt(w, x, list.RowY(0));
                       below = PixelAt(w, x, 3 * list.RowHeight() + 10);
                       SendMessageW(w, WM_CANCELMODE, 0, 0);
                   }}},
                 Bounds, 100, 50);
    EXPECT_EQ(selected, 0x820000u);
    EXPECT_EQ(normal, 0xFFF0C8u);
    EXPECT_EQ(below, 0xFFF0C8u);
}

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Prints how long 10,000 notes take to fill in, to show (until the list's loop runs) and to
// repaint in full; figures for the record, not limits.
TEST_F(ShowList, TimesTenThousandNotes) {
    // The show time runs until the first script step runs inside the list's loop. Each of the 50
    // paints invalidates the whole window and paints at once.
    auto start = Clock::now();
    list.AddNotes(10000);
    const double fillMs = MsSince(start);
    list.SelectItemByData(505);
    const RECT screen{0, 0, 800, 600};
    constexpr int Paints = 50;
    double showMs = 0;
    double perPaintMs = 0;
    int rows = 0;
    start = Clock::now();
    ShowScripted(list,
                 {{0,
                   [&](HWND w) {
                       showMs = MsSince(start);
                       const auto paintStart = Clock::now();
                       for (int i = 0; i < Paints; ++i) {
                           // Passing FALSE skips erasing the background, so each paint is the
                           // list's own full WM_PAINT.
                           InvalidateRect(w, nullptr, FALSE);
                           UpdateWindow(w);
                       }
                       // The flush makes batched GDI drawing count in the measured time.
                       GdiFlush();
                       perPaintMs = MsSince(paintStart) / Paints;
                       rows = list.PartRows();
                       SendMessageW(w, WM_CANCELMODE, 0, 0);
                   }}},
                 screen, 0, 0);
    std::printf("10,000 notes: filled in %.2f ms, shown within %.2f ms, "
                "full paint of %d rows %.3f ms\n",
                fillMs, showMs, rows, perPaintMs);
    // RecordProperty stores the figures in the test's XML report beside the printed line.
    RecordProperty("fill_ms", std::to_string(fillMs));
    RecordProperty("full_paint_ms", std::to_string(perPaintMs));
}

} // namespace
