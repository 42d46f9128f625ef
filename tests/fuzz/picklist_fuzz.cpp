// Runs the pick list model through arbitrary sequences of inserts, removals, selections,
// window sizes, keys and scroll requests, checking after every step that item positions,
// the selection and the scroll position stay consistent and that sorted inserts land
// where the plain rule puts them.
#include "tests/picklist/fake_list_view.h"

#include "picklist/name_order.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Hands out input bytes in order; past the end Next returns 0, so the reads a step needs never
// overrun, and More ends the main loop.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
    bool More() const { return at < size; }
    std::uint8_t Next() { return at < size ? data[at++] : 0; }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A length byte above 250 gives 300 'z'. Otherwise length % 4 letters are drawn, so 0 to 3; a
// length byte of 6 reads two more bytes, each picking from the five-letter alphabet by % 5.
std::u16string TextFrom(Input& in) {
    const std::uint8_t length = in.Next();
    // Now and then a text longer than an item holds.
    if (length > 250) {
        return std::u16string(300, u'z');
    }
    // Capitals and small letters, and digits that make numbers.
    static constexpr char16_t alphabet[] = u"aAb01";
    std::u16string text;
    for (int n = length % 4; n > 0; --n) {
        text += alphabet[in.Next() % 5];
    }
    return text;
}

// Returns one past the last entry that compares less than or equal to text, so equal names go
// after existing ones. If only entries 0 and 2 compare <= text, the result is 3.
std::size_t PlainSortedPosition(const std::vector<std::u16string>& texts,
                                const std::u16string& text) {
    std::size_t position = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (CompareNames(texts[i], text) <= 0) {
            position = i + 1;
        }
    }
    return position;
}

// The list must match the model: each item's index equals its position, texts agree, at most one
// item is selected and it is SelectedItem, TopItem stays in [-1, Count) and is -1 when empty.
// Scroll limits are checked only while a window is open.
void CheckConsistent(const TestList& list, const FakeListView& view,
                     const std::vector<std::u16string>& expected) {
    Check(list.Count() == static_cast<int>(expected.size()));
    int selected = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const ListItem* item = list.ItemAt(i);
        Check(item->index == i);
        Check(TextOf(item) == expected[i]);
        if (item->IsSelected()) {
            ++selected;
            Check(list.SelectedItem() == item);
        }
    }
    Check(selected == (list.SelectedItem() != nullptr ? 1 : 0));
    Check(list.TopItem() >= -1 && list.TopItem() < list.Count());
    Check(list.Count() > 0 || list.TopItem() == -1);
    if (view.window) {
        Check(list.ScrollPos() >= 0 && list.ScrollPos() <= list.MaxScrollPos());
        Check(list.HScrollPos() >= 0 && list.HScrollPos() <= list.MaxHScrollPos());
    }
}

// Taking the byte modulo Count + 1 can yield the index Count: with 3 items a byte of 7 gives
// ItemAt(3).
const ListItem* PickItem(const TestList& list, Input& in) {
    return list.ItemAt(in.Next() % (list.Count() + 1)); // sometimes none
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    FakeListView view;
    TestList list(view);
    // Row heights stay in 1..20, never zero.
    list.SetRowHeight(1 + in.Next() % 20);
    std::vector<std::u16string> expected;

    while (in.More()) {
        // Cases 0 and 1 both insert, so inserts come about twice as often as any other step.
        switch (in.Next() % 9) {
        case 0:
        case 1: {
            const auto mode = static_cast<InsertMode>(in.Next() % 6); // 0 and 5 are refused
            const ListItem* after = PickItem(list, in);
            std::u16string text = TextFrom(in);
            const ListItem* added = list.Add(text, 1, mode, after);
            // The model keeps the text cut to MaxItemText, as CheckConsistent compares it with the
            // list's stored text.
            if (text.size() > MaxItemText) {
                text.resize(MaxItemText);
            }
            std::size_t at = 0;
            switch (mode) {
            case InsertAtFront: at = 0; break;
            case InsertAtEnd: at = expected.size(); break;
            case InsertSorted: at = PlainSortedPosition(expected, text); break;
            case InsertAfterItem:
                // An insert after an item succeeds exactly when an item was given.
                Check((added == nullptr) == (after == nullptr));
                at = after != nullptr ? static_cast<std::size_t>(after->index) + 1 : 0;
                break;
            // Modes 0 and 5 must be refused.
            default: Check(added == nullptr); break;
            }
            // The model changes only when the list accepted the insert.
            if (added != nullptr) {
                Check(added->index == static_cast<int>(at));
                expected.insert(expected.begin() + static_cast<long>(at), text);
            }
            break;
        }
        case 2: {
            const ListItem* item = PickItem(list, in);
            // The index is read and the model erased before RemoveItem runs on the item.
            if (item != nullptr) {
                expected.erase(expected.begin() + item->index);
            }
            // RemoveItem must report true exactly when an item was passed.
            Check(list.RemoveItem(item) == (item != nullptr));
            break;
        }
        case 3: list.SelectItem(PickItem(list, in)); break;
        case 4:
            // Two input bytes give the size, the second below 200; Relayout then applies it.
            view.OpenWindow(in.Next(), in.Next() % 200);
            list.Relayout();
            break;
        // Only the flag is cleared; with it false, CheckConsistent skips the scroll range checks.
        case 5: view.window = false; break;
        case 6: list.MoveSelection(static_cast<ListKey>(in.Next() % 6)); break;
        case 7: {
            static constexpr ScrollCode codes[] = {
                ScrollCode::LineBack,    ScrollCode::LineForward,   ScrollCode::PageBack,
                ScrollCode::PageForward, ScrollCode::ThumbPosition, ScrollCode::ThumbTrack,
                ScrollCode::First,       ScrollCode::Last,          ScrollCode::EndScroll,
                ScrollCode::Relative};
            const ScrollCode code = codes[in.Next() % 10];
            // The int8_t cast gives positions from -128 to 127, so negative values are reached
            // too.
            const int pos = static_cast<std::int8_t>(in.Next());
            if (in.Next() % 2 == 0) {
                list.ScrollRows(code, pos);
            } else {
                list.ScrollColumns(code, pos);
            }
            break;
        }
        case 8: {
            switch (in.Next() % 4) {
            case 0: list.CenterOn(PickItem(list, in)); break;
            // The result is unused; the step only has to leave the list consistent.
            case 1: list.ItemFromPoint(static_cast<std::int8_t>(in.Next()), in.Next()); break;
            case 2: {
                const std::u16string query = TextFrom(in);
                list.FindItemByText(reinterpret_cast<const ListChar*>(query.c_str()));
                break;
            }
            case 3:
                list.Clear();
                expected.clear();
                break;
            }
            break;
        }
        }
        CheckConsistent(list, view, expected);
        // Every row of the walk over the visible rows has its rectangle in the window.
        if (list.PartRows() > 0) {
            for (const ListItem* row = list.NextItem(nullptr, TopVisible); row != nullptr;
                 row = list.NextItem(row, NextVisible)) {
                ListRect r;
                Check(list.GetItemRect(row, r));
                Check(r.top >= 0 && r.top < view.client.bottom);
            }
        }
    }
    return 0;
}
