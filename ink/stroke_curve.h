#pragma once
// A smooth curve through a stroke's points, for drawing only: the stored points stay exactly
// as the pointer reported them, and the curve passes through every one of them. Renderers
// draw the result as a polyline.
#include "ink/ink_content.h"

#include <span>
#include <vector>

struct CurvePoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const CurvePoint&, const CurvePoint&) = default;
};

// Appends the curve from a to b, without a itself, in straight pieces of about maxPiece
// (document units; a piece through a tight bend may be up to twice as long), or in fewer,
// longer ones where the curve stays within 0.1 maxPiece of them. `before` and `after`
// are the neighbouring points that shape the bend at each end; pass nullptr at a stroke's end (the
// pen's current position while writing).
void AppendCurvePiece(const InkPoint* before, InkPoint a, InkPoint b, const InkPoint* after,
                      double maxPiece, std::vector<CurvePoint>& out);

// The whole curve through points, replacing out's content: the first point, then each piece.
void CurveThrough(std::span<const InkPoint> points, double maxPiece, std::vector<CurvePoint>& out);

// The line a stroke is drawn as: the curve through its points when smooth, else the points
// themselves joined straight. Replaces out's content.
void DrawnLine(std::span<const InkPoint> points, bool smooth, double maxPiece,
               std::vector<CurvePoint>& out);

// The newest piece of a stroke being written, from its last point but one up to its last
// point (the pen's current position), as DrawnLine would draw it so far; one point for a
// stroke of one. Replaces out's content.
void DrawnNewestPiece(std::span<const InkPoint> points, bool smooth, double maxPiece,
                      std::vector<CurvePoint>& out);
