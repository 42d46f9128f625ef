// How the note maps onto the pane: zoom, the text layout, scrolling, the caret, and which
// parts of the picture an edit leaves out of date.
#include "ink/ink_editor.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace inkedit {

int PaneSettings::PageHeightPercent() const {
    // The stored value is clamped to 100..1000 before narrowing to int, so the page that
    // UpdateScrollRange derives from it is between one and ten pane heights; a stored 50 reads as
    // 100.
    return static_cast<int>(std::clamp<std::intptr_t>(indexed[0], 100, 1000));
}

InkEditor::InkEditor(InkEditorHost& h) : host(h) {}

void InkEditor::Start(int newWidth, int newHeight) {
    // The font is fetched before Resize because Resize runs UpdateScrollRange, which lays out text
    // and measures lines with font.lineHeight.
    font = host.Font(settings.ScreenZoom());
    Resize(newWidth, newHeight);
}

int InkEditor::ToPixelX(double x) const {
    // Document units are multiplied by Scale(), rounded to the nearest pixel, then shifted by the
    // scroll; e.g. x 10.4 at scale 2 with scrollX 5 gives lround(20.8) - 5 = 16.
    return static_cast<int>(std::lround(x * Scale())) - scrollX;
}

int InkEditor::ToPixelY(double y) const {
    return static_cast<int>(std::lround(y * Scale())) - scrollY;
}

DocPoint InkEditor::ToDocument(int x, int y) const {
    const double s = Scale();
    // This inverts ToPixelX/ToPixelY without rounding, so a pixel maps back to a fractional
    // document point that Rounded can snap to whole units.
    return {(x + scrollX) / s, (y + scrollY) / s};
}

InkPoint InkEditor::Rounded(DocPoint p) const {
    return {static_cast<std::int32_t>(std::lround(p.x)),
            static_cast<std::int32_t>(std::lround(p.y))};
}

PixelRect InkEditor::DocRectToPixels(const InkRect& r) const {
    // An empty rect yields an empty pixel rect, which RepaintDocRect takes as nothing to repaint.
    if (r.Empty())
        return {};
    const double s = Scale();
    // Scaled values are clamped to ±1e9 before the cast so a far-off stroke cannot overflow int;
    // the cast truncates, so the edges are widened by one pixel up and left and by two down and
    // right.
    auto px = [&](double v) { return static_cast<int>(std::clamp(v * s, -1e9, 1e9)); };
    return {px(r.left) - scrollX - 1, px(r.top) - scrollY - 1, px(r.right) - scrollX + 2,
            px(r.bottom) - scrollY + 2};
}

InkRect InkEditor::PixelsToDocRect(const PixelRect& r) const {
    const double s = Scale();
    // This is the same scheme in reverse, clamped to ±2e9 so each edge fits an int32.
    auto unit = [&](double v) { return static_cast<std::int32_t>(std::clamp(v / s, -2e9, 2e9)); };
    return {unit(r.left + scrollX) - 1, unit(r.top + scrollY) - 1, unit(r.right + scrollX) + 2,
            unit(r.bottom + scrollY) + 2};
}

int InkEditor::TextIndentPx() const {
    // This is the indent within the scrolled content; TextLeftPx and TextTopPx subtract the
    // scroll, so they give positions on the pane.
    return static_cast<int>(std::lround(TextLeft * Scale()));
}
int InkEditor::TextLeftPx() const {
    return TextIndentPx() - scrollX;
}
int InkEditor::TextTopPx() const {
    return static_cast<int>(std::lround(TextTop * Scale())) - scrollY;
}

PixelRect InkEditor::LineRect(std::size_t line) const {
    const int top = TextTopPx() + static_cast<int>(line) * font.lineHeight;
    return {0, top, width, top + font.lineHeight};
}

