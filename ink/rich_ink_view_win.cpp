// What the editor asks of the window system about the view: the font and its character
// widths, the picture's shift on a scroll, the caret, scroll bars, timers and the capture.
#include "ink/rich_ink_control_win.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace richink {
namespace {

UINT_PTR TimerId(inkedit::EditorTimer timer) {
    return timer == inkedit::EditorTimer::Hold ? HoldTimer : AutoScrollTimer;
}

RECT ToRect(const PixelRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// Sets what info asks of a scroll bar, unless the bar already shows it: redrawing a scroll
// bar on every keystroke would cost more than the keystroke.
void SetScrollBarInfo(HWND hwnd, int bar, const SCROLLINFO& info) {
    SCROLLINFO now{sizeof now, SIF_ALL, 0, 0, 0, 0, 0};
    if (GetScrollInfo(hwnd, bar, &now) &&
        (!(info.fMask & SIF_RANGE) || (now.nMin == info.nMin && now.nMax == info.nMax)) &&
        (!(info.fMask & SIF_PAGE) || now.nPage == info.nPage) &&
        (!(info.fMask & SIF_POS) || now.nPos == info.nPos))
        return;
    SCROLLINFO copy = info;
    SetScrollInfo(hwnd, bar, &copy, TRUE);
}

} // namespace

RichInkControl::~RichInkControl() {
    KillTimer(hwnd, HoldTimer);
    KillTimer(hwnd, AutoScrollTimer);
    if (caretShown)
        DestroyCaret();
    if (cacheDC) {
        SelectObject(cacheDC, cacheOldBitmap);
        DeleteObject(cacheBitmap);
        DeleteDC(cacheDC);
    }
    if (measureDC) {
        if (measureOldFont)
            SelectObject(measureDC, measureOldFont);
        DeleteDC(measureDC);
    }
    if (font)
        DeleteObject(font);
}

inkedit::FontMetrics RichInkControl::Font(int screenZoom) {
    if (!measureDC)
        measureDC = CreateCompatibleDC(nullptr);
    const int height =
        std::max(1, static_cast<int>(std::lround(inkedit::FontHeight * screenZoom / 100.0)));
    HFONT made = CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, L"Tahoma");
    HGDIOBJ old = SelectObject(measureDC, made);
    if (!measureOldFont)
        measureOldFont = old;
    if (font)
        DeleteObject(font);
    font = made;
    TEXTMETRICW metrics{};
    GetTextMetricsW(measureDC, &metrics);
    charWidths.assign(0x10000, -1);
    // Tab stops every eight average characters, as in an edit control.
    return {std::max<int>(1, metrics.tmHeight + metrics.tmExternalLeading),
            std::max<int>(1, 8 * metrics.tmAveCharWidth)};
}

// Advance width of one character in the pane's font, measured once and then looked up.
int RichInkControl::CharWidth(char32_t ch) {
    if (ch < charWidths.size() && charWidths[ch] >= 0)
        return charWidths[ch];
    wchar_t units[2];
    int count = 1;
    if (ch >= 0x10000) {
        units[0] = static_cast<wchar_t>(0xD800 + ((ch - 0x10000) >> 10));
        units[1] = static_cast<wchar_t>(0xDC00 + ((ch - 0x10000) & 0x3FF));
        count = 2;
    } else {
        units[0] = static_cast<wchar_t>(ch);
    }
    SIZE size{};
    GetTextExtentPoint32W(measureDC, units, count, &size);
    if (ch < charWidths.size())
        charWidths[ch] = static_cast<std::int16_t>(std::min<LONG>(size.cx, INT16_MAX));
    return static_cast<int>(size.cx);
}

// Shifts the picture with the content and draws only the band that scrolled in.
void RichInkControl::Scrolled(int dx, int dy) {
    const int cx = editor.Width();
    const int cy = editor.Height();
    if (!cacheDC || std::abs(dx) >= cx || std::abs(dy) >= cy) {
        DamageAll(*this);
        return;
    }
    BitBlt(cacheDC, dx, dy, cx, cy, cacheDC, 0, 0, SRCCOPY);
    RECT band{0, 0, cx, cy};
    if (dx > 0)
        band.right = dx;
    else if (dx < 0)
        band.left = cx + dx;
    if (dy > 0)
        band.bottom = dy;
    else if (dy < 0)
        band.top = cy + dy;
    OffsetRect(&damage, dx, dy);
    Damage(*this, band);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void RichInkControl::PlaceCaret(std::optional<PixelRect> r) {
    if (!r) {
        if (caretShown)
            DestroyCaret();
        caretShown = false;
        return;
    }
    const SIZE size{r->right - r->left, r->bottom - r->top};
    if (caretShown && (caretSize.cx != size.cx || caretSize.cy != size.cy)) {
        DestroyCaret(); // made for another zoom
        caretShown = false;
    }
    if (!caretShown) {
        CreateCaret(hwnd, nullptr, size.cx, size.cy);
        caretSize = size;
        caretShown = true;
        ShowCaret(hwnd);
    }
    SetCaretPos(r->left, r->top);
    caretRect = ToRect(*r);
}

void RichInkControl::SetScrollBar(inkedit::ScrollAxis axis, const inkedit::ScrollRange& range) {
    SCROLLINFO info{sizeof info,
                    SIF_RANGE | SIF_PAGE,
                    0,
                    range.extent - 1,
                    static_cast<UINT>(range.page),
                    0,
                    0};
    if (range.pos >= 0) {
        info.fMask |= SIF_POS;
        info.nPos = range.pos;
    }
    if (axis == inkedit::ScrollAxis::Vertical)
        info.fMask |= SIF_DISABLENOSCROLL;
    SetScrollBarInfo(hwnd, axis == inkedit::ScrollAxis::Vertical ? SB_VERT : SB_HORZ, info);
}

void RichInkControl::ShowHorizontalBar(bool shown) {
    ShowScrollBar(hwnd, SB_HORZ, shown); // sends WM_SIZE: the pane's height changes
}

void RichInkControl::StartTimer(inkedit::EditorTimer timer, int milliseconds) {
    SetTimer(hwnd, TimerId(timer), static_cast<UINT>(milliseconds), nullptr);
}

void RichInkControl::StopTimer(inkedit::EditorTimer timer) {
    KillTimer(hwnd, TimerId(timer));
}

void RichInkControl::CapturePointer(bool captured) {
    if (captured)
        SetCapture(hwnd);
    else
        ReleaseCapture();
}

LPCWSTR PointerCursor(const RichInkControl& c) {
    if (c.editor.Action() == inkedit::PointerAction::SelectingRect)
        return IDC_ARROW;
    return c.editor.Settings().PointerDraws() ? IDC_CROSS : IDC_IBEAM;
}

void RichInkControl::PointerShapeChanged() {
    SetCursor(LoadCursorW(nullptr, PointerCursor(*this)));
}

} // namespace richink
