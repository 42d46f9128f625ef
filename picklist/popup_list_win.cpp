// The list object's lifetime, its platform services and the modal showing.
#include "picklist/popup_list_win.h"

#include "picklist/popup_list_internal_win.h"

#include <utility>

namespace {

constexpr wchar_t ListClassName[] = L"MListWin";
constexpr DWORD ListStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER;
// Pixels of a row beyond its text's height.
constexpr int RowPadding = 2;

RECT ToRect(const ListRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

ListRect ToListRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

using DpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using MetricForDpiFunction = int(WINAPI*)(int, UINT);

// A function of a system library, or null on systems without it; a library the program
// had not loaded stays loaded for the rest of the run.
template <typename Function>
Function SystemFunction(const wchar_t* module, const char* name) {
    HMODULE loaded = GetModuleHandleW(module);
    if (loaded == nullptr) {
        loaded = LoadLibraryW(module);
    }
    return loaded ? reinterpret_cast<Function>(
                        reinterpret_cast<void*>(GetProcAddress(loaded, name)))
                  : nullptr;
}

// The width of a vertical scroll bar (and height of a horizontal one) as the system draws
// it on a window on the screen at `at`: on a screen of 200 %, twice that of one of 100 %,
// whatever screen the program started on. Before Windows 10 1607 every bar is alike.
int ScrollBarSizeAt(POINT at) {
    static const auto dpiForMonitor =
        SystemFunction<DpiForMonitorFunction>(L"shcore.dll", "GetDpiForMonitor");
    static const auto metricForDpi =
        SystemFunction<MetricForDpiFunction>(L"user32.dll", "GetSystemMetricsForDpi");
    UINT dpiX = 0;
    UINT dpiY = 0;
    constexpr int EffectiveDpi = 0; // MDT_EFFECTIVE_DPI
    if (dpiForMonitor && metricForDpi &&
        SUCCEEDED(dpiForMonitor(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), EffectiveDpi,
                                &dpiX, &dpiY))) {
        return metricForDpi(SM_CXVSCROLL, dpiX);
    }
    return GetSystemMetrics(SM_CXVSCROLL);
}

} // namespace

PopupList::PopupList() : ListModel(static_cast<ListView&>(*this)) {
    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    // The arrow is a system cursor: it loads from no module.
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_HIGHLIGHTTEXT + 1));
    wc.lpszClassName = ListClassName;
    // A second list in the same process finds the class already there, which serves as well.
    RegisterClassW(&wc);

    normalBrush = CreateSolidBrush(backColor);
    selectedBrush = CreateSolidBrush(SelectedBackColor);
    measureDc = CreateCompatibleDC(nullptr);
    MakeFont();
}

HFONT CreateListFont(int scale) {
    LOGFONTW lf{};
    lf.lfHeight = ListFontHeight * scale;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    lstrcpynW(lf.lfFaceName, ListFontFace, LF_FACESIZE);
    return CreateFontIndirectW(&lf);
}

PopupList::~PopupList() {
    if (hwnd != nullptr) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        DestroyWindow(hwnd);
        hwnd = nullptr;
    }
    SelectObject(measureDc, measureDcFont);
    DeleteDC(measureDc);
    DeleteObject(font);
    DeleteObject(normalBrush);
    DeleteObject(selectedBrush);
}

void PopupList::MakeFont() {
    HFONT newFont = CreateListFont(ScreenScale());
    if (newFont == nullptr) {
        return;
    }
    HGDIOBJ previous = SelectObject(measureDc, newFont);
    if (measureDcFont == nullptr) {
        measureDcFont = previous;
    }
    if (font != nullptr) {
        DeleteObject(font);
    }
    font = newFont;
    TEXTMETRICW metrics{};
    GetTextMetricsW(measureDc, &metrics);
    textHeight = metrics.tmHeight;
    SetRowHeight(metrics.tmHeight + metrics.tmExternalLeading + RowPadding * ScreenScale());
    LearnCharWidths();
    FontChanged();
}

void PopupList::SetScreenScale(int scale) {
    if (scale == ScreenScale()) {
        return;
    }
    ListModel::SetScreenScale(scale);
    MakeFont();
}

void PopupList::LearnCharWidths() {
    summedWidths = false;
    if (!GetCharWidth32W(measureDc, 0, static_cast<UINT>(charWidths.size() - 1),
                         charWidths.data())) {
        return;
    }
    // A font with overhangs, kerning or rounding of its own measures texts differently
    // from the sum of their characters; such a font is measured text by text.
    wchar_t sample[2 * 95 + 1];
    int length = 0;
    for (wchar_t c = 0x20; c < 0x7F; ++c) {
        sample[length++] = c;
        sample[length++] = static_cast<wchar_t>(c + 0x80);
    }
    int sum = 0;
    for (int i = 0; i < length; ++i) {
        sum += charWidths[sample[i]];
    }
    SIZE size{};
    GetTextExtentExPointW(measureDc, sample, length, 0, nullptr, nullptr, &size);
    summedWidths = size.cx == sum;
}

void PopupList::SetBackColor(COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    if (brush == nullptr) {
        return;
    }
    DeleteObject(normalBrush);
    normalBrush = brush;
    backColor = color;
}

bool PopupList::HasWindow() const {
    return hwnd != nullptr;
}

ListRect PopupList::ClientRect() const {
    RECT r{};
    if (hwnd != nullptr) {
        GetClientRect(hwnd, &r);
    }
    return ToListRect(r);
}