const TextLayout& InkEditor::Layout() {
    // Without wrapping, the width INT_MAX / 2 keeps lines from ever breaking; with wrapping, the
    // same indent is left on both sides, at least 1 pixel.
    const int wrap = settings.Wrap() ? std::max(1, width - 2 * TextIndentPx()) : INT_MAX / 2;
    // A new wrap width or zoom needs a full layout; otherwise only a newer document revision calls
    // for the incremental Update.
    const bool fresh = !layout || layoutWidth != wrap || layoutZoom != settings.ScreenZoom();
    if (!fresh && layoutRevision == doc.Revision())
        return *layout;
    if (fresh) {
        layout.emplace(
            doc.Text(), wrap, [this](char32_t ch) { return host.CharWidth(ch); }, font.tabStop);
        layoutWidth = wrap;
        layoutZoom = settings.ScreenZoom();
    } else {
        layout->Update(doc.Text()); // lays out again only the paragraphs the edit touched
    }
    layoutRevision = doc.Revision();
    // textBottom is kept in content coordinates (scrollY added back) and is recomputed only here,
    // so UpdateScrollRange reads it just after calling Layout.
    textBottom = TextTopPx() + scrollY + static_cast<int>(layout->Lines().size()) * font.lineHeight;
    return *layout;
}

const std::vector<InkRect>& InkEditor::Bounds() {
    // The bounds are cached per document revision and recomputed all at once after any edit;
    // bounds[i] always matches doc.Strokes()[i], which SelectedInkBounds and Refresh index by.
    if (boundsRevision != doc.Revision()) {
        const auto& strokes = doc.Strokes();
        bounds.resize(strokes.size());
        for (std::size_t i = 0; i < strokes.size(); ++i)
            bounds[i] = StrokeBounds(strokes[i]);
        boundsRevision = doc.Revision();
    }
    return bounds;
}

void InkEditor::Resize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    // The new size changes MaxScrollY and may clamp the scroll, so the range is updated before the
    // full repaint.
    UpdateScrollRange();
    RepaintAll();
}

void InkEditor::ApplyZoom(int zoom, int screenScale) {
    if (zoom == settings.zoom && screenScale == settings.screenScale)
        return;
    // Keep the document point at the top of the pane in place.
    const double top = scrollY / Scale();
    settings.zoom = zoom;
    settings.screenScale = screenScale;
    font = host.Font(settings.ScreenZoom());
    // Dropping the layout makes the next Layout() call rebuild it with the new font and zoom.
    layout.reset();
    scrollY = static_cast<int>(std::lround(top * Scale()));
    UpdateScrollRange();
    RepaintAll();
    UpdateCaret();
}

// --- repainting -----------------------------------------------------------------------------

void InkEditor::RepaintAll() {
    host.Repaint({0, 0, width, height});
}

void InkEditor::RepaintDocRect(const InkRect& r) {
    PixelRect px = DocRectToPixels(r);
    if (px.Empty())
        return;
    // Every side is widened by HaloWidth at the current scale, rounded up, plus one pixel.
    const int halo = static_cast<int>(std::ceil(HaloWidth * Scale())) + 1;
    host.Repaint({px.left - halo, px.top - halo, px.right + halo, px.bottom + halo});
}

// The text lines the pane shows now, from the first one in sight to the last.
ShownText InkEditor::TextAsShown() {
    const TextLayout& lines = Layout();
    const std::u16string& text = doc.Text();
    const std::size_t selStart = doc.SelectionStart();
    const std::size_t selEnd = doc.SelectionEnd();
    const int pitch = std::max(1, font.lineHeight);
    const int top = TextTopPx();
    ShownText shown;
    shown.scrollX = scrollX;
    shown.scrollY = scrollY;
    shown.firstLine = static_cast<std::size_t>(std::max(0, -top / pitch));
    const auto rows = static_cast<std::size_t>(std::max(0, (height - top) / pitch + 1));
    for (std::size_t i = shown.firstLine; i < rows; ++i) {
        ShownLine line;
        if (i < lines.Lines().size()) {
            const TextLine& l = lines.Lines()[i];
            line.present = true;
            line.text = text.substr(l.start, l.end - l.start);
            const std::size_t a = std::max(selStart, l.start);
            const std::size_t b = std::min(selEnd, l.end);
            if (a < b) {
                line.markStart = a - l.start;
                line.markEnd = b - l.start;
            }
            // The line break counts as selected when the selection starts at or before the line's
            // end and runs past it.
            line.breakMarked = selStart <= l.end && selEnd > l.end;
        }
        shown.lines.push_back(std::move(line));
    }
    return shown;
}

