/*
 * Keeps the list's items as owned pointers in display order, each item's index kept equal to its
 * position by Renumber. AddItem, RemoveItem and Clear first drop any filter, so they work on the
 * full list. SetFilter parks the full list in `all` and shows a subset in `items`, hiding the
 * others with index -1. Selection and marking are pointers matched by flag bits, with repaints
 * requested through InvalidateItem. The `sorted` flag records whether texts are in order, so
 * sorted inserts can binary search.
 */
#include "picklist/list_model.h"

#include "picklist/name_order.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Items are allocated in steps of this many slots.
constexpr int CapacityStep = 100;

using ListString = std::basic_string<ListChar>;

// Item texts are 16-bit code units on every system.
std::u16string_view NameOf(const ListItem* item) {
    // ListChar is a 16-bit unit on every system, so its texts can be read as char16_t.
    return {reinterpret_cast<const char16_t*>(item->Text()),
            static_cast<std::size_t>(item->Length())};
}

int CompareText(const ListItem* a, const ListItem* b) {
    return CompareNames(NameOf(a), NameOf(b));
}

} // namespace

ListModel::ListModel(ListView& view) : view(view), capacity(CapacityStep) {
    // The vector starts with one step of slots.
    items.reserve(capacity);
}

ListModel::~ListModel() {
    // While a filter is on, AllItems includes the hidden items, so they are freed too.
    for (ListItem* item : AllItems()) {
        ListItem::Free(item);
    }
}

const ListItem* ListModel::ItemAt(int index) const {
    return index >= 0 && index < Count() ? items[index] : nullptr;
}

bool ListModel::Owns(const ListItem* item) const {
    // An item is owned only if the slot at its index holds it. Items of another list, and items
    // hidden by a filter (index -1), fail.
    return item != nullptr && ItemAt(item->index) == item;
}

int ListModel::SortedPosition(const ListItem* added) const {
    if (!sorted) {
        // Items out of order: one past the last one that is less than or equal, found by
        // looking at every item.
        int position = 0;
        for (int i = 0; i < Count(); ++i) {
            // For texts "b", "a", "c" and a new "b", position ends at 2, after the "a".
            if (CompareText(items[i], added) <= 0) {
                position = i + 1;
            }
        }
        return position;
    }
    // In order, that item is the last of the leading run of items less than or equal. Names
    // mostly arrive in order, so the end is tried first.
    if (items.empty() || CompareText(items.back(), added) <= 0) {
        return Count();
    }
    // upper_bound gives the first item that compares greater than the new one, so equal texts stay
    // before it.
    auto after = std::upper_bound(
        items.begin(), items.end(), added,
        [](const ListItem* a, const ListItem* item) { return CompareText(a, item) < 0; });
    return static_cast<int>(after - items.begin());
}

bool ListModel::FitsOrderAt(int position, const ListItem* added) const {
    // The order holds only if the item before is not greater and the item after is not smaller.
    if (position > 0 && CompareText(items[position - 1], added) > 0) {
        return false;
    }
    return position == Count() || CompareText(added, items[position]) <= 0;
}

void ListModel::Renumber(int from) {
    for (int i = from; i < Count(); ++i) {
        items[i]->index = i;
    }
}

const ListItem* ListModel::AddItem(const ItemSpec& spec) {
    SetFilter({});
    if (spec.mode < InsertAtFront || spec.mode > InsertAfterItem) {
        return nullptr;
    }
    if (spec.mode == InsertAfterItem && !Owns(spec.after)) {
        return nullptr;
    }
    if (Count() == capacity) {
        // Slots grow one step at a time: adding the 101st item reserves 200.
        capacity += CapacityStep;
        items.reserve(capacity);
    }
    // The text decides a sorted position, so it is copied (and cut) first.
    ListItem* added = ListItem::Make(spec.text, spec.data);

    int position = 0;
    switch (spec.mode) {
    case InsertAtFront: position = 0; break;
    case InsertAtEnd: position = Count(); break;
    case InsertSorted: position = SortedPosition(added); break;
    case InsertAfterItem: position = spec.after->index + 1; break;
    }
    // Once false, the flag stays false until Clear, so later sorted inserts use the full scan.
    sorted = sorted && FitsOrderAt(position, added);
    added->index = position;

    items.insert(items.begin() + position, added);
    // Every item after the insertion point shifts by one.
    Renumber(position + 1);
    widestText.reset();
    if (topItem == -1) {
        // The first item added to an empty list becomes the top row.
        topItem = 0;
    }
    UpdateVertScroll();
    return added;
}