int PopupList::TextWidth(const ListChar* text, int length) const {
    if (summedWidths) {
        int width = 0;
        int i = 0;
        while (i < length && text[i] < charWidths.size()) {
            width += charWidths[text[i++]];
        }
        if (i == length) {
            return width;
        }
    }
    SIZE size{};
    GetTextExtentExPointW(measureDc, text, length, 0, nullptr, nullptr, &size);
    return size.cx;
}

void PopupList::LowerCase(ListChar* text, int length) const {
    CharLowerBuffW(text, static_cast<DWORD>(length));
}

void PopupList::Invalidate(const ListRect& area) {
    const RECT r = ToRect(area);
    InvalidateRect(hwnd, &r, FALSE);
}

void PopupList::SetScrollRange(ScrollBar bar, int max, int page, int pos) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // Without SIF_DISABLENOSCROLL: a desktop bar that is no longer needed would otherwise
    // stay on screen, disabled, and take its room from the rows.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = max;
    info.nPage = static_cast<UINT>(page);
    info.nPos = pos;
    SetScrollInfo(hwnd, bar == ScrollBar::Vertical ? SB_VERT : SB_HORZ, &info, TRUE);
}

std::uint32_t PopupList::ShowModal(HWND owner, int x, int y, const RECT* bounds) {
    if (hwnd != nullptr) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        DestroyWindow(hwnd);
        hwnd = nullptr;
    }
    picked = nullptr;
    tracking = false;
    cancelled = false;
    // A showing that ended mid-drag must not leave a press or a running auto-scroll behind.
    buttonDown = false;
    autoDir = 0;
    autoStep = 0;
    ResetView();

    RECT b{};
    if (bounds != nullptr) {
        b = *bounds;
    } else {
        GetWindowRect(owner, &b);
    }
    if (!CreateListWindow(b, x, y)) {
        return 0;
    }
    // The selected item, else the marked one, in the middle of the view.
    CenterOn(SelectedItem() != nullptr ? SelectedItem() : MarkedItem());

    OutputDebugStringW(L"Before Show Window\r\n");
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    OutputDebugStringW(L"After Show Window\r\n");
    SetForegroundWindow(hwnd);
    SetActiveWindow(hwnd);

    WPARAM quitCode = 0;
    const bool quitArrived = !RunLoop(quitCode);

    StopAutoScroll();
    OutputDebugStringW(L"Before destroy\r\n");
    DestroyWindow(hwnd);
    hwnd = nullptr;
    OutputDebugStringW(L"After destroy\r\n");
    // What was typed to find an item is forgotten; the caller finds every item again.
    SetFilter({});

    // The focus loss during destruction normally says this; a list that never held the
    // focus must end the same way.
    if (picked == nullptr) {
        cancelled = true;
    }
    std::uint32_t result = 0;
    if (!cancelled) {
        if (const ListItem* chosen = TakeSelection()) {
            result = chosen->data;
        }
    }
    // The loop took the quit message from the thread's queue; the caller's loop needs it.
    if (quitArrived) {
        PostQuitMessage(static_cast<int>(quitCode));
    }
    return result;
}

bool PopupList::CreateListWindow(const RECT& bounds, int x, int y) {
    placement = {};
    placement.count = Count();
    placement.rowHeight = RowHeight();
    placement.measuredWidth = MeasureWidth();
    placement.scrollBarSize = ScrollBarSizeAt({x, y});
    placement.bounds = ToListRect(bounds);
    placement.x = x;
    placement.y = y;
    const PlacementRequest& request = placement;
    const ListRect placed = PlaceList(request);
    const int width = placed.right - placed.left;

    hwnd = CreateWindowExW(0, ListClassName, nullptr, ListStyle, placed.left, placed.top, width,
                           placed.bottom - placed.top, nullptr, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
    OutputDebugStringW(L"Create Window\r\n");
    if (hwnd == nullptr) {
        return false;
    }
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    UpdateVertScroll();
    UpdateHorzScroll();
    if (MaxHScrollPos() > 0) {
        const ListRect taller = AddHorzBarRoom(placed, request);
        MoveWindow(hwnd, placed.left, taller.top, width, taller.bottom - taller.top, FALSE);
        UpdateVertScroll();
        UpdateHorzScroll();
    }
    return true;
}

void PopupList::ApplyFilter(std::u16string text) {
    SetFilter(std::move(text));
    // As tall as the shown rows and the typed text's row need, within the bounds, and as
    // wide as at the start, so that the list does not jump sideways while the user types.
    PlacementRequest request = placement;
    request.count = Count() + (Filter().empty() ? 0 : 1);
    ListRect placed = PlaceList(request);
    RECT window{};
    GetWindowRect(hwnd, &window);
    placed.left = window.left;
    placed.right = window.right;
    if (MaxHScrollPos() > 0) {
        placed = AddHorzBarRoom(placed, request);
    }
    MoveWindow(hwnd, placed.left, placed.top, placed.right - placed.left,
               placed.bottom - placed.top, TRUE);
    // The selection in view for the rows the window now has.
    CenterOn(SelectedItem());
    UpdateWindow(hwnd);
}

bool PopupList::RunLoop(WPARAM& quitCode) {
    MSG msg{};
    // `cancelled` is looked at before each fetch, so no message for another window is
    // taken from the queue and then dropped.
    while (!cancelled) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            quitCode = msg.wParam;
            return false;
        }
        if (got == -1) {
            break;
        }
        if (msg.message == WM_LIST_END && msg.hwnd == hwnd) {
            break;
        }
        // A press anywhere else dismisses the list and does nothing more.
        if (msg.message == WM_LBUTTONDOWN && msg.hwnd != hwnd && GetParent(msg.hwnd) != hwnd) {
            cancelled = true;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return true;
}