// Only the lines in sight are compared, so an edit costs the same in a long note as in a
// short one.
void InkEditor::RepaintText() {
    ShownText now = TextAsShown();
    const ShownText& before = shownText;
    // Line-by-line comparison holds only when the scroll and first line are unchanged; otherwise
    // every shown line repaints.
    const bool comparable = shownTextValid && before.scrollX == now.scrollX &&
                            before.scrollY == now.scrollY && before.firstLine == now.firstLine;
    for (std::size_t i = 0; i < now.lines.size(); ++i) {
        const bool same = comparable && i < before.lines.size() && now.lines[i] == before.lines[i];
        if (!same)
            host.Repaint(LineRect(now.firstLine + i));
    }
    shownText = std::move(now);
    shownTextValid = true;
}

// Repaints what the last document changes and the selection change touched.
void InkEditor::Refresh(const InkSelection& before) {
    // Callers snapshot the selection before editing, so caret and anchor moves and
    // stroke-selection toggles can be found by comparing it with the current one.
    const InkChange change = doc.TakeChange();
    const InkSelection& now = doc.Selection();
    if (change.everything) {
        RepaintAll();
    } else {
        if (change.text || before.anchor != now.anchor || before.caret != now.caret)
            RepaintText();
        if (!change.inkArea.Empty())
            RepaintDocRect(change.inkArea);
        // Strokes whose selection mark came or went.
        std::vector<std::size_t> toggled;
        // set_symmetric_difference needs both stroke lists sorted; toggled gets each index that is
        // in exactly one of them.
        std::set_symmetric_difference(before.strokes.begin(), before.strokes.end(),
                                      now.strokes.begin(), now.strokes.end(),
                                      std::back_inserter(toggled));
        const auto& all = Bounds();
        for (std::size_t i : toggled) {
            // An index from the old selection may name a stroke that no longer exists, so it is
            // checked against the current bounds.
            if (i < all.size())
                RepaintDocRect(all[i]);
        }
    }
    // Only content changes alter the scroll extent; a pure selection change skips the range
    // update.
    if (change.everything || change.text || !change.inkArea.Empty())
        UpdateScrollRange();
    UpdateCaret();
}

// --- scrolling ------------------------------------------------------------------------------

int InkEditor::MaxScrollY() const {
    // This is zero when the content fits in the pane.
    return std::max(0, verticalExtent - std::max(1, height));
}

int InkEditor::MaxScrollX() const {
    // Without the horizontal bar there is no sideways scrolling at all.
    return horizontalBar ? std::max(0, horizontalExtent - std::max(1, width)) : 0;
}

// Shows the horizontal scroll bar while the content is wider than the pane.
void InkEditor::UpdateHorizontalRange(int contentRight) {
    const int pane = std::max(1, width);
    const bool wide = contentRight > pane;
    if (wide) {
        horizontalExtent = contentRight;
        host.SetScrollBar(ScrollAxis::Horizontal, {contentRight, pane, -1});
    }
    // Back to the left edge before the bar goes, so that it keeps no stale position.
    ScrollXTo(wide ? scrollX : 0);
    if (wide != horizontalBar) {
        horizontalBar = wide;
        host.ShowHorizontalBar(wide); // the pane's height changes
    }
}

