// How the document maps onto the pane: zoom, scrolling, the font, the text layout and the
// caret.
#include "ink/rich_ink_control_win.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace richink {

int Settings::PageHeightPercent() const {
    return static_cast<int>(std::clamp<LPARAM>(indexed[0], 100, 1000));
}

double Scale(const RichInkControl& c) {
    return c.settings.ScreenZoom() / 100.0;
}

POINT DocToClient(const RichInkControl& c, InkPoint p) {
    const double s = Scale(c);
    return {static_cast<LONG>(std::lround(p.x * s)) - c.scrollX,
            static_cast<LONG>(std::lround(p.y * s)) - c.scrollY};
}

InkPoint ClientToDoc(const RichInkControl& c, POINT p) {
    const double s = Scale(c);
    return {static_cast<std::int32_t>(std::lround((p.x + c.scrollX) / s)),
            static_cast<std::int32_t>(std::lround((p.y + c.scrollY) / s))};
}

RECT DocRectToClient(const RichInkControl& c, const InkRect& r) {
    if (r.Empty())
        return {};
    const double s = Scale(c);
    auto px = [&](double v) { return static_cast<LONG>(std::clamp(v * s, -1e9, 1e9)); };
    return {px(r.left) - c.scrollX - 1, px(r.top) - c.scrollY - 1, px(r.right) - c.scrollX + 2,
            px(r.bottom) - c.scrollY + 2};
}

int TextIndentPx(const RichInkControl& c) {
    return static_cast<int>(std::lround(TextLeft * Scale(c)));
}
int TextLeftPx(const RichInkControl& c) {
    return TextIndentPx(c) - c.scrollX;
}
int TextTopPx(const RichInkControl& c) {
    return static_cast<int>(std::lround(TextTop * Scale(c))) - c.scrollY;
}

namespace {

void MakeFont(RichInkControl& c) {
    if (c.font && c.fontZoom == c.settings.ScreenZoom())
        return;
    if (!c.measureDC)
        c.measureDC = CreateCompatibleDC(nullptr);
    const int height = std::max(1, static_cast<int>(std::lround(FontHeight * Scale(c))));
    HFONT font = CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, L"Tahoma");
    HGDIOBJ old = SelectObject(c.measureDC, font);
    if (!c.measureOldFont)
        c.measureOldFont = old;
    if (c.font)
        DeleteObject(c.font);
    c.font = font;
    c.fontZoom = c.settings.ScreenZoom();
    TEXTMETRICW metrics{};
    GetTextMetricsW(c.measureDC, &metrics);
    c.lineHeight = std::max<int>(1, metrics.tmHeight + metrics.tmExternalLeading);
    // Tab stops every eight average characters, as in an edit control.
    c.tabStop = std::max<int>(1, 8 * metrics.tmAveCharWidth);
    c.charWidths.assign(0x10000, -1);
    c.layout.reset();
}

} // namespace

namespace {

// Advance width of one character in the pane's font, measured once and then looked up.
int CharWidth(RichInkControl& c, char32_t ch) {
    if (ch < c.charWidths.size() && c.charWidths[ch] >= 0)
        return c.charWidths[ch];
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
    GetTextExtentPoint32W(c.measureDC, units, count, &size);
    if (ch < c.charWidths.size())
        c.charWidths[ch] = static_cast<std::int16_t>(std::min<LONG>(size.cx, INT16_MAX));
    return static_cast<int>(size.cx);
}

} // namespace

const TextLayout& Layout(RichInkControl& c) {
    MakeFont(c);
    const int width = c.settings.Wrap()
                          ? std::max(1, static_cast<int>(c.client.cx) - 2 * TextIndentPx(c))
                          : INT_MAX / 2;
    const bool fresh =
        !c.layout || c.layoutWidth != width || c.layoutZoom != c.settings.ScreenZoom();
    if (!fresh && c.layoutRevision == c.doc.Revision())
        return *c.layout;
    if (fresh) {
        c.layout.emplace(
            c.doc.Text(), width, [&c](char32_t ch) { return CharWidth(c, ch); }, c.tabStop);
        c.layoutWidth = width;
        c.layoutZoom = c.settings.ScreenZoom();
    } else {
        c.layout->Update(c.doc.Text()); // lays out again only the paragraphs the edit touched
    }
    c.layoutRevision = c.doc.Revision();
    c.textBottom =
        TextTopPx(c) + c.scrollY + static_cast<int>(c.layout->Lines().size()) * c.lineHeight;
    return *c.layout;
}

