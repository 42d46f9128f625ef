// Adding, removing, finding and selecting items.
#include "tests/picklist/fake_list_view.h"

#include "picklist/name_order.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// No window is opened for this fixture, so the list is never laid out.
struct Fixture : ::testing::Test {
    FakeListView view;
    TestList list{view};

    std::vector<std::u16string> Texts() const {
        std::vector<std::u16string> texts;
        for (int i = 0; i < list.Count(); ++i) {
            texts.push_back(TextOf(list.ItemAt(i)));
        }
        return texts;
    }

    // Each item's index must equal its position, after inserts in the middle and removals alike.
    void ExpectIndexesMatchPositions() const {
        for (int i = 0; i < list.Count(); ++i) {
            ASSERT_EQ(list.ItemAt(i)->index, i);
        }
    }
};

using Store = Fixture;

// Case is folded, so "buy milk" leads, and numbers go by value, 2 before 10; the two "Item 2" keep
// arrival order, data 4 before 5. TopItem is 0 once items exist.
TEST_F(Store, SortedGoesByNameOrderAndEqualTextsInArrivalOrder) {
    list.Add(u"Shopping", 1);
    list.Add(u"Item 10", 2);
    list.Add(u"buy milk", 3);
    list.Add(u"Item 2", 4);
    list.Add(u"Item 2", 5);
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"buy milk", u"Item 2", u"Item 2", u"Item 10",
                                                     u"Shopping"}));
    EXPECT_EQ(list.ItemAt(1)->data, 4u);
    EXPECT_EQ(list.ItemAt(2)->data, 5u);
    EXPECT_EQ(list.TopItem(), 0);
    ExpectIndexesMatchPositions();
}

// The sorted insert searches while the list is in order and scans otherwise; either way it
// must land where the plain rule puts it: one past the last item before or equal to it.
TEST_F(Store, SortedInsertFollowsThePlainRuleWhateverTheOrder) {
    std::vector<std::u16string> expected;
    // The fixed seed repeats the same 600 steps each run; one to three characters from "aAb01"
    // exercise the case and number rules.
    std::mt19937 random(7);
    const std::u16string alphabet = u"aAb01";
    for (int step = 0; step < 600; ++step) {
        std::u16string text;
        for (int n = 1 + random() % 3; n > 0; --n) {
            text += alphabet[random() % alphabet.size()];
        }
        // Mostly sorted inserts, with other modes now and then putting the list out of order.
        const int kind = random() % 10;
        std::size_t at = 0;
        if (kind == 0) {
            list.Add(text, 0, InsertAtFront);
            at = 0;
        } else if (kind == 1) {
            list.Add(text, 0, InsertAtEnd);
            at = expected.size();
        } else if (kind == 2 && !expected.empty()) {
            const int after = static_cast<int>(random() % expected.size());
            list.Add(text, 0, InsertAfterItem, list.ItemAt(after));
            at = after + 1;
        } else {
            list.Add(text, 0, InsertSorted);
            // The model scans every item, as the list may be out of order: at ends one past the
            // last item comparing before or equal, or stays 0, the front.
            for (std::size_t i = 0; i < expected.size(); ++i) {
                if (CompareNames(expected[i], text) <= 0) {
                    at = i + 1;
                }
            }
        }
        expected.insert(expected.begin() + static_cast<long>(at), text);
        // Every fiftieth step removes the front item and step 300 empties the list, checking both
        // against the model.
        if (step % 50 == 49 && !expected.empty()) {
            list.RemoveItem(list.ItemAt(0));
            expected.erase(expected.begin());
        }
        if (step == 300) {
            list.Clear();
            expected.clear();
        }
        ASSERT_EQ(Texts(), expected) << "after step " << step;
    }
    ExpectIndexesMatchPositions();
}

TEST_F(Store, FrontEndAndAfterPlaceTheNewItem) {
    list.Add(u"one", 1, InsertAtFront);
    list.Add(u"two", 2, InsertAtFront);
    const ListItem* end = list.Add(u"three", 3, InsertAtEnd);
    list.Add(u"four", 4, InsertAfterItem, list.ItemAt(0));
    list.Add(u"five", 5, InsertAfterItem, end);
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"two", u"four", u"one", u"three", u"five"}));
    ExpectIndexesMatchPositions();
}