void InkEditor::UpdateScrollRange() {
    const TextLayout& lines = Layout();
    const double s = Scale();
    int contentBottom = textBottom;
    // Content width is the widest text line plus the indent on both sides, then widened to the
    // right edge of any stroke.
    int contentRight = lines.Width() + 2 * TextIndentPx();
    for (const InkRect& r : Bounds()) {
        if (!r.Empty()) {
            // Stroke edges are scaled and capped at 1e8 pixels before the int cast.
            contentBottom = std::max(contentBottom, static_cast<int>(std::min(r.bottom * s, 1e8)));
            contentRight = std::max(contentRight, static_cast<int>(std::min(r.right * s, 1e8)));
        }
    }
    UpdateHorizontalRange(contentRight);
    const int pane = std::max(1, height);
    const int page =
        static_cast<int>(static_cast<long long>(pane) * settings.PageHeightPercent() / 100);
    // Always room below the content to write on.
    verticalExtent = std::max(page, contentBottom + pane / 2);
    // When the content has shrunk under the current scroll, ScrollTo clamps the position and sets
    // the bar itself, so returning avoids setting it twice.
    if (scrollY > MaxScrollY()) {
        ScrollTo(MaxScrollY());
        return;
    }
    host.SetScrollBar(ScrollAxis::Vertical, {verticalExtent, pane, scrollY});
}

void InkEditor::ScrollXTo(int x) {
    x = std::clamp(x, 0, MaxScrollX());
    // Unlike ScrollTo, the bar is set even when x stays put, so UpdateHorizontalRange can push a
    // new extent through here.
    if (horizontalBar)
        host.SetScrollBar(ScrollAxis::Horizontal, {horizontalExtent, std::max(1, width), x});
    if (x == scrollX)
        return;
    // dx is positive when the view moves left, and it is the distance the host shifts the drawn
    // content.
    const int dx = scrollX - x;
    scrollX = x;
    host.Scrolled(dx, 0);
    UpdateCaret();
}

void InkEditor::ScrollTo(int y) {
    y = std::clamp(y, 0, MaxScrollY());
    if (y == scrollY)
        return;
    const int dy = scrollY - y;
    scrollY = y;
    host.SetScrollBar(ScrollAxis::Vertical, {verticalExtent, std::max(1, height), y});
    host.Scrolled(0, dy);
    UpdateCaret();
}

void InkEditor::ScrollCaretIntoView() {
    if (!settings.KeepCaretVisible())
        return;
    const TextLayout& lines = Layout();
    const std::size_t caret = doc.Selection().caret;
    const PixelRect line = LineRect(lines.LineOf(caret));
    // The caret line is scrolled just far enough to sit at the top or bottom edge.
    if (line.top < 0)
        ScrollTo(scrollY + line.top);
    else if (line.bottom > height)
        ScrollTo(scrollY + line.bottom - height);
    // Sideways, with a little room beyond the caret.
    const int x = TextLeftPx() + lines.XOf(caret);
    // The margin is a quarter of the pane width or four line heights, whichever is smaller.
    const int margin = std::min(width / 4, 4 * font.lineHeight);
    if (x < 0)
        ScrollXTo(scrollX + x - margin);
    else if (x >= width)
        ScrollXTo(scrollX + x - width + margin);
}

void InkEditor::UpdateCaret() {
    // With no focus or outside typing mode, nullopt removes the caret.
    if (!focused || !settings.Typing()) {
        host.PlaceCaret(std::nullopt);
        return;
    }
    const TextLayout& lines = Layout();
    const std::size_t caret = doc.Selection().caret;
    // As tall as the line it is on, and as wide as a pixel of the zoomed page.
    const int x = TextLeftPx() + lines.XOf(caret);
    const int y = LineRect(lines.LineOf(caret)).top;
    // The width uses integer division: zoom 250 gives 2 pixels, and anything under 200 gives 1.
    host.PlaceCaret(
        PixelRect{x, y, x + std::max(1, settings.ScreenZoom() / 100), y + font.lineHeight});
}

void InkEditor::SetFocused(bool now) {
    focused = now;
    UpdateCaret();
}

} // namespace inkedit
