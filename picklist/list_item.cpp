/*
 * Creates and destroys pick-list items whose text sits in the same block, right behind the item.
 * KeptLength decides how many code units to keep. Make allocates one raw block for the item, the
 * text and a terminator, then builds the item in it. Free undoes both steps in reverse.
 */
#include "picklist/list_item.h"

#include <algorithm>
#include <new>
#include <string>

namespace {

bool IsHighSurrogate(ListChar c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

// How much of `text` an item keeps.
int KeptLength(const ListChar* text) {
    if (text == nullptr) {
        return 0;
    }
    int length = 0;
    // Counting stops one unit past the limit, so no more than MaxItemText + 1 units are read from
    // an over-long text.
    while (length <= MaxItemText && text[length] != 0) {
        ++length;
    }
    if (length > MaxItemText) {
        length = MaxItemText;
        // For a 300-unit text whose unit at position 255 is a high surrogate, keeping 256 would
        // split the pair, so 255 are kept.
        if (IsHighSurrogate(text[length - 1])) {
            --length;
        }
    }
    return length;
}

} // namespace

ListItem* ListItem::Make(const ListChar* text, std::uint32_t data) {
    const int length = KeptLength(text);
    void* memory = ::operator new(sizeof(ListItem) + (length + 1) * sizeof(ListChar));
    auto* item = new (memory) ListItem(length);
    item->data = data;
    auto* target = reinterpret_cast<ListChar*>(item + 1);
    std::copy(text, text + length, target);
    target[length] = 0;
    return item;
}

void ListItem::Free(ListItem* item) {
    if (item != nullptr) {
        // The block came from the global operator new, so the destructor runs explicitly before
        // the matching global delete.
        item->~ListItem();
        ::operator delete(item);
    }
}
