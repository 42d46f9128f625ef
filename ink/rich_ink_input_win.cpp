// Pointer and keyboard input. In writing mode the pointer draws ink, moves selected ink, and a
// press held still (or the right button) drags a selection rectangle over ink; in typing mode
// it places the caret and selects text. Keys edit the text in both modes.
#include "ink/rich_ink_control_win.h"

#include <algorithm>
#include <cstdlib>

namespace richink {
namespace {

bool KeyDown(int key) {
    return GetKeyState(key) < 0;
}

// Repaints what an edit or a caret move changed and keeps the caret in sight.
void AfterKey(RichInkControl& c, const InkSelection& before) {
    RefreshAfter(c, before);
    ScrollCaretIntoView(c);
}

std::size_t PositionAtClient(RichInkControl& c, POINT p) {
    const TextLayout& layout = Layout(c);
    const int row = (p.y - TextTopPx(c)) / std::max(1, c.lineHeight);
    const long long line = p.y < TextTopPx(c) ? 0 : row;
    const auto last = static_cast<long long>(layout.Lines().size()) - 1;
    return layout.PositionAt(static_cast<std::size_t>(std::min(line, last)), p.x - TextLeftPx(c));
}

InkRect SelectedInkBounds(RichInkControl& c) {
    InkRect all;
    const auto& bounds = Bounds(c);
    for (std::size_t i : c.doc.Selection().strokes)
        all = all.United(bounds[i]);
    return all;
}

InkRect Offset(const InkRect& r, InkPoint d) {
    return {r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y};
}

void DamageBand(RichInkControl& c) {
    const POINT a = DocToClient(c, c.rectStart);
    const POINT b = DocToClient(c, c.rectEnd);
    RECT band = BandRect(a, b);
    InflateRect(&band, 1, 1);
    InvalidateRect(c.hwnd, &band, FALSE);
}

// The stroke keeps the pointer's own points. A point that adds nothing to the line (the same
// place again, or the middle of three in a straight row) is left out; none is ever moved.
// False when the stroke did not change.
bool RecordPoint(RichInkControl& c, InkPoint at) {
    auto& points = c.live.points;
    if (points.back() == at)
        return false;
    if (points.size() >= 2 && OnStraightRow(points[points.size() - 2], points.back(), at)) {
        points.back() = at;
        return true;
    }
    if (!CanAdd(c, 0, points.size() + 1))
        return false;
    points.push_back(at);
    return true;
}

void FollowPointer(RichInkControl& c, InkPoint at) {
    if (RecordPoint(c, at))
        DrawLiveSegment(c);
}

void StartDrawing(RichInkControl& c, InkPoint at) {
    c.action = PointerAction::Drawing;
    c.live = InkStroke{{at}, NewStrokeWidth, NewStrokeColor};
    DrawLiveSegment(c);
    if (c.settings.HoldSelects())
        SetTimer(c.hwnd, HoldTimer, HoldMilliseconds, nullptr);
}

void StartRectangle(RichInkControl& c, InkPoint at) {
    c.action = PointerAction::SelectingRect;
    c.rectStart = c.rectEnd = at;
    DamageBand(c);
}

void FinishDrawing(RichInkControl& c) {
    KillTimer(c.hwnd, HoldTimer);
    c.action = PointerAction::None;
    InkStroke stroke = std::move(c.live);
    c.live = {};
    const InkSelection before = c.doc.Selection();
    c.doc.AddStroke(std::move(stroke));
    // Drawn piece by piece, the stroke's bends could only follow the points seen so far; it
    // is drawn again whole, as a fresh picture would show it.
    RefreshAfter(c, before);
}

void FinishRectangle(RichInkControl& c) {
    DamageBand(c);
    c.action = PointerAction::None;
    const InkSelection before = c.doc.Selection();
    std::vector<std::size_t> taken =
        StrokesInRect(c.doc.Strokes(), RectFromCorners(c.rectStart, c.rectEnd));
    // A held pen that drew its rectangle over no ink was writing after all: nothing it did
    // is lost.
    if (c.holdStroke && taken.empty())
        c.doc.AddStroke(std::move(c.live));
    else
        c.doc.SelectStrokes(std::move(taken));
    c.holdStroke = false;
    c.live = {};
    RefreshAfter(c, before);
    ShowPointerCursor(c);
}

void FinishMove(RichInkControl& c) {
    const InkPoint offset = c.moveOffset;
    DamageDocRect(c, Offset(SelectedInkBounds(c), offset));
    c.action = PointerAction::None;
    c.moveOffset = {};
    const InkSelection before = c.doc.Selection();
    c.doc.MoveSelectedStrokes(offset.x, offset.y);
    RefreshAfter(c, before);
}

void Finish(RichInkControl& c) {
    KillTimer(c.hwnd, AutoScrollTimer);
    c.autoScrolling = false;
    switch (c.action) {
    case PointerAction::Drawing: FinishDrawing(c); break;
    case PointerAction::SelectingRect: FinishRectangle(c); break;
    case PointerAction::MovingInk: FinishMove(c); break;
    case PointerAction::SelectingText:
    case PointerAction::None: c.action = PointerAction::None; break;
    }
}

} // namespace

void OnButtonDown(RichInkControl& c, POINT p, bool shift, bool selectOnly) {
    if (c.action != PointerAction::None)
        return;
    SetCapture(c.hwnd);
    c.pressPx = p;
    c.pressMoved = false;
    const InkPoint at = ClientToDoc(c, p);
    const InkSelection before = c.doc.Selection();

    if (selectOnly) {
        StartRectangle(c, at);
        return;
    }
    if (c.settings.PointerDraws()) {
        InkRect selected = SelectedInkBounds(c);
        const std::int32_t grip = HoldSlop + 2;
        selected = {selected.left - grip, selected.top - grip, selected.right + grip,
                    selected.bottom + grip};
        if (!c.doc.Selection().strokes.empty() && selected.Contains(at)) {
            c.action = PointerAction::MovingInk;
            c.moveStart = at;
            c.moveOffset = {};
            return;
        }
        if (c.doc.HasSelection()) {
            c.doc.ClearStrokeSelection();
            c.doc.MoveCaret(c.doc.Selection().caret, false);
            RefreshAfter(c, before);
        }
        if (CanAdd(c, 0, 1))
            StartDrawing(c, at);
        else
            ReleaseCapture();
        return;
    }
    c.action = PointerAction::SelectingText;
    c.preferredX = -1;
    c.doc.ClearStrokeSelection();
    c.doc.MoveCaret(PositionAtClient(c, p), shift);
    RefreshAfter(c, before);
}

namespace {

// How far p lies beyond the pane's edges: negative above or to the left, positive below or
// to the right, 0 inside. Sideways only while there is room to scroll that way.
POINT Overshoot(const RichInkControl& c, POINT p) {
    auto beyond = [](LONG v, LONG size) { return v < 0 ? v : v >= size ? v - size + 1 : 0; };
    return {c.horizontalBar ? beyond(p.x, c.client.cx) : 0, beyond(p.y, c.client.cy)};
}

} // namespace

void OnMouseMove(RichInkControl& c, POINT p) {
    if (c.action == PointerAction::None)
        return;
    c.lastPointer = p;
    TrackPointer(c, p);
    // Dragged past an edge, the pane scrolls on its own until the pointer comes back.
    const POINT over = Overshoot(c, p);
    if ((over.x != 0 || over.y != 0) && !c.autoScrolling) {
        SetTimer(c.hwnd, AutoScrollTimer, AutoScrollMilliseconds, nullptr);
        c.autoScrolling = true;
    }
}

void OnAutoScrollTimer(RichInkControl& c) {
    const POINT over = c.action == PointerAction::None ? POINT{} : Overshoot(c, c.lastPointer);
    if (over.x == 0 && over.y == 0) {
        KillTimer(c.hwnd, AutoScrollTimer);
        c.autoScrolling = false;
        return;
    }
    // The further out the pointer, the faster, up to two lines a step.
    const int reach = 2 * c.lineHeight;
    const POINT before{c.scrollX, c.scrollY};
    ScrollTo(c, c.scrollY + std::clamp<int>(over.y, -reach, reach));
    ScrollXTo(c, c.scrollX + std::clamp<int>(over.x, -reach, reach));
    if (c.scrollX != before.x || c.scrollY != before.y)
        TrackPointer(c, c.lastPointer); // the pointer now lies over another part of the note
}

void TrackPointer(RichInkControl& c, POINT p) {
    // The slop is the same distance to the hand on every screen.
    const int slop = HoldSlop * c.settings.screenScale;
    if (!c.pressMoved &&
        (std::abs(p.x - c.pressPx.x) > slop || std::abs(p.y - c.pressPx.y) > slop)) {
        c.pressMoved = true;
        // Once, not on every move: each call is a round trip to the window server.
        if (c.action == PointerAction::Drawing)
            KillTimer(c.hwnd, HoldTimer);
    }
    const InkPoint at = ClientToDoc(c, p);
    switch (c.action) {
    case PointerAction::Drawing: FollowPointer(c, at); break;
    case PointerAction::SelectingRect:
        if (c.holdStroke)
            RecordPoint(c, at);
        DamageBand(c);
        c.rectEnd = at;
        DamageBand(c);
        break;
    case PointerAction::MovingInk: {
        const InkRect selected = SelectedInkBounds(c);
        DamageDocRect(c, Offset(selected, c.moveOffset));
        c.moveOffset = {at.x - c.moveStart.x, at.y - c.moveStart.y};
        DamageDocRect(c, Offset(selected, c.moveOffset));
        break;
    }
    case PointerAction::SelectingText: {
        const InkSelection before = c.doc.Selection();
        c.doc.MoveCaret(PositionAtClient(c, p), true);
        RefreshAfter(c, before);
        break;
    }
    case PointerAction::None: break;
    }
}

void OnButtonUp(RichInkControl& c, POINT p) {
    if (c.action == PointerAction::None)
        return;
    OnMouseMove(c, p);
    Finish(c);
    ReleaseCapture();
}

void EndPointer(RichInkControl& c) {
    if (c.action == PointerAction::None)
        return;
    Finish(c);
    ReleaseCapture();
}

void OnCaptureLost(RichInkControl& c) {
    // Another window took the pointer: keep what was done so far.
    Finish(c);
}

void OnHoldTimer(RichInkControl& c) {
    KillTimer(c.hwnd, HoldTimer);
    if (c.action != PointerAction::Drawing || c.pressMoved)
        return;
    // A selection rectangle starts at the press, and the pointer's shape says so. The stroke
    // is kept in hand meanwhile: its dot leaves the picture, not the pen's points.
    const InkRect dot = StrokeBounds(c.live);
    c.action = PointerAction::None;
    DamageDocRect(c, dot);
    StartRectangle(c, c.live.points.front());
    c.holdStroke = true;
    ShowPointerCursor(c);
}

void OnDoubleClick(RichInkControl& c, POINT p, bool shift) {
    if (c.settings.PointerDraws()) {
        OnButtonDown(c, p, shift, false); // a quick second tap is a dot of its own
        return;
    }
    if (c.action != PointerAction::None)
        return;
    const InkSelection before = c.doc.Selection();
    const auto [start, end] = c.doc.WordAround(PositionAtClient(c, p));
    c.doc.ClearStrokeSelection();
    c.doc.SetTextSelection(static_cast<std::int64_t>(start), static_cast<std::int64_t>(end));
    c.preferredX = -1;
    RefreshAfter(c, before);
}

LPCWSTR PointerCursor(const RichInkControl& c) {
    if (c.action == PointerAction::SelectingRect)
        return IDC_ARROW;
    return c.settings.PointerDraws() ? IDC_CROSS : IDC_IBEAM;
}

void ShowPointerCursor(const RichInkControl& c) {
    SetCursor(LoadCursorW(nullptr, PointerCursor(c)));
}

void OnKeyDown(RichInkControl& c, WPARAM key) {
    const bool shift = KeyDown(VK_SHIFT);
    const bool ctrl = KeyDown(VK_CONTROL);
    const InkSelection before = c.doc.Selection();
    InkDocument& doc = c.doc;
    const std::size_t caret = doc.Selection().caret;
    const bool vertical = key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT;
    if (!vertical)
        c.preferredX = -1;
    switch (key) {
    case VK_LEFT:
        if (ctrl)
            doc.MoveCaret(doc.WordStartBefore(caret), shift);
        else if (!shift && doc.HasTextSelection())
            doc.MoveCaret(doc.SelectionStart(), false);
        else
            doc.MoveCaret(doc.PreviousPosition(caret), shift);
        break;
    case VK_RIGHT:
        if (ctrl)
            doc.MoveCaret(doc.NextWordStart(caret), shift);
        else if (!shift && doc.HasTextSelection())
            doc.MoveCaret(doc.SelectionEnd(), false);
        else
            doc.MoveCaret(doc.NextPosition(caret), shift);
        break;
    case VK_PRIOR:
    case VK_NEXT: {
        // A page up or down: the caret keeps its x and moves a pane's height of lines.
        const TextLayout& layout = Layout(c);
        const long long page = std::max(1L, c.client.cy / std::max(1, c.lineHeight));
        const long long line =
            static_cast<long long>(layout.LineOf(caret)) + (key == VK_PRIOR ? -page : page);
        const long long last = static_cast<long long>(layout.Lines().size()) - 1;
        if (c.preferredX < 0)
            c.preferredX = layout.XOf(caret);
        doc.MoveCaret(
            layout.PositionAt(static_cast<std::size_t>(std::clamp(line, 0LL, last)), c.preferredX),
            shift);
        break;
    }
    case VK_UP:
    case VK_DOWN: {
        const TextLayout& layout = Layout(c);
        const std::size_t line = layout.LineOf(caret);
        if (c.preferredX < 0)
            c.preferredX = layout.XOf(caret);
        if (key == VK_UP && line == 0)
            doc.MoveCaret(0, shift);
        else if (key == VK_DOWN && line + 1 >= layout.Lines().size())
            doc.MoveCaret(doc.Text().size(), shift);
        else
            doc.MoveCaret(layout.PositionAt(key == VK_UP ? line - 1 : line + 1, c.preferredX),
                          shift);
        break;
    }
    case VK_HOME:
    case VK_END: {
        const TextLayout& layout = Layout(c);
        const TextLine& line = layout.Lines()[layout.LineOf(caret)];
        if (ctrl)
            doc.MoveCaret(key == VK_HOME ? 0 : doc.Text().size(), shift);
        else
            doc.MoveCaret(key == VK_HOME ? line.start : line.end, shift);
        break;
    }
    case VK_DELETE: doc.DeleteForward(); break;
    default: return;
    }
    if (!doc.HasTextSelection() && !(key == VK_DELETE))
        doc.ClearStrokeSelection();
    AfterKey(c, before);
}

void OnChar(RichInkControl& c, WPARAM ch) {
    const InkSelection before = c.doc.Selection();
    switch (ch) {
    case 1: // Ctrl+A
        c.doc.SelectAll();
        break;
    case 3: Copy(c); return;               // Ctrl+C
    case 22: Paste(c); return;             // Ctrl+V
    case 24: Cut(c); return;               // Ctrl+X
    case 26: c.doc.Undo(); break;          // Ctrl+Z
    case 25: c.doc.Redo(); break;          // Ctrl+Y
    case 8: c.doc.DeleteBackward(); break; // Backspace
    case 13:
        if (!CanAdd(c, 2, 0))
            return;
        c.doc.InsertText(u"\r\n", true);
        break;
    default:
        if (ch < 32 && ch != 9)
            return;
        if (ch == 127 || ch > 0xFFFF || !CanAdd(c, 1, 0))
            return;
        c.doc.InsertText(std::u16string(1, static_cast<char16_t>(ch)), true);
        break;
    }
    c.preferredX = -1;
    AfterKey(c, before);
}

} // namespace richink