const std::vector<InkRect>& Bounds(RichInkControl& c) {
    if (c.boundsRevision != c.doc.Revision()) {
        const auto& strokes = c.doc.Strokes();
        c.bounds.resize(strokes.size());
        for (std::size_t i = 0; i < strokes.size(); ++i)
            c.bounds[i] = StrokeBounds(strokes[i]);
        c.boundsRevision = c.doc.Revision();
    }
    return c.bounds;
}

RECT LineRect(RichInkControl& c, std::size_t line) {
    const int top = TextTopPx(c) + static_cast<int>(line) * c.lineHeight;
    return {0, top, c.client.cx, top + c.lineHeight};
}

void ApplyZoom(RichInkControl& c, int zoom, int screenScale) {
    if (c.font && zoom == c.settings.zoom && screenScale == c.settings.screenScale)
        return;
    // Keep the document point at the top of the pane in place.
    const double top = c.scrollY / Scale(c);
    c.settings.zoom = zoom;
    c.settings.screenScale = screenScale;
    MakeFont(c);
    c.scrollY = static_cast<int>(std::lround(top * Scale(c)));
    UpdateScrollRange(c);
    DamageAll(c);
    UpdateCaret(c);
}

namespace {

// Sets what info asks of a scroll bar, unless the bar already shows it: redrawing a scroll
// bar on every keystroke would cost more than the keystroke.
void SetScrollBar(HWND hwnd, int bar, const SCROLLINFO& info) {
    SCROLLINFO now{sizeof now, SIF_ALL, 0, 0, 0, 0, 0};
    if (GetScrollInfo(hwnd, bar, &now) &&
        (!(info.fMask & SIF_RANGE) || (now.nMin == info.nMin && now.nMax == info.nMax)) &&
        (!(info.fMask & SIF_PAGE) || now.nPage == info.nPage) &&
        (!(info.fMask & SIF_POS) || now.nPos == info.nPos))
        return;
    SCROLLINFO copy = info;
    SetScrollInfo(hwnd, bar, &copy, TRUE);
}

// Shows the horizontal scroll bar while the content is wider than the pane.
void UpdateHorizontalRange(RichInkControl& c, int contentRight) {
    const int pane = std::max<int>(1, c.client.cx);
    const bool wide = contentRight > pane;
    if (wide) {
        SCROLLINFO info{
            sizeof info, SIF_RANGE | SIF_PAGE, 0, contentRight - 1, static_cast<UINT>(pane), 0, 0};
        SetScrollBar(c.hwnd, SB_HORZ, info);
    }
    // Back to the left edge before the bar goes, so that it keeps no stale position.
    ScrollXTo(c, wide ? c.scrollX : 0);
    if (wide != c.horizontalBar) {
        c.horizontalBar = wide;
        ShowScrollBar(c.hwnd, SB_HORZ, wide); // sends WM_SIZE: the pane's height changes
    }
}

} // namespace

void UpdateScrollRange(RichInkControl& c) {
    if (!c.hwnd)
        return;
    const TextLayout& layout = Layout(c);
    const double s = Scale(c);
    int contentBottom = c.textBottom;
    int contentRight = layout.Width() + 2 * TextIndentPx(c);
    for (const InkRect& r : Bounds(c)) {
        if (!r.Empty()) {
            contentBottom = std::max(contentBottom, static_cast<int>(std::min(r.bottom * s, 1e8)));
            contentRight = std::max(contentRight, static_cast<int>(std::min(r.right * s, 1e8)));
        }
    }
    UpdateHorizontalRange(c, contentRight);
    const int pane = std::max<int>(1, c.client.cy);
    const int page =
        static_cast<int>(static_cast<long long>(pane) * c.settings.PageHeightPercent() / 100);
    // Always room below the content to write on.
    const int extent = std::max(page, contentBottom + pane / 2);
    SCROLLINFO info{sizeof info,
                    SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                    0,
                    extent - 1,
                    static_cast<UINT>(pane),
                    0,
                    0};
    const int maxScroll = std::max(0, extent - pane);
    if (c.scrollY > maxScroll) {
        ScrollTo(c, maxScroll);
        return;
    }
    info.nPos = c.scrollY;
    SetScrollBar(c.hwnd, SB_VERT, info);
}