bool ListModel::RemoveItem(const ListItem* item) {
    SetFilter({});
    if (!Owns(item)) {
        return false;
    }
    const int k = item->index;
    const bool wasSelected = item == selected;
    if (item == marked) {
        marked = nullptr;
    }
    // Frees through the list's own pointer, which is not const.
    ListItem::Free(items[k]);
    items.erase(items.begin() + k);
    Renumber(k);
    widestText.reset();
    if (wasSelected) {
        selected = nullptr;
        if (!items.empty()) {
            // The selection passes to the item before the removed one, or to the new first item:
            // removing selected index 3 selects index 2, and removing index 0 selects the new
            // index 0.
            selected = items[k > 0 ? k - 1 : 0];
            selected->flags |= ItemSelected;
        }
    }
    UpdateVertScroll();
    // The top row is taken again after UpdateVertScroll clamps the scroll position for the shorter
    // list.
    topItem = TopItemFromScrollPos();
    return true;
}

void ListModel::Clear() {
    SetFilter({});
    for (ListItem* item : items) {
        ListItem::Free(item);
    }
    // The slots go back too, so an emptied list holds no more than a new one.
    std::vector<ListItem*>().swap(items);
    capacity = CapacityStep;
    items.reserve(capacity);
    selected = nullptr;
    marked = nullptr;
    sorted = true;
    widestText.reset();
    // -1 is the top row of an empty list.
    topItem = -1;
    UpdateVertScroll();
}

const ListItem* ListModel::FindItemByData(std::uint32_t data) const {
    // Only shown items are searched, and the first match wins.
    for (const ListItem* item : items) {
        if (item->data == data) {
            return item;
        }
    }
    return nullptr;
}

const ListItem* ListModel::SelectItemByData(std::uint32_t data) {
    const ListItem* found = FindItemByData(data);
    SelectItem(found);
    return found;
}

const ListItem* ListModel::FindItemByText(const ListChar* text) {
    if (text == nullptr) {
        return nullptr;
    }
    // The query is copied, so lowercasing it leaves the caller's text untouched.
    ListString query(text);
    // No item text is longer than this, so no item can contain a longer query.
    if (query.size() > static_cast<std::size_t>(MaxItemText)) {
        return nullptr;
    }
    view.LowerCase(query.data(), static_cast<int>(query.size()));

    // A match at the start wins over an earlier match further in.
    const ListItem* containing = nullptr;
    ListString lowered;
    for (const ListItem* item : items) {
        lowered.assign(item->Text(), item->Length());
        view.LowerCase(lowered.data(), static_cast<int>(lowered.size()));
        const auto at = lowered.find(query);
        if (at == 0) {
            containing = item;
            break;
        }
        if (at != ListString::npos && containing == nullptr) {
            containing = item;
        }
    }
    // When nothing matched, `containing` is null, which SelectItem ignores, so the selection
    // stays.
    SelectItem(containing);
    return containing;
}

void ListModel::MarkItem(const ListItem* item) {
    // The old mark is cleared first, so passing null unmarks everything.
    if (marked != nullptr) {
        marked->flags &= static_cast<std::uint8_t>(~ItemMarked);
        InvalidateItem(marked, InvalidateKind::Row);
        marked = nullptr;
    }
    if (Owns(item)) {
        marked = items[item->index];
        marked->flags |= ItemMarked;
        InvalidateItem(marked, InvalidateKind::Row);
    }
}

