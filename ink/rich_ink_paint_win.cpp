// Painting: the pane keeps an off-screen picture of its whole client area. Changes mark the
// rectangles they touch as damaged; WM_PAINT redraws only those into the picture (text, then
// anti-aliased ink straight into the picture's pixels, culled by each stroke's bounds) and
// copies to the screen what the system asks for. A stroke being written is drawn into the
// picture segment by segment and each new piece copied straight to the window, so writing
// costs the same on an empty note as on one with thousands of strokes, and a pointer move
// needs no paint cycle.
#include "ink/rich_ink_control_win.h"
#include "ink/stroke_curve.h"

#include <algorithm>
#include <cmath>

namespace richink {
namespace {

constexpr COLORREF Paper = RGB(255, 255, 255);
constexpr COLORREF Ruling = RGB(214, 226, 240);
constexpr COLORREF TextHighlight = RGB(173, 214, 255);
constexpr COLORREF InkHalo = RGB(140, 190, 255);
// Halo around selected ink, each side, in pixels at 100 %.
constexpr float HaloWidth = 3.0f;

RECT ClientRect(const RichInkControl& c) {
    return {0, 0, c.client.cx, c.client.cy};
}

// Straight pieces of a drawn curve are at most two pixels long.
double MaxCurvePiece(const RichInkControl& c) {
    return 2.0 / Scale(c);
}

PixelCanvas Canvas(RichInkControl& c) {
    return {c.cachePixels, c.cacheSize.cx, c.cacheSize.cy};
}

// The picture scrolled since the stroke being written was last drawn: its coverage moves the
// same way the picture's pixels did.
void FollowScroll(RichInkControl& c) {
    if (c.trailScroll.x != c.scrollX || c.trailScroll.y != c.scrollY) {
        c.trail.Shift(c.trailScroll.x - c.scrollX, c.trailScroll.y - c.scrollY);
        c.trailScroll = {c.scrollX, c.scrollY};
    }
}

// Draws strokes into the picture's pixels, only inside one rectangle, each as the line
// DrawnLine makes of its points.
class InkPainter {
public:
    InkPainter(RichInkControl& c, const RECT& area)
        : control(c), canvas(Canvas(c)), clip{area.left, area.top, area.right, area.bottom} {}

    void Draw(const InkStroke& stroke, InkPoint offset, bool selected) {
        Lay(stroke, offset);
        const float width = PenWidth(stroke);
        if (selected)
            Trace({width + 2 * HaloWidth * static_cast<float>(Scale(control)), InkHalo});
        Trace({width, stroke.color});
    }

    // The stroke being written, where the picture was painted afresh without it.
    void DrawLive(const InkStroke& stroke) {
        FollowScroll(control);
        control.trail.Forget(clip);
        Lay(stroke, {});
        Extend({PenWidth(stroke), stroke.color});
    }

    // A piece of line already laid out in document units, added to the stroke being written.
    void DrawLivePiece(const std::vector<CurvePoint>& piece, const InkStroke& stroke) {
        FollowScroll(control);
        ToClient(piece, {});
        Extend({PenWidth(stroke), stroke.color});
    }

private:
    float PenWidth(const InkStroke& stroke) const {
        return static_cast<float>(stroke.width * Scale(control));
    }

    void Lay(const InkStroke& stroke, InkPoint offset) {
        DrawnLine(stroke.points, control.settings.SmoothInk(), MaxCurvePiece(control), curve);
        ToClient(curve, offset);
    }

    void ToClient(const std::vector<CurvePoint>& line, InkPoint offset) {
        const double s = Scale(control);
        points.clear();
        for (const CurvePoint& p : line) {
            points.push_back({static_cast<float>((p.x + offset.x) * s - control.scrollX),
                               static_cast<float>((p.y + offset.y) * s - control.scrollY)});
        }
    }

    void Trace(const PixelPen& pen) {
        control.inkRenderer.DrawStroke(canvas, clip, points, pen);
    }

    // Adds points to the stroke being written, segment by segment.
    void Extend(const PixelPen& pen) {
        if (points.size() == 1)
            control.trail.Extend(canvas, clip, points[0], points[0], pen);
        for (std::size_t i = 1; i < points.size(); ++i)
            control.trail.Extend(canvas, clip, points[i - 1], points[i], pen);
    }

