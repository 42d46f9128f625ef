/*
 * Converts strokes from document units to the pane's pixels and hands them to the renderer or to
 * the live trail of the stroke being written. Each drawing call lays a stroke into the member
 * buffers `curve` and then `points`, overwriting what the previous stroke left there. StartLive
 * records the scroll a new stroke's coverage belongs to; DrawStrokes repaints everything inside
 * the clip; DrawNewestPiece adds only the latest piece and narrows the clip to it.
 */
#include "ink/pane_ink_painter.h"

#include <algorithm>
#include <cmath>

namespace inkedit {
namespace {

constexpr std::uint32_t InkHalo = 0xFFBE8C; // light blue, as a COLORREF

// Straight pieces of a drawn curve are at most two pixels long.
double MaxCurvePiece(const InkEditor& editor) {
    // Two pixels expressed in document units: at scale 4 a piece is at most 0.5 units long.
    return 2.0 / editor.Scale();
}

} // namespace

PaneInkPainter::PaneInkPainter(InkEditor& e, InkRenderer& r, PixelCanvas c, const PixelRect& area)
    : editor(e), renderer(r), canvas(c), clip(area) {}

float PaneInkPainter::PenWidth(const InkStroke& stroke) const {
    // Document width times scale gives pixels: width 3 at scale 2 is a 6-pixel pen.
    return static_cast<float>(stroke.width * editor.Scale());
}

void PaneInkPainter::Lay(const InkStroke& stroke, InkPoint offset) {
    DrawnLine(stroke.points, editor.Settings().SmoothInk(), MaxCurvePiece(editor), curve);
    ToPixels(curve, offset);
}

// Each document point becomes (coordinate + offset) * scale - scroll; for example x 10, offset 2,
// scale 2 and scroll 5 give pixel 19.
void PaneInkPainter::ToPixels(const std::vector<CurvePoint>& line, InkPoint offset) {
    const double s = editor.Scale();
    points.clear();
    for (const CurvePoint& p : line) {
        points.push_back({static_cast<float>((p.x + offset.x) * s - editor.ScrollX()),
                          static_cast<float>((p.y + offset.y) * s - editor.ScrollY())});
    }
}

// The picture scrolled since the stroke being written was last drawn: its coverage moves the
// same way the picture's pixels did.
void PaneInkPainter::FollowScroll(LiveTrail& live) const {
    if (live.scrollX != editor.ScrollX() || live.scrollY != editor.ScrollY()) {
        // The shift is old scroll minus new: scrolling from 0 to 30 moves the coverage by -30,
        // just as the picture moved.
        live.trail.Shift(live.scrollX - editor.ScrollX(), live.scrollY - editor.ScrollY());
        live.scrollX = editor.ScrollX();
        live.scrollY = editor.ScrollY();
    }
}

// Adds points to the stroke being written, segment by segment.
void PaneInkPainter::Extend(LiveTrail& live, const PixelPen& pen) {
    // A stroke of one point still shows as a dot, drawn as a segment from the point to itself.
    if (points.size() == 1)
        live.trail.Extend(canvas, clip, points[0], points[0], pen);
    for (std::size_t i = 1; i < points.size(); ++i)
        live.trail.Extend(canvas, clip, points[i - 1], points[i], pen);
}

void PaneInkPainter::StrokesInSight(std::vector<std::size_t>& inSight,
                                    std::vector<bool>& selected) {
    const auto& bounds = editor.Bounds();
    const InkRect area = editor.PixelsToDocRect(clip);
    const InkPoint offset = editor.MoveOffset();
    // A halo reaches beyond a stroke's bounds.
    const auto reach = static_cast<std::int32_t>(HaloWidth + 1);
    // The wider area is only tested for selected strokes, since only they carry a halo.
    const InkRect wide{area.left - reach, area.top - reach, area.right + reach,
                       area.bottom + reach};
    const auto& chosen = editor.Document().Selection().strokes;
    // This walk matches indices in step, so it relies on the selection's indices being in
    // ascending order.
    auto nextChosen = chosen.begin();
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const bool isSelected = nextChosen != chosen.end() && *nextChosen == i;
        if (isSelected)
            ++nextChosen;
        const InkPoint shift = isSelected ? offset : InkPoint{};
        const InkRect& b = bounds[i];
        const InkRect box{b.left + shift.x, b.top + shift.y, b.right + shift.x, b.bottom + shift.y};
        if (box.Intersects(isSelected ? wide : area)) {
            inSight.push_back(i);
            selected.push_back(isSelected);
        }
    }
}