// 100 items fill the first 100 slots exactly, so a refused add that still grew the storage would
// show as capacity 200. InsertAfterItem needs an item of this very list.
TEST_F(Store, RefusesBadModesAndForeignItemsWithoutChangingTheList) {
    FakeListView otherView;
    TestList other(otherView);
    const ListItem* foreign = other.Add(u"elsewhere");
    for (int i = 0; i < 100; ++i) {
        list.Add(u"x", 1, InsertAtEnd);
    }
    const struct {
        const char* what;
        InsertMode mode;
        const ListItem* after;
    } refused[] = {
        {"mode 0", static_cast<InsertMode>(0), nullptr},
        {"mode 5", static_cast<InsertMode>(5), nullptr},
        {"after nothing", InsertAfterItem, nullptr},
        {"after an item of another list", InsertAfterItem, foreign},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(list.Add(u"new", 9, c.mode, c.after), nullptr) << c.what;
        EXPECT_EQ(list.Count(), 100) << c.what;
        EXPECT_EQ(list.Capacity(), 100) << c.what;
    }
    // The other list keeps its item after the refused removal.
    EXPECT_FALSE(list.RemoveItem(nullptr));
    EXPECT_FALSE(list.RemoveItem(foreign));
    EXPECT_EQ(other.Count(), 1);
}

// The 101st item doubles the slots to 200; earlier items keep their addresses and move down one
// place, added[i] now at i + 1.
TEST_F(Store, GrowsByAHundredSlotsKeepsEarlierItemsAndClearingGivesTheSlotsBack) {
    std::vector<const ListItem*> added;
    for (int i = 0; i < 100; ++i) {
        const std::u16string text(1 + i % 7, static_cast<char16_t>(u'A' + i % 26));
        added.push_back(list.Add(text, i + 1, InsertAtEnd));
    }
    EXPECT_EQ(list.Capacity(), 100);
    list.Add(u"one more", 101, InsertAtFront);
    EXPECT_EQ(list.Capacity(), 200);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(list.ItemAt(i + 1), added[i]);
        ASSERT_EQ(added[i]->data, static_cast<std::uint32_t>(i + 1));
    }
    ExpectIndexesMatchPositions();
    // Clearing gives the grown slot array back.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.TopItem(), -1);
    EXPECT_EQ(list.Capacity(), 100);
}

TEST_F(Store, LongTextsAreCutAndNeverSplitACharacter) {
    const std::u16string plain(300, u'x');
    // Text is cut at 256 UTF-16 code units.
    EXPECT_EQ(TextOf(list.Add(plain)), std::u16string(256, u'x'));

    // A character outside the basic plane is two code units; here it would straddle the cut.
    const std::u16string pair = std::u16string(255, u'y') + u"\U0001F600" + u"zz";
    // The 255 y's fill units 1..255, so the pair after them is dropped whole, while 254 w's leave
    // room for it.
    EXPECT_EQ(TextOf(list.Add(pair)), std::u16string(255, u'y'));

    const std::u16string exact = std::u16string(254, u'w') + u"\U0001F600";
    EXPECT_EQ(TextOf(list.Add(exact)), exact);

    ItemSpec noText;
    noText.mode = InsertAtEnd;
    EXPECT_EQ(TextOf(list.AddItem(noText)), u"");
}

// The selection moves to the item above the removed one, or to the new first when the first goes:
// removing 0 selects the old "b" at 0, removing 2 selects 1, and removing the last, 3, selects 2.
// Each item's data is its letter's code.
TEST_F(Store, RemovingTheSelectedItemMovesTheSelectionUpOrToTheNewFirst) {
    const struct {
        int removed;
        int selectedAfter;
    } cases[] = {{0, 0}, {2, 1}, {3, 2}};
    for (const auto& c : cases) {
        list.Clear();
        for (char16_t t : std::u16string(u"abcd")) {
            list.Add(std::u16string(1, t), t);
        }
        list.SelectItem(list.ItemAt(c.removed));
        const std::uint32_t removedData = list.ItemAt(c.removed)->data;
        EXPECT_TRUE(list.RemoveItem(list.ItemAt(c.removed)));
        EXPECT_EQ(list.FindItemByData(removedData), nullptr);
        ASSERT_NE(list.SelectedItem(), nullptr) << "removed " << c.removed;
        EXPECT_EQ(list.SelectedItem()->index, c.selectedAfter) << "removed " << c.removed;
        EXPECT_TRUE(list.SelectedItem()->IsSelected());
        ExpectIndexesMatchPositions();
    }
    EXPECT_TRUE(view.invalidated.empty()) << "nothing is repainted without a window";
}

