// The list window's procedure: stylus, keys, scroll bars, the auto-scroll timer, and the
// focus and cancel-mode rules that end a showing.
#include "picklist/popup_list_win.h"

#include "picklist/popup_list_internal_win.h"

#include <windowsx.h>

// Scroll messages hand their codes straight to the model.
static_assert(static_cast<int>(ScrollCode::LineBack) == SB_LINEUP &&
              static_cast<int>(ScrollCode::LineForward) == SB_LINEDOWN &&
              static_cast<int>(ScrollCode::PageBack) == SB_PAGEUP &&
              static_cast<int>(ScrollCode::PageForward) == SB_PAGEDOWN &&
              static_cast<int>(ScrollCode::ThumbPosition) == SB_THUMBPOSITION &&
              static_cast<int>(ScrollCode::ThumbTrack) == SB_THUMBTRACK &&
              static_cast<int>(ScrollCode::First) == SB_TOP &&
              static_cast<int>(ScrollCode::Last) == SB_BOTTOM &&
              static_cast<int>(ScrollCode::EndScroll) == SB_ENDSCROLL);

namespace {

// GET_X_LPARAM and GET_Y_LPARAM keep the sign, so a captured stylus left of or above the window
// gives negative coordinates, which OnMouseMove's auto-scroll needs.
POINT PointFrom(LPARAM lParam) {
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// The scroll messages carry a signed 16-bit position in the high word.
int ScrollPosFrom(WPARAM wParam) {
    // For example, -1 packed by MAKEWPARAM in OnTimer is 0xFFFF in the high word and reads back as
    // -1, not 65535.
    return static_cast<short>(HIWORD(wParam));
}

} // namespace

LRESULT CALLBACK PopupList::WndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* list = reinterpret_cast<PopupList*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // The pointer is stored only after CreateWindowExW returns, so messages sent during creation
    // get the default handling; the destructor clears it before destroying the window.
    if (list == nullptr) {
        return DefWindowProcW(window, msg, wParam, lParam);
    }
    return list->HandleMessage(msg, wParam, lParam);
}

LRESULT PopupList::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SIZE: OnSize(); return 0;
    case WM_SETFOCUS: OutputDebugStringW(L"Set Focus\r\n"); return 0;
    // No return: WM_KILLFOCUS and WM_TIMER also go on to DefWindowProcW below.
    case WM_KILLFOCUS: OnKillFocus(); break;
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1; // every pixel is painted by OnPaint
    case WM_CANCELMODE: OnCancelMode(); return 0;
    case WM_KEYDOWN: OnKeyDown(wParam); return 0;
    case WM_CHAR: OnChar(wParam); return 0;
    case WM_TIMER: OnTimer(); break;
    case WM_HSCROLL: OnHScroll(LOWORD(wParam), ScrollPosFrom(wParam)); return 0;
    case WM_VSCROLL: OnVScroll(LOWORD(wParam), ScrollPosFrom(wParam)); return 0;
    case WM_MOUSEMOVE: OnMouseMove(PointFrom(lParam)); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(PointFrom(lParam)); return 0;
    case WM_LBUTTONUP: OnLButtonUp(PointFrom(lParam)); return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void PopupList::EndList() {
    // Posted, not handled here: RunLoop leaves its loop when it takes this message, after the
    // current handler has returned.
    PostMessageW(hwnd, WM_LIST_END, 0, 0);
}

void PopupList::OnSize() {
    Relayout();
}

void PopupList::OnKillFocus() {
    OutputDebugStringW(L"KILL Focus\r\n");
    // Losing the focus without a pick counts as a cancel; with a pick already made, it just ends
    // the showing.
    if (picked == nullptr) {
        cancelled = true;
    }
    EndList();
}

void PopupList::OnCancelMode() {
    OutputDebugStringW(L"Cancel mode\r\n");
    cancelled = true;
    EndList();
}

void PopupList::OnChar(WPARAM c) {
    // Control characters come with keys handled as keys: Enter, Escape, Backspace.
    if (c < 0x20 || c == 0x7F || Filter().size() >= static_cast<std::size_t>(MaxItemText)) {
        return;
    }
    // WM_CHAR brings one UTF-16 unit at a time, so a surrogate pair arrives as two appends; typing
    // stops once the filter holds MaxItemText units.
    ApplyFilter(Filter() + static_cast<char16_t>(c));
}

// Returns true when the key was Backspace or Escape and so is used up here, even when Backspace
// finds nothing to delete.
bool PopupList::OnFilterKey(WPARAM vk) {
    if (vk == VK_BACK) {
        if (!Filter().empty()) {
            std::u16string shorter = Filter();
            shorter.pop_back();
            // Never half a character: a lone high surrogate goes with its partner.
            if (!shorter.empty() && shorter.back() >= 0xD800 && shorter.back() <= 0xDBFF) {
                shorter.pop_back();
            }
            ApplyFilter(std::move(shorter));
        }
        return true;
    }
    if (vk == VK_ESCAPE) {
        // The first Escape takes back what was typed, the next one closes the list.
        if (!Filter().empty()) {
            ApplyFilter({});
        } else {
            cancelled = true;
            EndList();
        }
        return true;
    }
    return false;
}