void PaneInkPainter::DrawStrokes(LiveTrail& live) {
    std::vector<std::size_t> inSight;
    std::vector<bool> selected;
    StrokesInSight(inSight, selected);
    const auto& strokes = editor.Document().Strokes();
    const InkPoint offset = editor.MoveOffset();
    // Adding twice the halo width to the pen width lets the halo stick out by HaloWidth on each
    // side.
    const auto halo = static_cast<float>(2 * HaloWidth * editor.Scale());
    for (std::size_t k = 0; k < inSight.size(); ++k) {
        if (!selected[k])
            continue;
        const InkStroke& stroke = strokes[inSight[k]];
        Lay(stroke, offset);
        renderer.DrawStroke(canvas, clip, points, {PenWidth(stroke) + halo, InkHalo});
    }
    for (std::size_t k = 0; k < inSight.size(); ++k) {
        const InkStroke& stroke = strokes[inSight[k]];
        // Selected strokes are drawn at the move offset, matching where their halos were drawn.
        Lay(stroke, selected[k] ? offset : InkPoint{});
        renderer.DrawStroke(canvas, clip, points, {PenWidth(stroke), stroke.color});
    }
    const InkStroke& writing = editor.LiveStroke();
    if (editor.Action() == PointerAction::Drawing && !writing.points.empty()) {
        // Painted afresh without it, the rectangle holds none of the stroke's coverage.
        FollowScroll(live);
        live.trail.Forget(clip);
        // The whole live stroke is laid again with no offset, so its trail is rebuilt over the
        // forgotten rectangle.
        Lay(writing, {});
        Extend(live, {PenWidth(writing), writing.color});
    }
}

void PaneInkPainter::StartLive(LiveTrail& live) const {
    live.trail.Start(canvas.width, canvas.height);
    live.scrollX = editor.ScrollX();
    live.scrollY = editor.ScrollY();
}

PixelRect PaneInkPainter::DrawNewestPiece(LiveTrail& live) {
    const InkStroke& writing = editor.LiveStroke();
    if (writing.points.empty())
        return {};
    std::vector<CurvePoint> piece;
    DrawnNewestPiece(writing.points, editor.Settings().SmoothInk(), MaxCurvePiece(editor), piece);
    InkRect area;
    for (const CurvePoint& p : piece) {
        const InkPoint cell{static_cast<std::int32_t>(std::floor(p.x)),
                            static_cast<std::int32_t>(std::floor(p.y))};
        area = area.United(RectFromCorners(cell, {cell.x + 1, cell.y + 1}));
    }
    // Half the pen width plus one, in document units, so that the cells cover the pen's full
    // width.
    const std::int32_t reach = writing.width / 2 + 1;
    area = {area.left - reach, area.top - reach, area.right + reach, area.bottom + reach};
    const PixelRect r = editor.DocRectToPixels(area).Intersected(clip);
    if (r.Empty())
        return {};
    // The clip stays narrowed to this piece, so Extend draws only there, and any later call on
    // this painter uses the narrower rectangle.
    clip = r;
    FollowScroll(live);
    ToPixels(piece, {});
    Extend(live, {PenWidth(writing), writing.color});
    return r;
}

} // namespace inkedit
