// Painting: the pane keeps an off-screen picture of its whole client area. Changes mark the
// rectangles they touch as damaged; WM_PAINT redraws only those into the picture (text, then
// anti-aliased ink straight into the picture's pixels, culled by each stroke's bounds) and
// copies to the screen what the system asks for. A stroke being written is drawn into the
// picture segment by segment and each new piece copied straight to the window, so writing
// costs the same on an empty note as on one with thousands of strokes, and a pointer move
// needs no paint cycle.
#include "ink/rich_ink_control_win.h"

#include <algorithm>
#include <cmath>

namespace richink {
namespace {

constexpr COLORREF Paper = RGB(255, 255, 255);
constexpr COLORREF Ruling = RGB(214, 226, 240);
constexpr COLORREF TextHighlight = RGB(173, 214, 255);

RECT ClientRect(const RichInkControl& c) {
    return {0, 0, c.editor.Width(), c.editor.Height()};
}

PixelCanvas Canvas(RichInkControl& c) {
    return {c.cachePixels, c.cacheSize.cx, c.cacheSize.cy};
}

RECT ToRect(const PixelRect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

void FillSolid(HDC dc, const RECT& r, COLORREF color) {
    SetBkColor(dc, color);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

void RenderRuling(RichInkControl& c, const RECT& r) {
    const int first = c.editor.TextTopPx();
    const int pitch = c.editor.LineHeight();
    const int k = std::max(0, static_cast<int>(r.top - first) / pitch);
    for (int y = first + (k + 1) * pitch - 1; y < r.bottom; y += pitch) {
        if (y >= r.top)
            FillSolid(c.cacheDC, RECT{r.left, y, r.right, y + 1}, Ruling);
    }
}

void RenderText(RichInkControl& c, const RECT& r) {
    inkedit::InkEditor& editor = c.editor;
    const TextLayout& layout = editor.Layout();
    const auto& lines = layout.Lines();
    const InkDocument& doc = editor.Document();
    const std::u16string& text = doc.Text();
    const std::size_t selStart = doc.SelectionStart();
    const std::size_t selEnd = doc.SelectionEnd();
    const int left = editor.TextLeftPx();
    const int lineHeight = editor.LineHeight();
    HGDIOBJ oldFont = SelectObject(c.cacheDC, c.font);
    SetBkMode(c.cacheDC, TRANSPARENT);
    SetTextColor(c.cacheDC, RGB(0, 0, 0));
    const int first = std::max(0, static_cast<int>(r.top - editor.TextTopPx()) / lineHeight);
    for (std::size_t i = static_cast<std::size_t>(first); i < lines.size(); ++i) {
        const RECT lineRect = ToRect(editor.LineRect(i));
        if (lineRect.top >= r.bottom)
            break;
        const TextLine& line = lines[i];
        const std::size_t a = std::max(selStart, line.start);
        const std::size_t b = std::min(selEnd, line.end);
        const bool breakSelected = selStart <= line.end && selEnd > line.end;
        if (a < b || breakSelected) {
            RECT mark = lineRect;
            mark.left = left + layout.XOf(a);
            mark.right =
                b > a || !breakSelected ? left + layout.XOf(b) : left + layout.XOf(line.end);
            if (breakSelected)
                mark.right += lineHeight / 3; // shows that the line break is selected too
            FillSolid(c.cacheDC, mark, TextHighlight);
            SetBkMode(c.cacheDC, TRANSPARENT);
        }
        // Tabs are room, not characters: each run between them is drawn at its tab stop.
        layout.ForEachRun(i, r.left - left, r.right - left,
                          [&](std::size_t start, std::size_t end, int x) {
                              ExtTextOutW(c.cacheDC, left + x, lineRect.top, ETO_CLIPPED, &r,
                                          reinterpret_cast<const wchar_t*>(text.data() + start),
                                          static_cast<UINT>(end - start), nullptr);
                          });
    }
    SelectObject(c.cacheDC, oldFont);
}

void RenderInk(RichInkControl& c, const RECT& r) {
    if (!c.cachePixels)
        return;
    GdiFlush(); // the text drawn through the device context must be in the pixels first
    inkedit::PaneInkPainter painter(c.editor, c.inkRenderer, Canvas(c),
                                    {r.left, r.top, r.right, r.bottom});
    painter.DrawStrokes(c.trail);
}

void RenderRect(RichInkControl& c, RECT r) {
    const RECT client = ClientRect(c);
    if (!IntersectRect(&r, &r, &client))
        return;
    FillSolid(c.cacheDC, r, Paper);
    if (c.editor.Settings().Ruled())
        RenderRuling(c, r);
    RenderText(c, r);
    RenderInk(c, r);
}

void DestroyCache(RichInkControl& c) {
    if (!c.cacheDC)
        return;
    c.cachePixels = nullptr;
    SelectObject(c.cacheDC, c.cacheOldBitmap);
    DeleteObject(c.cacheBitmap);
    DeleteDC(c.cacheDC);
    c.cacheDC = nullptr;
    c.cacheBitmap = nullptr;
    c.cacheOldBitmap = nullptr;
    c.cacheSize = {};
}

void EnsureCache(RichInkControl& c) {
    const int width = c.editor.Width();
    const int height = c.editor.Height();
    if (c.cacheDC && c.cacheSize.cx == width && c.cacheSize.cy == height)
        return;
    DestroyCache(c);
    const int cx = std::max(1, width);
    const int cy = std::max(1, height);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    c.cacheDC = CreateCompatibleDC(nullptr);
    c.cacheBitmap = CreateDIBSection(c.cacheDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    c.cacheOldBitmap = SelectObject(c.cacheDC, c.cacheBitmap);
    // Ink is drawn straight into the section's memory; text goes through the device context.
    c.cachePixels = c.cacheBitmap ? static_cast<std::uint32_t*>(bits) : nullptr;
    c.cacheSize = {cx, cy};
    c.damage = ClientRect(c);
}

// Brings the whole picture up to date: draws again what changes damaged since.
void RenderDamage(RichInkControl& c) {
    EnsureCache(c);
    if (!IsRectEmpty(&c.damage)) {
        RenderRect(c, c.damage);
        c.damage = {};
    }
}

// Copies r of the up-to-date picture to the window now. The device context leaves out
// whatever covers the pane, and the caret is taken away meanwhile where the copy would
// paint over it.
void ShowNow(RichInkControl& c, const RECT& r) {
    RECT underCaret;
    const bool caretInTheWay = c.caretShown && IntersectRect(&underCaret, &r, &c.caretRect);
    if (caretInTheWay)
        HideCaret(c.hwnd);
    HDC dc = GetDCEx(c.hwnd, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_CLIPCHILDREN);
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, c.cacheDC, r.left, r.top,
           SRCCOPY);
    ReleaseDC(c.hwnd, dc);
    if (caretInTheWay)
        ShowCaret(c.hwnd);
}

} // namespace

void Damage(RichInkControl& c, const RECT& r) {
    RECT clipped;
    const RECT client = ClientRect(c);
    if (!IntersectRect(&clipped, &r, &client))
        return;
    UnionRect(&c.damage, &c.damage, &clipped);
    InvalidateRect(c.hwnd, &clipped, FALSE);
}

void DamageAll(RichInkControl& c) {
    Damage(c, ClientRect(c));
}

void RichInkControl::Repaint(const PixelRect& r) {
    Damage(*this, ToRect(r));
}

void RichInkControl::Reshow(const PixelRect& r) {
    const RECT rect = ToRect(r);
    InvalidateRect(hwnd, &rect, FALSE);
}

void Paint(RichInkControl& c) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(c.hwnd, &ps);
    RenderDamage(c);
    const RECT& r = ps.rcPaint;
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    const std::optional<PixelRect> band = c.editor.Band();
    if (!band) {
        BitBlt(dc, r.left, r.top, w, h, c.cacheDC, r.left, r.top, SRCCOPY);
    } else {
        // The rubber band goes on a copy, so the picture stays clean.
        HDC frame = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max(1, w), std::max(1, h));
        HGDIOBJ old = SelectObject(frame, bitmap);
        BitBlt(frame, 0, 0, w, h, c.cacheDC, r.left, r.top, SRCCOPY);
        SetViewportOrgEx(frame, -r.left, -r.top, nullptr);
        const RECT outline = ToRect(*band);
        DrawFocusRect(frame, &outline);
        SetViewportOrgEx(frame, 0, 0, nullptr);
        BitBlt(dc, r.left, r.top, w, h, frame, 0, 0, SRCCOPY);
        SelectObject(frame, old);
        DeleteObject(bitmap);
        DeleteDC(frame);
    }
    EndPaint(c.hwnd, &ps);
}

void PrintClient(RichInkControl& c, HDC dc) {
    RenderDamage(c);
    BitBlt(dc, 0, 0, c.editor.Width(), c.editor.Height(), c.cacheDC, 0, 0, SRCCOPY);
}

// Draws the newest segment of the stroke being written into the picture and shows it on the
// screen at once, without waiting for a paint.
void RichInkControl::LiveStrokeGrew() {
    if (editor.LiveStroke().points.empty() || !cachePixels)
        return;
    const PixelRect client{0, 0, editor.Width(), editor.Height()};
    if (editor.LiveStroke().points.size() == 1)
        inkedit::PaneInkPainter(editor, inkRenderer, Canvas(*this), client).StartLive(trail);
    // What lies around the piece must be current before the piece goes to the screen.
    RenderDamage(*this);
    GdiFlush();
    inkedit::PaneInkPainter painter(editor, inkRenderer, Canvas(*this), client);
    const PixelRect piece = painter.DrawNewestPiece(trail);
    if (!piece.Empty())
        ShowNow(*this, ToRect(piece));
}

} // namespace richink
