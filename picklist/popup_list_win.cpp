// The list object's lifetime, its platform services and the modal showing.
#include "picklist/popup_list_win.h"

#include "picklist/list_placement.h"
#include "picklist/popup_list_internal_win.h"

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
    LOGFONTW systemFont{};
    GetObjectW(GetStockObject(SYSTEM_FONT), sizeof systemFont, &systemFont);
    UseFont(CreateFontIndirectW(&systemFont));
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

void PopupList::UseFont(HFONT newFont) {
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
    SetRowHeight(metrics.tmHeight + metrics.tmExternalLeading + RowPadding * ScreenScale());
    LearnCharWidths();
    FontChanged();
}

void PopupList::SetScreenScale(int scale) {
    const int textHeight = RowHeight() - RowPadding * ScreenScale();
    ListModel::SetScreenScale(scale);
    SetRowHeight(textHeight + RowPadding * ScreenScale());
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
    CenterOn(NextItem(nullptr, NextSelected));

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
    PlacementRequest request;
    request.count = Count();
    request.rowHeight = RowHeight();
    request.measuredWidth = MeasureWidth();
    request.scrollBarSize = GetSystemMetrics(SM_CXVSCROLL);
    request.bounds = ToListRect(bounds);
    request.x = x;
    request.y = y;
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