namespace {

bool ContainsLoosely(const ListItem& item, const std::u16string& folded) {
    const auto* text = reinterpret_cast<const char16_t*>(item.Text());
    const std::size_t length = static_cast<std::size_t>(item.Length());
    if (folded.size() > length) {
        return false;
    }
    // A plain scan at each start position, comparing folded units. For "Notes" and "TE", the match
    // is found at position 2.
    for (std::size_t at = 0; at + folded.size() <= length; ++at) {
        std::size_t i = 0;
        while (i < folded.size() && FoldCase(text[at + i]) == folded[i]) {
            ++i;
        }
        if (i == folded.size()) {
            return true;
        }
    }
    return false;
}

} // namespace

void ListModel::SetFilter(std::u16string text) {
    if (text == filter) {
        return;
    }
    if (filter.empty()) {
        // Turning a filter on first keeps the full list; later filter changes choose again from
        // that full list.
        all = items;
    }
    filter = std::move(text);
    if (filter.empty()) {
        // Clearing the filter gives back the full list and frees the copy's slots.
        items.swap(all);
        std::vector<ListItem*>().swap(all);
    } else {
        std::u16string folded = filter;
        for (char16_t& c : folded) {
            c = FoldCase(c);
        }
        items.clear();
        for (ListItem* item : all) {
            // Every item is marked hidden first, so Renumber gives indices back only to the shown
            // ones.
            item->index = -1; // not shown, so not an item of the list for now
            if (ContainsLoosely(*item, folded)) {
                items.push_back(item);
            }
        }
    }
    Renumber(0);
    widestText.reset();
    // A selection the filter hides is dropped, so no hidden item keeps the flag.
    if (selected != nullptr && !Owns(selected)) {
        selected->flags &= static_cast<std::uint8_t>(~ItemSelected);
        selected = nullptr;
    }
    // Enter opens the first match.
    if (selected == nullptr && !filter.empty() && !items.empty()) {
        selected = items[0];
        selected->flags |= ItemSelected;
    }
    topItem = items.empty() ? -1 : 0;
    scrollPos = 0;
    // With topItem 0 and scrollPos 0, Relayout recomputes the ranges for the new row count;
    // CenterOn then brings the selection into view.
    Relayout();
    CenterOn(selected);
    InvalidateItem(nullptr, InvalidateKind::Whole);
}

void ListModel::SelectItem(const ListItem* item) {
    // Null, hidden items and items of another list are ignored.
    if (!Owns(item)) {
        return;
    }
    if (selected != nullptr && selected != item) {
        selected->flags &= static_cast<std::uint8_t>(~ItemSelected);
        InvalidateItem(selected, InvalidateKind::Row);
        selected = nullptr;
    }
    // Reselecting the selected item changes nothing and repaints nothing.
    if (!item->IsSelected()) {
        selected = items[item->index];
        selected->flags |= ItemSelected;
        InvalidateItem(selected, InvalidateKind::Row);
    }
}

const ListItem* ListModel::TakeSelection() {
    // Unlike SelectItem, this triggers no repaint.
    ListItem* taken = selected;
    if (taken != nullptr) {
        taken->flags &= static_cast<std::uint8_t>(~ItemSelected);
        selected = nullptr;
    }
    return taken;
}

const ListItem* ListModel::NextItem(const ListItem* from, NextKind kind) const {
    if (items.empty()) {
        return nullptr;
    }
    // A null `from` starts the walk before index 0.
    const int after = from != nullptr ? from->index : -1;
    switch (kind) {
    // Only one item is ever selected, so it is returned only when it lies after `from`.
    case NextSelected: return selected != nullptr && selected->index > after ? selected : nullptr;
    case TopVisible: return ItemAt(topItem);
    case NextVisible: {
        // The walk starts at the top row or just after `from`, whichever is later, and stops after
        // the partly shown last row.
        const int i = std::max(topItem, after + 1);
        return i < topItem + PartRows() ? ItemAt(i) : nullptr;
    }
    }
    return nullptr;
}
