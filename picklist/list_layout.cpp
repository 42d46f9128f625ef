// Rows, scroll positions and keyboard moves of the list model.
#include "picklist/list_model.h"

#include <algorithm>
#include <string>

namespace {

// How far a scroll request moves a scroll bar standing at `position` of 0..`maximum`,
// `page` positions to a page, kept within the bar.
int ScrollDelta(ScrollCode code, int pos, int position, int maximum, int page) {
    // ThumbTrack and First/Last aim at an absolute position, so d is the distance from `position`.
    // ThumbPosition and EndScroll move nothing.
    int d = 0;
    switch (code) {
    case ScrollCode::LineBack: d = -1; break;
    case ScrollCode::LineForward: d = 1; break;
    case ScrollCode::PageBack: d = -page; break;
    case ScrollCode::PageForward: d = page; break;
    case ScrollCode::ThumbTrack: d = pos - position; break;
    case ScrollCode::First: d = -position; break;
    case ScrollCode::Last: d = maximum - position; break;
    case ScrollCode::Relative: d = pos; break;
    case ScrollCode::ThumbPosition:
    case ScrollCode::EndScroll: break;
    }
    // Keeps position + d within 0..maximum. At position 3 of maximum 10, PageForward with a page
    // of 10 gives d = 7.
    return std::clamp(d, -position, maximum - position);
}

} // namespace

int ListModel::MeasureWidth() const {
    // The widest text is measured once and cached until adding, removing, filtering or a font
    // change resets it.
    if (!widestText) {
        int widest = 0;
        for (const ListItem* item : items) {
            widest = std::max(widest, view.TextWidth(item->Text(), item->Length()));
        }
        widestText = widest;
    }
    return *widestText + 2 * Margin();
}

int ListModel::FullRows() const {
    if (!view.HasWindow() || rowHeight <= 0) {
        return 0;
    }
    const ListRect client = view.ClientRect();
    // Only rows that fit entirely below the header count. A client height of 100 with rowHeight 16
    // and no header gives 6.
    return std::max(0, client.bottom - client.top - HeaderHeight()) / rowHeight;
}

int ListModel::PartRows() const {
    if (!view.HasWindow() || rowHeight <= 0) {
        return 0;
    }
    const ListRect client = view.ClientRect();
    // Rounds up to count a partly shown last row: the same 100 pixels give 7.
    return (std::max(0, client.bottom - client.top - HeaderHeight()) + rowHeight - 1) / rowHeight;
}

void ListModel::UpdateVertScroll() {
    if (!view.HasWindow()) {
        return;
    }
    const int fullRows = FullRows();
    // Scrolling stops once the last full page is shown. With 20 items and 6 full rows,
    // maxScrollPos is 14.
    maxScrollPos = std::max(0, Count() - fullRows);
    scrollPos = std::min(scrollPos, maxScrollPos);
    view.SetScrollRange(ScrollBar::Vertical, Count() - 1, fullRows, scrollPos);
}

void ListModel::UpdateHorzScroll() {
    if (!view.HasWindow()) {
        return;
    }
    const int width = MeasureWidth();
    const int clientWidth = view.ClientRect().right;
    // The overhang in steps, rounded up. A width of 200 in a client 100 wide with a step of 6
    // gives 17.
    maxHScrollPos = std::max(0, (width - clientWidth + HorzStep() - 1) / HorzStep());
    hScrollPos = std::min(hScrollPos, maxHScrollPos);
    view.SetScrollRange(ScrollBar::Horizontal, width / HorzStep() - 1, clientWidth / HorzStep(),
                        hScrollPos);
}

void ListModel::SetScreenScale(int scale) {
    screenScale = std::max(1, scale);
}

int ListModel::HorzOffset() const {
    const int overhang = std::max(0, MeasureWidth() - view.ClientRect().right);
    // The offset is capped at the overhang, so the last step stops at the end of the text: 17
    // steps of 6 give 102, cut to 100.
    return std::min(HorzStep() * hScrollPos, overhang);
}

int ListModel::TopItemFromScrollPos() const {
    // The scroll position counts items, so it names the top item directly; it gives -1 when it
    // matches no item, as in an empty list.
    return scrollPos >= 0 && scrollPos < Count() ? scrollPos : -1;
}

void ListModel::ScrollToTop(int index) {
    if (index == topItem || items.empty()) {
        return;
    }
    // The last page stays full; a window too short for one row still shows the last item.
    index = std::min(index, Count() - std::max(1, FullRows()));
    index = std::max(index, 0);
    topItem = index;
    scrollPos = index;
    UpdateVertScroll();
    // Everything from the new top row down is repainted, since every shown row changed.
    InvalidateItem(items[index], InvalidateKind::ToBottom);
}

void ListModel::CenterOn(const ListItem* item) {
    if (item != nullptr) {
        // Negative tops for items near the start are raised to 0 by ScrollToTop.
        ScrollToTop(item->index - FullRows() / 2);
    }
}

bool ListModel::IsFullyVisible(const ListItem* item) const {
    return item != nullptr && item->index >= topItem && item->index <= topItem + FullRows() - 1;
}

bool ListModel::GetItemRect(const ListItem* item, ListRect& r) const {
    if (item == nullptr || topItem < 0 || item->index < topItem ||
        item->index >= topItem + PartRows() || item->index >= Count()) {
        return false;
    }
    const int clientRight = view.ClientRect().right;
    r.top = HeaderHeight() + (item->index - topItem) * rowHeight;
    r.bottom = r.top + rowHeight;
    r.right = clientRight - Margin() - hOffset;
    r.left = std::min(Margin() - hOffset, r.right);
    return true;
}