    RichInkControl& control;
    PixelCanvas canvas;
    PixelRect clip;
    std::vector<CurvePoint> curve;
    std::vector<PixelPoint> points;
};

void FillSolid(HDC dc, const RECT& r, COLORREF color) {
    SetBkColor(dc, color);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

void RenderRuling(RichInkControl& c, const RECT& r) {
    const int first = TextTopPx(c);
    const int pitch = c.lineHeight;
    const int k = std::max(0, static_cast<int>(r.top - first) / pitch);
    for (int y = first + (k + 1) * pitch - 1; y < r.bottom; y += pitch) {
        if (y >= r.top)
            FillSolid(c.cacheDC, RECT{r.left, y, r.right, y + 1}, Ruling);
    }
}

void RenderText(RichInkControl& c, const RECT& r) {
    const TextLayout& layout = Layout(c);
    const auto& lines = layout.Lines();
    const std::u16string& text = c.doc.Text();
    const std::size_t selStart = c.doc.SelectionStart();
    const std::size_t selEnd = c.doc.SelectionEnd();
    const int left = TextLeftPx(c);
    HGDIOBJ oldFont = SelectObject(c.cacheDC, c.font);
    SetBkMode(c.cacheDC, TRANSPARENT);
    SetTextColor(c.cacheDC, RGB(0, 0, 0));
    const int first = std::max(0, static_cast<int>(r.top - TextTopPx(c)) / c.lineHeight);
    for (std::size_t i = static_cast<std::size_t>(first); i < lines.size(); ++i) {
        const RECT lineRect = LineRect(c, i);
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
                mark.right += c.lineHeight / 3; // shows that the line break is selected too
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

InkRect ClientRectToDoc(const RichInkControl& c, const RECT& r) {
    const double s = Scale(c);
    auto unit = [&](double v) { return static_cast<std::int32_t>(std::clamp(v / s, -2e9, 2e9)); };
    return {unit(r.left + c.scrollX) - 1, unit(r.top + c.scrollY) - 1,
            unit(r.right + c.scrollX) + 2, unit(r.bottom + c.scrollY) + 2};
}

void RenderStrokes(RichInkControl& c, const RECT& r, InkPainter& painter) {
    const auto& strokes = c.doc.Strokes();
    const auto& bounds = Bounds(c);
    const InkRect area = ClientRectToDoc(c, r);
    const bool moving = c.action == PointerAction::MovingInk;
    // A halo reaches beyond a stroke's bounds.
    const auto reach = static_cast<std::int32_t>(HaloWidth + 1);
    const InkRect wide{area.left - reach, area.top - reach, area.right + reach,
                       area.bottom + reach};
    const auto& selected = c.doc.Selection().strokes;
    auto nextSelected = selected.begin();
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const bool isSelected = nextSelected != selected.end() && *nextSelected == i;
        if (isSelected)
            ++nextSelected;
        const InkPoint offset = isSelected && moving ? c.moveOffset : InkPoint{};
        const InkRect& b = bounds[i];
        const InkRect box{b.left + offset.x, b.top + offset.y, b.right + offset.x,
                          b.bottom + offset.y};
        if (!box.Intersects(isSelected ? wide : area))
            continue;
        painter.Draw(strokes[i], offset, isSelected);
    }
    if (c.action == PointerAction::Drawing && !c.live.points.empty())
        painter.DrawLive(c.live);
}

void RenderInk(RichInkControl& c, const RECT& r) {
    if (!c.cachePixels)
        return;
    GdiFlush(); // the text drawn through the device context must be in the pixels first
    InkPainter painter(c, r);
    RenderStrokes(c, r, painter);
}

void RenderRect(RichInkControl& c, RECT r) {
    const RECT client = ClientRect(c);
    if (!IntersectRect(&r, &r, &client))
        return;
    FillSolid(c.cacheDC, r, Paper);
    if (c.settings.Ruled())
        RenderRuling(c, r);
    RenderText(c, r);
    RenderInk(c, r);
}

} // namespace

void EnsureCache(RichInkControl& c) {
    if (c.cacheDC && c.cacheSize.cx == c.client.cx && c.cacheSize.cy == c.client.cy)
        return;
    DestroyCache(c);
    const int cx = std::max<int>(1, c.client.cx);
    const int cy = std::max<int>(1, c.client.cy);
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

void DamageDocRect(RichInkControl& c, const InkRect& r) {
    RECT px = DocRectToClient(c, r);
    const int halo = static_cast<int>(std::ceil(HaloWidth * Scale(c))) + 1;
    InflateRect(&px, halo, halo);
    Damage(c, px);
}

namespace {

// The text lines the pane shows now, from the first one in sight to the last.
ShownText TextAsShown(RichInkControl& c) {
    const TextLayout& layout = Layout(c);
    const std::u16string& text = c.doc.Text();
    const std::size_t selStart = c.doc.SelectionStart();
    const std::size_t selEnd = c.doc.SelectionEnd();
    const int pitch = std::max(1, c.lineHeight);
    const int top = TextTopPx(c);
    ShownText shown;
    shown.scrollX = c.scrollX;
    shown.scrollY = c.scrollY;
    shown.firstLine = static_cast<std::size_t>(std::max(0, -top / pitch));
    const auto rows =
        static_cast<std::size_t>(std::max(0, static_cast<int>(c.client.cy - top) / pitch + 1));
    for (std::size_t i = shown.firstLine; i < rows; ++i) {
        ShownLine line;
        if (i < layout.Lines().size()) {
            const TextLine& l = layout.Lines()[i];
            line.present = true;
            line.text = text.substr(l.start, l.end - l.start);
            const std::size_t a = std::max(selStart, l.start);
            const std::size_t b = std::min(selEnd, l.end);
            if (a < b) {
                line.markStart = a - l.start;
                line.markEnd = b - l.start;
            }
            line.breakMarked = selStart <= l.end && selEnd > l.end;
        }
        shown.lines.push_back(std::move(line));
    }
    return shown;
}

} // namespace

// Only the lines in sight are compared, so an edit costs the same in a long note as in a
// short one.
void DamageText(RichInkControl& c) {
    ShownText now = TextAsShown(c);
    const ShownText& before = c.shownText;
    const bool comparable = c.shownTextValid && before.scrollX == now.scrollX &&
                            before.scrollY == now.scrollY && before.firstLine == now.firstLine;
    for (std::size_t i = 0; i < now.lines.size(); ++i) {
        const bool same = comparable && i < before.lines.size() && now.lines[i] == before.lines[i];
        if (!same)
            Damage(c, LineRect(c, now.firstLine + i));
    }
    c.shownText = std::move(now);
    c.shownTextValid = true;
}

void RefreshAfter(RichInkControl& c, const InkSelection& before) {
    const InkChange change = c.doc.TakeChange();
    const InkSelection& now = c.doc.Selection();
    if (change.everything) {
        DamageAll(c);
    } else {
        if (change.text || before.anchor != now.anchor || before.caret != now.caret)
            DamageText(c);
        if (!change.inkArea.Empty())
            DamageDocRect(c, change.inkArea);
        // Strokes whose selection mark came or went.
        std::vector<std::size_t> toggled;
        std::set_symmetric_difference(before.strokes.begin(), before.strokes.end(),
                                      now.strokes.begin(), now.strokes.end(),
                                      std::back_inserter(toggled));
        const auto& bounds = Bounds(c);
        for (std::size_t i : toggled) {
            if (i < bounds.size())
                DamageDocRect(c, bounds[i]);
        }
    }
    if (change.everything || change.text || !change.inkArea.Empty())
        UpdateScrollRange(c);
    UpdateCaret(c);
}

namespace {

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

void Paint(RichInkControl& c) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(c.hwnd, &ps);
    RenderDamage(c);
    const RECT& r = ps.rcPaint;
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (c.action != PointerAction::SelectingRect) {
        BitBlt(dc, r.left, r.top, w, h, c.cacheDC, r.left, r.top, SRCCOPY);
    } else {
        // The rubber band goes on a copy, so the picture stays clean.
        HDC frame = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max(1, w), std::max(1, h));
        HGDIOBJ old = SelectObject(frame, bitmap);
        BitBlt(frame, 0, 0, w, h, c.cacheDC, r.left, r.top, SRCCOPY);
        SetViewportOrgEx(frame, -r.left, -r.top, nullptr);
        POINT a = DocToClient(c, c.rectStart);
        POINT b = DocToClient(c, c.rectEnd);
        const RECT band = BandRect(a, b);
        DrawFocusRect(frame, &band);
        SetViewportOrgEx(frame, 0, 0, nullptr);
        BitBlt(dc, r.left, r.top, w, h, frame, 0, 0, SRCCOPY);
        SelectObject(frame, old);
        DeleteObject(bitmap);
        DeleteDC(frame);
    }
    EndPaint(c.hwnd, &ps);
}

RECT BandRect(POINT a, POINT b) {
    // Never smaller than a small square, so it shows the moment it begins.
    return {std::min(a.x, b.x) - 2, std::min(a.y, b.y) - 2, std::max(a.x, b.x) + 3,
            std::max(a.y, b.y) + 3};
}

void PrintClient(RichInkControl& c, HDC dc) {
    RenderDamage(c);
    BitBlt(dc, 0, 0, c.client.cx, c.client.cy, c.cacheDC, 0, 0, SRCCOPY);
}

void DrawLiveSegment(RichInkControl& c) {
    if (c.live.points.empty() || !c.cachePixels)
        return;
    if (c.live.points.size() == 1) {
        c.trail.Start(c.cacheSize.cx, c.cacheSize.cy);
        c.trailScroll = {c.scrollX, c.scrollY};
    }
    std::vector<CurvePoint> piece;
    DrawnNewestPiece(c.live.points, c.settings.SmoothInk(), MaxCurvePiece(c), piece);
    InkRect area;
    for (const CurvePoint& p : piece) {
        const InkPoint cell{static_cast<std::int32_t>(std::floor(p.x)),
                            static_cast<std::int32_t>(std::floor(p.y))};
        area = area.United(RectFromCorners(cell, {cell.x + 1, cell.y + 1}));
    }
    const std::int32_t reach = c.live.width / 2 + 1;
    area = {area.left - reach, area.top - reach, area.right + reach, area.bottom + reach};
    RECT r = DocRectToClient(c, area);
    const RECT client = ClientRect(c);
    if (!IntersectRect(&r, &r, &client))
        return;
    // What lies around the piece must be current before the piece goes to the screen.
    RenderDamage(c);
    {
        GdiFlush();
        InkPainter painter(c, r);
        painter.DrawLivePiece(piece, c.live);
    }
    ShowNow(c, r);
}

} // namespace richink