namespace {

// After a scroll by (dx, dy) pixels, one of them 0: shifts the picture with the content and
// draws only the band that scrolled in.
void ShiftPicture(RichInkControl& c, int dx, int dy) {
    if (c.cacheDC && std::abs(dx) < c.client.cx && std::abs(dy) < c.client.cy) {
        BitBlt(c.cacheDC, dx, dy, c.client.cx, c.client.cy, c.cacheDC, 0, 0, SRCCOPY);
        RECT band{0, 0, c.client.cx, c.client.cy};
        if (dx > 0)
            band.right = dx;
        else if (dx < 0)
            band.left = c.client.cx + dx;
        if (dy > 0)
            band.bottom = dy;
        else if (dy < 0)
            band.top = c.client.cy + dy;
        OffsetRect(&c.damage, dx, dy);
        Damage(c, band);
        InvalidateRect(c.hwnd, nullptr, FALSE);
    } else {
        DamageAll(c);
    }
    UpdateCaret(c);
}

} // namespace

void ScrollXTo(RichInkControl& c, int x) {
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    int maxScroll = 0;
    if (c.horizontalBar && GetScrollInfo(c.hwnd, SB_HORZ, &info))
        maxScroll = std::max(0, info.nMax + 1 - static_cast<int>(info.nPage));
    x = std::clamp(x, 0, maxScroll);
    if (c.horizontalBar) {
        SCROLLINFO pos{sizeof pos, SIF_POS, 0, 0, 0, x, 0};
        SetScrollBar(c.hwnd, SB_HORZ, pos);
    }
    if (x == c.scrollX)
        return;
    const int dx = c.scrollX - x;
    c.scrollX = x;
    ShiftPicture(c, dx, 0);
}

void ScrollTo(RichInkControl& c, int y) {
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    GetScrollInfo(c.hwnd, SB_VERT, &info);
    const int maxScroll = std::max(0, info.nMax + 1 - static_cast<int>(info.nPage));
    y = std::clamp(y, 0, maxScroll);
    if (y == c.scrollY)
        return;
    const int dy = c.scrollY - y;
    c.scrollY = y;
    SCROLLINFO pos{sizeof pos, SIF_POS, 0, 0, 0, y, 0};
    SetScrollBar(c.hwnd, SB_VERT, pos);
    ShiftPicture(c, 0, dy);
}

void ScrollCaretIntoView(RichInkControl& c) {
    if (!c.settings.KeepCaretVisible())
        return;
    const TextLayout& layout = Layout(c);
    const std::size_t caret = c.doc.Selection().caret;
    const RECT line = LineRect(c, layout.LineOf(caret));
    if (line.top < 0)
        ScrollTo(c, c.scrollY + line.top);
    else if (line.bottom > c.client.cy)
        ScrollTo(c, c.scrollY + line.bottom - c.client.cy);
    // Sideways, with a little room beyond the caret.
    const int x = TextLeftPx(c) + layout.XOf(caret);
    const int margin = std::min<int>(c.client.cx / 4, 4 * c.lineHeight);
    if (x < 0)
        ScrollXTo(c, c.scrollX + x - margin);
    else if (x >= c.client.cx)
        ScrollXTo(c, c.scrollX + x - c.client.cx + margin);
}

void UpdateCaret(RichInkControl& c) {
    const bool want = c.focused && c.settings.Typing();
    if (!want) {
        if (c.caretShown)
            DestroyCaret();
        c.caretShown = false;
        return;
    }
    const TextLayout& layout = Layout(c);
    // As tall as the line it is on, and as wide as a pixel of the zoomed page.
    const SIZE size{std::max(1, c.settings.ScreenZoom() / 100), c.lineHeight};
    if (c.caretShown && (c.caretSize.cx != size.cx || c.caretSize.cy != size.cy)) {
        DestroyCaret(); // made for another zoom
        c.caretShown = false;
    }
    if (!c.caretShown) {
        CreateCaret(c.hwnd, nullptr, size.cx, size.cy);
        c.caretSize = size;
        c.caretShown = true;
        ShowCaret(c.hwnd);
    }
    const std::size_t caret = c.doc.Selection().caret;
    const POINT at{TextLeftPx(c) + layout.XOf(caret), LineRect(c, layout.LineOf(caret)).top};
    SetCaretPos(at.x, at.y);
    c.caretRect = {at.x, at.y, at.x + size.cx, at.y + size.cy};
}

void DestroyView(RichInkControl& c) {
    if (c.caretShown)
        DestroyCaret();
    c.caretShown = false;
    c.layout.reset();
    if (c.measureDC) {
        if (c.measureOldFont)
            SelectObject(c.measureDC, c.measureOldFont);
        DeleteDC(c.measureDC);
    }
    c.measureDC = nullptr;
    if (c.font)
        DeleteObject(c.font);
    c.font = nullptr;
}

} // namespace richink
