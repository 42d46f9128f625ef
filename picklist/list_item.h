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
// The item the caller wants told apart, such as the note that is open.
constexpr std::uint8_t ItemMarked = 0x02;

// One entry. Its text lives right behind it in the same allocation, at the text's own
// length, so a list of short names costs little more than the names; only Make creates
// an item and only Free destroys one.
class ListItem {
public:
    // Position among the shown items, kept equal to it on every change; -1 while typing to
    // find hides the item.
    std::int32_t index = 0;
    std::uint8_t flags = 0; // ItemSelected, ItemMarked
    std::uint32_t data = 0; // the caller's value; 0 means "nothing picked"

    // A new item holding `text` (null counts as empty), cut to MaxItemText units but never
    // between the two halves of a character.
    static ListItem* Make(const ListChar* text, std::uint32_t data);
    static void Free(ListItem* item);

    bool IsSelected() const { return (flags & ItemSelected) != 0; }
    bool IsMarked() const { return (flags & ItemMarked) != 0; }
    // The text, terminated.
    const ListChar* Text() const { return reinterpret_cast<const ListChar*>(this + 1); }
    int Length() const { return length; }

    ListItem(const ListItem&) = delete;
    ListItem& operator=(const ListItem&) = delete;

private:
    explicit ListItem(int textLength) : length(static_cast<std::uint16_t>(textLength)) {}
    ~ListItem() = default;

    std::uint16_t length;
};

static_assert(alignof(ListItem) % alignof(ListChar) == 0, "the text follows the item");

enum InsertMode : std::int32_t {
    InsertAtFront = 1,
    InsertAtEnd = 2,
    // One past the last item whose text comes before the new one or equals it by
    // CompareNames (case aside, numbers by value), so equal texts keep their arrival order.
    InsertSorted = 3,
    InsertAfterItem = 4,
};

struct ItemSpec {
    const ListItem* after = nullptr; // for InsertAfterItem only
    InsertMode mode = InsertAtEnd;
    const ListChar* text = nullptr; // copied; null counts as empty
    std::uint32_t data = 0;
};