// Removing another item only renumbers the selected one; removing the last leaves no selection and
// top row -1.
TEST_F(Store, RemovingAnUnselectedItemKeepsTheSelectionAndTheLastEmptiesTheView) {
    const ListItem* a = list.Add(u"a");
    const ListItem* b = list.Add(u"b");
    list.SelectItem(b);
    EXPECT_TRUE(list.RemoveItem(a));
    EXPECT_EQ(list.SelectedItem(), b);
    EXPECT_EQ(b->index, 0);
    EXPECT_TRUE(list.RemoveItem(b));
    EXPECT_EQ(list.SelectedItem(), nullptr);
    EXPECT_EQ(list.TopItem(), -1);
}

// Of two items with 501 the first is found, without selecting it; SelectItemByData selects, and an
// unknown value returns nullptr and keeps the selection.
TEST_F(Store, FindByDataFindsTheFirstAndOnlySelectByDataSelects) {
    list.Add(u"a", 500);
    list.Add(u"b", 501);
    list.Add(u"c", 501);
    EXPECT_EQ(list.FindItemByData(501), list.ItemAt(1));
    EXPECT_EQ(list.SelectedItem(), nullptr);
    EXPECT_EQ(list.FindItemByData(0), nullptr);
    EXPECT_EQ(list.SelectItemByData(501), list.ItemAt(1));
    EXPECT_TRUE(list.ItemAt(1)->IsSelected());
    EXPECT_EQ(list.SelectItemByData(7), nullptr);
    EXPECT_EQ(list.SelectedItem(), list.ItemAt(1));
}

// "al" is inside "Salt" but starts "Alpha", so Alpha wins though it comes later. Matching folds
// case, the empty query finds the first item, a hit becomes selected and a miss keeps the
// selection set before each query.
TEST_F(Store, FindByTextPrefersAPrefixOverAnEarlierInnerMatch) {
    list.Add(u"Salt", 1, InsertAtEnd);
    list.Add(u"Alpha", 2, InsertAtEnd);
    const struct {
        const char16_t* query;
        std::uint32_t found; // 0: none
    } cases[] = {
        {u"al", 2}, {u"lt", 1}, {u"ALP", 2}, {u"SALT", 1}, {u"", 1}, {u"pha", 2}, {u"x", 0},
    };
    for (const auto& c : cases) {
        list.SelectItem(list.ItemAt(1));
        const ListItem* found = list.FindItemByText(reinterpret_cast<const ListChar*>(c.query));
        const std::string name(c.query, c.query + std::char_traits<char16_t>::length(c.query));
        if (c.found == 0) {
            EXPECT_EQ(found, nullptr) << name;
            EXPECT_EQ(list.SelectedItem(), list.ItemAt(1)) << name << ": selection kept";
        } else {
            ASSERT_NE(found, nullptr) << name;
            EXPECT_EQ(found->data, c.found) << name;
            EXPECT_EQ(list.SelectedItem(), found) << name;
        }
    }
    // A 300-unit query and a null one find nothing.
    const std::u16string tooLong(300, u'a');
    EXPECT_EQ(list.FindItemByText(reinterpret_cast<const ListChar*>(tooLong.c_str())), nullptr);
    EXPECT_EQ(list.FindItemByText(nullptr), nullptr);
}

// A second selection clears the first, so NextSelected yields only one item; TakeSelection returns
// it and clears it.
TEST_F(Store, OneSelectionAtATimeAndTakingItClearsIt) {
    list.Add(u"a");
    list.Add(u"b");
    list.SelectItem(list.ItemAt(0));
    list.SelectItem(list.ItemAt(1));
    EXPECT_FALSE(list.ItemAt(0)->IsSelected());
    EXPECT_EQ(list.NextItem(nullptr, NextSelected), list.ItemAt(1));
    EXPECT_EQ(list.NextItem(list.ItemAt(1), NextSelected), nullptr);
    EXPECT_EQ(list.TakeSelection(), list.ItemAt(1));
    EXPECT_FALSE(list.ItemAt(1)->IsSelected());
    EXPECT_EQ(list.SelectedItem(), nullptr);
}

} // namespace