void PopupList::OnKeyDown(WPARAM vk) {
    // With no items only the filter keys do anything; every other key needs a row to move to.
    if (OnFilterKey(vk) || Count() == 0) {
        return;
    }
    switch (vk) {
    case VK_RETURN:
        StopAutoScroll();
        ReleaseCapture();
        tracking = false;
        // The pick is the selected item; with none selected, picked stays null and ShowModal
        // treats the showing as cancelled.
        picked = SelectedItem();
        EndList();
        break;
    case VK_PRIOR: MoveSelection(ListKey::PageUp); break;
    case VK_NEXT: MoveSelection(ListKey::PageDown); break;
    case VK_END: MoveSelection(ListKey::End); break;
    case VK_HOME: MoveSelection(ListKey::Home); break;
    case VK_UP: MoveSelection(ListKey::Up); break;
    case VK_DOWN: MoveSelection(ListKey::Down); break;
    case VK_LEFT: SendMessageW(hwnd, WM_HSCROLL, SB_LINELEFT, 0); break;
    case VK_RIGHT: SendMessageW(hwnd, WM_HSCROLL, SB_LINERIGHT, 0); break;
    }
    UpdateWindow(hwnd);
}

void PopupList::OnVScroll(int code, int pos) {
    const int rows = ScrollRows(static_cast<ScrollCode>(code), pos);
    if (rows == 0) {
        return;
    }
    // The rows move; the row of the typed text above them stays.
    RECT area{};
    GetClientRect(hwnd, &area);
    area.top = HeaderHeight();
    // Positive rows scroll the contents up: 2 rows of 18 pixels move them 36 up, and SW_INVALIDATE
    // marks the uncovered strip.
    ScrollWindowEx(hwnd, 0, -rows * RowHeight(), &area, &area, nullptr, nullptr, SW_INVALIDATE);
    SetScrollPos(hwnd, SB_VERT, ScrollPos(), TRUE);
    UpdateWindow(hwnd);
}

void PopupList::OnHScroll(int code, int pos) {
    // An empty result returns without touching the bar or the window; otherwise it holds the
    // horizontal shift in pixels given to ScrollWindowEx.
    const auto shift = ScrollColumns(static_cast<ScrollCode>(code), pos);
    if (!shift) {
        return;
    }
    SetScrollPos(hwnd, SB_HORZ, HScrollPos(), TRUE);
    RECT client{};
    GetClientRect(hwnd, &client);
    RECT uncovered{};
    // With no scroll rectangle the whole client area moves, the header with it.
    ScrollWindowEx(hwnd, *shift, 0, nullptr, &client, nullptr, &uncovered, SW_INVALIDATE);
    InvalidateRect(hwnd, &uncovered, FALSE);
    // The typed text keeps its place.
    const RECT header{0, 0, client.right, HeaderHeight()};
    InvalidateRect(hwnd, &header, FALSE);
    UpdateWindow(hwnd);
}

void PopupList::OnLButtonDown(POINT pt) {
    RECT client{};
    GetClientRect(hwnd, &client);
    if (PtInRect(&client, pt)) {
        if (const ListItem* item = ItemFromPoint(pt.x, pt.y)) {
            SelectItem(item);
            UpdateWindow(hwnd);
            SetCapture(hwnd);
            tracking = true;
        }
    } else {
        // Only a captured stylus reports a press outside the window.
        EndList();
    }
    buttonDown = true;
}

void PopupList::OnMouseMove(POINT pt) {
    // Hovering over any item selects it, with or without tracking, and ends an auto-scroll.
    if (const ListItem* item = ItemFromPoint(pt.x, pt.y)) {
        SelectItem(item);
        UpdateWindow(hwnd);
        StopAutoScroll();
        return;
    }
    if (!tracking) {
        return;
    }
    RECT client{};
    GetClientRect(hwnd, &client);
    // Between the top and bottom edges but on no item, such as beside the rows under capture,
    // auto-scroll stops.
    if (pt.y >= client.top && pt.y <= client.bottom) {
        StopAutoScroll();
        return;
    }
    // The timer starts only on the first move outside; later moves just change the step.
    if (autoDir == 0) {
        SetTimer(hwnd, AutoScrollTimer, AutoScrollPeriod, nullptr);
    }
    // One more row per tick for every 5 pixels beyond the edge.
    if (pt.y < client.top) {
        autoDir = 1;
        // Above, at y = -3, (-3 - 0 - 5) / 5 is -1 and at -12 it is -3; below, 3 past the bottom
        // gives (3 + 5) / 5 = 1.
        autoStep = (pt.y - client.top - 5) / 5;
    } else {
        autoDir = -1;
        autoStep = (pt.y - client.bottom + 5) / 5;
    }
}

void PopupList::OnTimer() {
    if (autoDir == 0 || !CanScrollBy(autoStep)) {
        return;
    }
    // Goes through OnVScroll as a thumb drag to the current position plus the step, so the model
    // and the bar move as for a drag.
    SendMessageW(hwnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, ScrollPos() + autoStep), 0);
}

void PopupList::StopAutoScroll() {
    if (autoDir == 0) {
        return;
    }
    KillTimer(hwnd, AutoScrollTimer);
    // Ticks already queued would scroll after the stop.
    MSG tick;
    while (PeekMessageW(&tick, hwnd, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    }
    autoDir = 0;
}

void PopupList::OnLButtonUp(POINT pt) {
    // A release with no press seen in this showing is ignored; ShowModal clears buttonDown at each
    // start.
    if (!buttonDown) {
        return;
    }
    buttonDown = false;
    StopAutoScroll();
    ReleaseCapture();
    // A release off every item leaves picked null, which ShowModal turns into a cancel.
    picked = ItemFromPoint(pt.x, pt.y);
    EndList();
    tracking = false;
}
