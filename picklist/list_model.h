#pragma once
// The pick list without its window: the items in display order, the selection, and the
// arithmetic of rows, scroll positions and keys. Whatever needs the window (its size,
// repainting, scroll bars, text widths) goes through a ListView.
#include "picklist/list_item.h"
#include "picklist/list_view.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Walks over the items.
enum NextKind {
    NextSelected = 0, // the selected item after `from`
    TopVisible = 1,   // the first visible row
    NextVisible = 2,  // the visible row after `from`, the partly visible last row included
};

enum class InvalidateKind { Whole = 1, Row = 2, ToBottom = 3 };

// Scroll requests; the values are those of the platform's scroll-bar codes, shared by the
// vertical (up/down) and horizontal (left/right) bars. Relative moves by `pos` rows.
enum class ScrollCode : int {
    LineBack = 0,
    LineForward = 1,
    PageBack = 2,
    PageForward = 3,
    ThumbPosition = 4,
    ThumbTrack = 5,
    First = 6,
    Last = 7,
    EndScroll = 8,
    Relative = 1005,
};

enum class ListKey { Home, End, Up, Down, PageUp, PageDown };

// Horizontal scrolling moves the text in steps of this many pixels, and rows keep this
// margin left and right of their text, each times the screen scale.
constexpr int HorzScrollStep = 6;
constexpr int TextMargin = 4;

class ListModel {
public:
    explicit ListModel(ListView& view);
    ListModel(const ListModel&) = delete;
    ListModel& operator=(const ListModel&) = delete;

    // Null when `spec` names no valid mode or its `after` is not an item of this list;
    // the list is then unchanged.
    const ListItem* AddItem(const ItemSpec& spec);
    // False for null or an item of another list.
    bool RemoveItem(const ListItem* item);
    // Removes every item; the memory of items and slots goes back.
    void Clear();
    const ListItem* FindItemByData(std::uint32_t data) const;
    const ListItem* SelectItemByData(std::uint32_t data);
    // Case-insensitive: the first item starting with `text`, else the first containing it;
    // the found item is selected.
    const ListItem* FindItemByText(const ListChar* text);
    // Marks `item` (null: none) as the one to tell apart; at most one item is marked.
    void MarkItem(const ListItem* item);
    const ListItem* MarkedItem() const { return marked; }

    // Typing to find: only the items whose texts contain the typed text (case aside) are
    // shown, and the typed text is shown in a row above them. Count, ItemAt and every
    // operation on rows see the shown items only; adding, removing or clearing items shows
    // all of them again first.
    const std::u16string& Filter() const { return filter; }

    int Count() const { return static_cast<int>(items.size()); }
    int Capacity() const { return capacity; }
    const ListItem* ItemAt(int index) const;
    const ListItem* SelectedItem() const { return selected; }
    int TopItem() const { return topItem; }
    int ScrollPos() const { return scrollPos; }
    int MaxScrollPos() const { return maxScrollPos; }
    int HScrollPos() const { return hScrollPos; }
    int MaxHScrollPos() const { return maxHScrollPos; }
    int HOffset() const { return hOffset; }
    int RowHeight() const { return rowHeight; }
    int ScreenScale() const { return screenScale; }

protected:
    ~ListModel();

    void SetRowHeight(int height) { rowHeight = height; }
    // Screen pixels per pixel of the list's margins and steps: a whole number, 1 or more.
    void SetScreenScale(int scale);
    // Text widths change with the font.
    void FontChanged() { widestText.reset(); }

    int MeasureWidth() const;
    int FullRows() const;
    int PartRows() const;
    void UpdateVertScroll();
    void UpdateHorzScroll();
    int TopItemFromScrollPos() const;
    void ScrollToTop(int index);
    void CenterOn(const ListItem* item);
    bool IsFullyVisible(const ListItem* item) const;
    void SelectItem(const ListItem* item);
    const ListItem* NextItem(const ListItem* from, NextKind kind) const;
    bool GetItemRect(const ListItem* item, ListRect& r) const;
    void InvalidateItem(const ListItem* item, InvalidateKind kind);
    const ListItem* ItemFromPoint(int x, int y) const;

    // Back to the top-left view, as each showing starts.
    void ResetView();
    // The layout after the window changed size.
    void Relayout();
    // Applies a vertical scroll request; returns the rows moved, 0 when nothing moved.
    int ScrollRows(ScrollCode code, int pos);
    // Applies a horizontal scroll request; returns how many pixels the drawn text moves
    // right (negative: left), or nothing when the position did not change.
    std::optional<int> ScrollColumns(ScrollCode code, int pos);
    // Whether a scroll by `step` rows would move the view at all.
    bool CanScrollBy(int step) const;
    // Home, End, the arrows and the page keys: moves the selection and the view.
    void MoveSelection(ListKey key);
    // Clears the selection without repainting and returns the item that had it.
    const ListItem* TakeSelection();

    // Shows the items containing `text`; when no shown item is selected, the first one is,
    // and the view goes to the top with the selection in it.
    void SetFilter(std::u16string text);
    // Pixels above the first row: the row that shows the typed text, while there is one.
    int HeaderHeight() const { return filter.empty() ? 0 : rowHeight; }

private:
    bool Owns(const ListItem* item) const;
    // The items, all of them, whether shown or not.
    std::vector<ListItem*>& AllItems() { return filter.empty() ? items : all; }
    int SortedPosition(const ListItem* added) const;
    bool FitsOrderAt(int position, const ListItem* added) const;
    void Renumber(int from);
    int HorzOffset() const;
    int HorzStep() const { return HorzScrollStep * screenScale; }
    int Margin() const { return TextMargin * screenScale; }

    ListView& view;
    // The shown items; owned unless a filter is on. Plain pointers so that inserting moves
    // them with one block copy.
    std::vector<ListItem*> items;
    // While a filter is on: every item, owned, in order; the shown ones are among them.
    std::vector<ListItem*> all;
    std::u16string filter;
    ListItem* marked = nullptr;
    int capacity = 0;
    ListItem* selected = nullptr;
    // True while the texts are in non-decreasing order, so sorted inserts can search
    // instead of scanning.
    bool sorted = true;
    mutable std::optional<int> widestText;

    int rowHeight = 0;
    int topItem = -1;
    int screenScale = 1;
    int scrollPos = 0;
    int maxScrollPos = 0;
    int hScrollPos = 0;
    int maxHScrollPos = 0;
    int hOffset = 0;
};