void ListModel::InvalidateItem(const ListItem* item, InvalidateKind kind) {
    if (!view.HasWindow()) {
        return;
    }
    const ListRect client = view.ClientRect();
    ListRect row;
    const bool visible = GetItemRect(item, row);
    switch (kind) {
    case InvalidateKind::Whole: view.Invalidate(client); break;
    case InvalidateKind::Row:
        // A row that is not on screen needs no repaint.
        if (visible) {
            view.Invalidate({0, row.top, client.right, row.bottom});
        }
        break;
    case InvalidateKind::ToBottom:
        // When the item is off screen, the repaint starts below the typed-text row.
        view.Invalidate({0, visible ? row.top : HeaderHeight(), client.right, client.bottom});
        break;
    }
}

const ListItem* ListModel::ItemFromPoint(int x, int y) const {
    if (items.empty() || rowHeight <= 0 || !view.HasWindow()) {
        return nullptr;
    }
    const ListRect client = view.ClientRect();
    if (x < client.left || x >= client.right || y < client.top || y >= client.bottom) {
        return nullptr;
    }
    // A point on the line between two rows belongs to the upper one; the row of the typed
    // text is no item.
    const int header = HeaderHeight();
    if (header > 0 && y <= header) {
        return nullptr;
    }
    // The minus one puts the boundary pixel in the upper row: with rowHeight 16 and no header, y =
    // 16 gives row 0 and y = 17 gives row 1.
    const int row = (y - header - 1) / rowHeight;
    const int index = topItem + row;
    // Rows past the partly shown last one, and rows past the last item, give null.
    return row < PartRows() ? ItemAt(index) : nullptr;
}

void ListModel::ResetView() {
    scrollPos = 0;
    hScrollPos = 0;
    hOffset = 0;
    // Gives 0, or -1 when the list is empty.
    topItem = TopItemFromScrollPos();
}

void ListModel::Relayout() {
    // The horizontal range is set first, so HorzOffset reads the already clamped hScrollPos.
    // Likewise, UpdateVertScroll clamps scrollPos before topItem is taken from it.
    UpdateHorzScroll();
    hOffset = HorzOffset();
    UpdateVertScroll();
    topItem = TopItemFromScrollPos();
}

int ListModel::ScrollRows(ScrollCode code, int pos) {
    // A page is the partly shown rows, at least 1, so a tiny window still pages.
    const int d = ScrollDelta(code, pos, scrollPos, maxScrollPos, std::max(1, PartRows()));
    if (d == 0) {
        return 0;
    }
    // topItem follows only while it stays on an item; scrollPos moves either way.
    if (topItem + d >= 0 && topItem + d < Count()) {
        topItem += d;
    }
    scrollPos += d;
    return d;
}

std::optional<int> ListModel::ScrollColumns(ScrollCode code, int pos) {
    // Sideways, a relative move means nothing.
    if (code == ScrollCode::Relative) {
        return std::nullopt;
    }
    const int page = std::max(1, view.ClientRect().right / HorzStep());
    const int d = ScrollDelta(code, pos, hScrollPos, maxHScrollPos, page);
    if (d == 0) {
        return std::nullopt;
    }
    hScrollPos += d;
    const int newOffset = HorzOffset();
    // Moving from offset 0 to 6 gives -6: the drawn text moves six pixels left.
    const int shift = hOffset - newOffset;
    hOffset = newOffset;
    return shift;
}

bool ListModel::CanScrollBy(int step) const {
    const bool atTop = scrollPos == 0 && step <= 0;
    const bool atBottom = scrollPos == maxScrollPos && step >= 0;
    // No move is possible at the top unless the step is positive, or at the bottom unless it is
    // negative. A list that fits on screen has both ends at 0.
    return !atTop && !atBottom;
}

void ListModel::MoveSelection(ListKey key) {
    if (items.empty()) {
        return;
    }
    const int last = Count() - 1;
    // Clamping keeps page moves that run past either end on the first or last item.
    auto selectAt = [this, last](int index) { SelectItem(items[std::clamp(index, 0, last)]); };
    const ListItem* s = selected;
    // With nothing selected, the arrows start at the first item.
    if (s == nullptr && (key == ListKey::Up || key == ListKey::Down)) {
        key = ListKey::Home;
    }
    switch (key) {
    case ListKey::Home:
        ScrollToTop(0);
        selectAt(0);
        break;
    case ListKey::End:
        ScrollToTop(last);
        selectAt(last);
        break;
    case ListKey::PageUp:
        // The selection goes one row further than a page, to the top row.
        if (s != nullptr && s->index > 0) {
            // From index 20 with 7 partly shown rows, the view and the selection go to index 12.
            const int n = std::max(0, s->index - PartRows() - 1);
            ScrollToTop(n);
            selectAt(n);
        }
        break;
    case ListKey::PageDown:
        if (s != nullptr && s->index < last) {
            const int from = s->index;
            // The selected row becomes the top row, and the selection moves to the last partly
            // shown row: from 5 with 7 rows it goes to 11.
            ScrollToTop(from);
            selectAt(std::min(from + PartRows() - 1, last));
        }
        break;
    case ListKey::Up:
        if (s->index > 0) {
            const ListItem* before = items[s->index - 1];
            if (!IsFullyVisible(before)) {
                ScrollToTop(before->index);
            }
            SelectItem(before);
        }
        break;
    case ListKey::Down: {
        // On the last item, Down keeps the selection and only makes sure it is fully shown.
        const ListItem* next = s->index < last ? items[s->index + 1] : s;
        if (!IsFullyVisible(next)) {
            // Scrolls just far enough that the next item sits in the bottom full row.
            ScrollToTop(next->index - FullRows() + 1);
        }
        SelectItem(next);
        break;
    }
    }
}
