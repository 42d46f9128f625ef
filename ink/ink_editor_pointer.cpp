// Pointer gestures. In writing mode the pointer draws ink and moves selected ink, and a press
// held still (or the right button) drags a selection rectangle over ink; in typing mode it
// places the caret and selects text.
#include "ink/ink_editor.h"
#include "ink/ink_placement.h"

#include <algorithm>
#include <cmath>

namespace inkedit {
namespace {

InkRect Offset(const InkRect& r, InkPoint d) {
    return {r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y};
}

// The selection rectangle's outline between two pixels, as drawn: never smaller than a small
// square, so it shows the moment it begins.
PixelRect BandRect(int ax, int ay, int bx, int by) {
    return {std::min(ax, bx) - 2, std::min(ay, by) - 2, std::max(ax, bx) + 3, std::max(ay, by) + 3};
}

} // namespace

std::size_t InkEditor::PositionAt(DocPoint at) {
    const TextLayout& lines = Layout();
    const int y = ToPixelY(at.y);
    const int row = (y - TextTopPx()) / std::max(1, font.lineHeight);
    const long long line = y < TextTopPx() ? 0 : row;
    const auto last = static_cast<long long>(lines.Lines().size()) - 1;
    return lines.PositionAt(static_cast<std::size_t>(std::min(line, last)),
                            ToPixelX(at.x) - TextLeftPx());
}

InkRect InkEditor::SelectedInkBounds() {
    InkRect all;
    const auto& each = Bounds();
    for (std::size_t i : doc.Selection().strokes)
        all = all.United(each[i]);
    return all;
}

std::optional<PixelRect> InkEditor::Band() const {
    if (action != PointerAction::SelectingRect)
        return std::nullopt;
    return BandRect(ToPixelX(rectStart.x), ToPixelY(rectStart.y), ToPixelX(rectEnd.x),
                    ToPixelY(rectEnd.y));
}

void InkEditor::RepaintBand() {
    const PixelRect band = *Band();
    host.Reshow({band.left - 1, band.top - 1, band.right + 1, band.bottom + 1});
}

// The stroke keeps the pointer's own points. A point that adds nothing to the line (the same
// place again, or the middle of three in a straight row) is left out; none is ever moved.
// False when the stroke did not change.
bool InkEditor::RecordPoint(InkPoint at) {
    auto& points = live.points;
    if (points.back() == at)
        return false;
    if (points.size() >= 2 && OnStraightRow(points[points.size() - 2], points.back(), at)) {
        points.back() = at;
        return true;
    }
    if (!CanAdd(0, points.size() + 1))
        return false;
    points.push_back(at);
    return true;
}

void InkEditor::StartDrawing(InkPoint at) {
    action = PointerAction::Drawing;
    live = InkStroke{{at}, NewStrokeWidth, NewStrokeColor};
    host.LiveStrokeGrew();
    if (settings.HoldSelects())
        host.StartTimer(EditorTimer::Hold, HoldMilliseconds);
}

void InkEditor::StartRectangle(InkPoint at) {
    action = PointerAction::SelectingRect;
    rectStart = rectEnd = at;
    RepaintBand();
}

void InkEditor::PointerDown(DocPoint at, PointerButton button, bool shift) {
    if (action != PointerAction::None)
        return;
    FinishRetyping();
    host.CapturePointer(true);
    press = at;
    pointerX = ToPixelX(at.x);
    pointerY = ToPixelY(at.y);
    pressMoved = false;
    pressDeselected = false;
    if (button == PointerButton::Selecting)
        StartRectangle(Rounded(at));
    else if (settings.PointerDraws())
        PressToWrite(Rounded(at));
    else
        PressToType(at, shift);
}

void InkEditor::PressToWrite(InkPoint at) {
    InkRect selected = SelectedInkBounds();
    const std::int32_t grip = HoldSlop + 2;
    selected = {selected.left - grip, selected.top - grip, selected.right + grip,
                selected.bottom + grip};
    if (!doc.Selection().strokes.empty() && selected.Contains(at)) {
        action = PointerAction::MovingInk;
        moveStart = at;
        moveOffset = {};
        return;
    }
    if (doc.HasSelection()) {
        const InkSelection before = doc.Selection();
        doc.ClearStrokeSelection();
        doc.MoveCaret(doc.Selection().caret, false);
        pressDeselected = true;
        Refresh(before);
    }
    if (CanAdd(0, 1))
        StartDrawing(at);
    else
        host.CapturePointer(false);
}

// A click below the last line of text puts the caret on the clicked line: blank lines are
// added down to it, so that what is typed next goes where the user pointed, not over ink
// written higher up.
void InkEditor::AddLinesDownTo(DocPoint at) {
    const TextLayout& lines = Layout();
    const int y = ToPixelY(at.y) - TextTopPx();
    if (y < 0)
        return;
    const auto row = static_cast<std::size_t>(y / std::max(1, font.lineHeight));
    const std::size_t last = lines.Lines().size() - 1;
    if (row <= last)
        return;
    const std::size_t breaks = std::min(row - last, MaxBlankLines);
    if (!CanAdd(2 * breaks, 0))
        return;
    std::u16string added;
    for (std::size_t i = 0; i < breaks; ++i)
        added += u"\r\n";
    doc.MoveCaret(doc.Text().size(), false);
    doc.InsertText(added);
}

void InkEditor::PressToType(DocPoint at, bool shift) {
    const InkSelection before = doc.Selection();
    action = PointerAction::SelectingText;
    preferredX = -1;
    doc.ClearStrokeSelection();
    if (!shift)
        AddLinesDownTo(at);
    doc.MoveCaret(PositionAt(at), shift);
    Refresh(before);
}

void InkEditor::TrackRectangle(InkPoint at) {
    if (holdStroke)
        RecordPoint(at);
    RepaintBand();
    rectEnd = at;
    RepaintBand();
}

void InkEditor::TrackMove(InkPoint at) {
    const InkRect selected = SelectedInkBounds();
    RepaintDocRect(Offset(selected, moveOffset));
    moveOffset = {at.x - moveStart.x, at.y - moveStart.y};
    RepaintDocRect(Offset(selected, moveOffset));
}

// Follows the pressed pointer to `at`: extends the stroke, the rectangle, the move or the text
// selection.
void InkEditor::Track(DocPoint at) {
    // The slop is the same distance to the hand on every screen.
    const double slop = HoldSlop * settings.screenScale;
    if (!pressMoved &&
        (std::abs(at.x - press.x) * Scale() > slop || std::abs(at.y - press.y) * Scale() > slop)) {
        pressMoved = true;
        if (action == PointerAction::Drawing)
            host.StopTimer(EditorTimer::Hold);
    }
    const InkPoint p = Rounded(at);
    switch (action) {
    case PointerAction::Drawing:
        if (RecordPoint(p))
            host.LiveStrokeGrew();
        break;
    case PointerAction::SelectingRect: TrackRectangle(p); break;
    case PointerAction::MovingInk: TrackMove(p); break;
    case PointerAction::SelectingText: {
        const InkSelection before = doc.Selection();
        doc.MoveCaret(PositionAt(at), true);
        Refresh(before);
        break;
    }
    case PointerAction::None: break;
    }
}

std::pair<int, int> InkEditor::Overshoot() const {
    auto beyond = [](int v, int size) { return v < 0 ? v : v >= size ? v - size + 1 : 0; };
    return {horizontalBar ? beyond(pointerX, width) : 0, beyond(pointerY, height)};
}

void InkEditor::PointerMove(DocPoint at) {
    if (action == PointerAction::None)
        return;
    pointerX = ToPixelX(at.x);
    pointerY = ToPixelY(at.y);
    Track(at);
    // Dragged past an edge, the pane scrolls on its own until the pointer comes back.
    const auto [x, y] = Overshoot();
    if ((x != 0 || y != 0) && !autoScrolling) {
        host.StartTimer(EditorTimer::AutoScroll, AutoScrollMilliseconds);
        autoScrolling = true;
    }
}

void InkEditor::OnAutoScroll() {
    const auto [x, y] = action == PointerAction::None ? std::pair{0, 0} : Overshoot();
    if (x == 0 && y == 0) {
        host.StopTimer(EditorTimer::AutoScroll);
        autoScrolling = false;
        return;
    }
    // The further out the pointer, the faster, up to two lines a step.
    const int reach = 2 * font.lineHeight;
    const int beforeX = scrollX;
    const int beforeY = scrollY;
    ScrollTo(scrollY + std::clamp(y, -reach, reach));
    ScrollXTo(scrollX + std::clamp(x, -reach, reach));
    if (scrollX != beforeX || scrollY != beforeY)
        Track(ToDocument(pointerX, pointerY)); // the pointer now lies over another part
}

void InkEditor::FinishDrawing() {
    host.StopTimer(EditorTimer::Hold);
    action = PointerAction::None;
    InkStroke stroke = std::move(live);
    live = {};
    // A tap that took a selection away did all it meant to: it leaves no dot.
    if (pressDeselected && !pressMoved) {
        RepaintDocRect(StrokeBounds(stroke));
        return;
    }
    const InkSelection before = doc.Selection();
    doc.AddStroke(std::move(stroke));
    // Drawn piece by piece, the stroke's bends could only follow the points seen so far; it
    // is drawn again whole, as a fresh picture would show it.
    Refresh(before);
}

void InkEditor::FinishRectangle() {
    RepaintBand();
    action = PointerAction::None;
    const InkSelection before = doc.Selection();
    std::vector<std::size_t> taken =
        StrokesInRect(doc.Strokes(), RectFromCorners(rectStart, rectEnd));
    // A held pen that drew its rectangle over no ink was writing after all: nothing it did
    // is lost.
    if (holdStroke && taken.empty())
        doc.AddStroke(std::move(live));
    else
        doc.SelectStrokes(std::move(taken));
    holdStroke = false;
    live = {};
    Refresh(before);
    host.PointerShapeChanged();
}

void InkEditor::FinishMove() {
    const InkPoint offset = moveOffset;
    RepaintDocRect(Offset(SelectedInkBounds(), offset));
    action = PointerAction::None;
    moveOffset = {};
    const InkSelection before = doc.Selection();
    doc.MoveSelectedStrokes(offset.x, offset.y);
    Refresh(before);
}

void InkEditor::Finish() {
    host.StopTimer(EditorTimer::AutoScroll);
    autoScrolling = false;
    switch (action) {
    case PointerAction::Drawing: FinishDrawing(); break;
    case PointerAction::SelectingRect: FinishRectangle(); break;
    case PointerAction::MovingInk: FinishMove(); break;
    case PointerAction::SelectingText:
    case PointerAction::None: action = PointerAction::None; break;
    }
}

void InkEditor::PointerUp(DocPoint at) {
    if (action == PointerAction::None)
        return;
    PointerMove(at);
    const bool typing = action == PointerAction::SelectingText;
    Finish();
    host.CapturePointer(false);
    if (typing)
        TapToType();
}

void InkEditor::EndPointer() {
    if (action == PointerAction::None)
        return;
    Finish();
    host.CapturePointer(false);
}

void InkEditor::PointerLost() {
    Finish();
}

void InkEditor::OnHold() {
    host.StopTimer(EditorTimer::Hold);
    if (action != PointerAction::Drawing || pressMoved)
        return;
    // A selection rectangle starts at the press, and the pointer's shape says so. The stroke
    // is kept in hand meanwhile: its dot leaves the picture, not the pen's points.
    const InkRect dot = StrokeBounds(live);
    action = PointerAction::None;
    RepaintDocRect(dot);
    StartRectangle(live.points.front());
    holdStroke = true;
    host.PointerShapeChanged();
}

void InkEditor::TimerFired(EditorTimer timer) {
    if (timer == EditorTimer::Hold)
        OnHold();
    else
        OnAutoScroll();
}

void InkEditor::DoubleClick(DocPoint at, bool shift) {
    if (settings.PointerDraws()) {
        PointerDown(at, PointerButton::Writing, shift); // a quick second tap is a dot of its own
        return;
    }
    if (action != PointerAction::None)
        return;
    const InkSelection before = doc.Selection();
    const auto [start, end] = doc.WordAround(PositionAt(at));
    doc.ClearStrokeSelection();
    doc.SetTextSelection(static_cast<std::int64_t>(start), static_cast<std::int64_t>(end));
    preferredX = -1;
    Refresh(before);
}

} // namespace inkedit
