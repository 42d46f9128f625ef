#pragma once
// The entries of the pick list and the description a caller fills in to add one.
#include <cstdint>
#include <type_traits>

// One UTF-16 code unit: wchar_t where it is 16 bits wide (Windows), so item texts go
// straight to the text functions there; char16_t elsewhere.
using ListChar = std::conditional_t<sizeof(wchar_t) == 2, wchar_t, char16_t>;

// Longest text an item holds, in code units; longer texts are cut.
constexpr int MaxItemText = 256;

constexpr std::uint8_t ItemSelected = 0x01;

struct ListItem {
    std::int32_t index = 0; // position in the list, kept equal to it on every change
    std::uint8_t flags = 0; // ItemSelected or nothing
    ListChar text[MaxItemText + 1] = {};
    std::uint32_t data = 0; // the caller's value; 0 means "nothing picked"

    bool IsSelected() const { return (flags & ItemSelected) != 0; }
};

enum InsertMode : std::int32_t {
    InsertAtFront = 1,
    InsertAtEnd = 2,
    // One past the last item whose text is less than or equal to the new one in code-unit
    // order, so capitals come before small letters and equal texts keep their arrival order.
    InsertSorted = 3,
    InsertAfterItem = 4,
};

struct ItemSpec {
    const ListItem* after = nullptr; // for InsertAfterItem only
    InsertMode mode = InsertAtEnd;
    const ListChar* text = nullptr; // copied; null counts as empty
    std::uint32_t data = 0;
};
