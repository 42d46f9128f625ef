#pragma once
// Draws the ink of an InkEditor's note into the pane's picture: the strokes inside one
// rectangle, selected ones with a halo, and the stroke being written a piece at a time.
#include "ink/ink_editor.h"
#include "ink/ink_renderer.h"
#include "ink/stroke_curve.h"

#include <vector>

namespace inkedit {

// The stroke being written as the picture holds it so far, and the scroll offsets its
// coverage belongs to.
struct LiveTrail {
    InkTrail trail;
    int scrollX = 0;
    int scrollY = 0;
};

class PaneInkPainter {
public:
    PaneInkPainter(InkEditor& editor, InkRenderer& renderer, PixelCanvas canvas,
                   const PixelRect& clip);

    // Every stroke that reaches into the rectangle, the one being written included. All
    // halos go first, so that none of them covers a selected stroke drawn before it.
    void DrawStrokes(LiveTrail& live);
    // A stroke begins: nothing of the picture is covered by it yet.
    void StartLive(LiveTrail& live) const;
    // The newest piece of the stroke being written; the rectangle the piece touches, or an
    // empty one when it lies outside the picture.
    PixelRect DrawNewestPiece(LiveTrail& live);

private:
    float PenWidth(const InkStroke& stroke) const;
    void Lay(const InkStroke& stroke, InkPoint offset);
    void ToPixels(const std::vector<CurvePoint>& line, InkPoint offset);
    void FollowScroll(LiveTrail& live) const;
    void Extend(LiveTrail& live, const PixelPen& pen);
    // Indices of the strokes whose picture (halo included when selected) reaches the clip.
    void StrokesInSight(std::vector<std::size_t>& inSight, std::vector<bool>& selected);

    InkEditor& editor;
    InkRenderer& renderer;
    PixelCanvas canvas;
    PixelRect clip;
    std::vector<CurvePoint> curve;
    std::vector<PixelPoint> points;
};

} // namespace inkedit
