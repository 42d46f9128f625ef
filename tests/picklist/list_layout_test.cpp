// Rows, scrolling and keyboard moves of the model in a window of known size.
#include "tests/picklist/fake_list_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Row height in pixels for every fixture here; the expected rows, rectangles and points below are
// multiples of it.
constexpr int Row = 10;

// `count` items "item0".."itemN" (sorted by insertion), a 10-pixel row and a client area
// of the given size.
struct Layout : ::testing::Test {
    FakeListView view;
    // Declared after view, so view is already constructed when the list is built on it.
    TestList list{view};

    // Row height comes first; Relayout after OpenWindow fits rows and scroll ranges to the new
    // client area, and clearing invalidated leaves each test only its own repaints.
    void Fill(int count, int clientWidth = 200, int clientHeight = 100) {
        list.SetRowHeight(Row);
        for (int i = 0; i < count; ++i) {
            std::u16string text = u"item";
            for (char c : std::to_string(i)) {
                text += static_cast<char16_t>(c);
            }
            // Appending keeps "item" + i at index i, which the index checks rely on; for i = 12,
            // to_string's narrow digits widen to "item12".
            list.Add(text, static_cast<std::uint32_t>(i + 1), InsertAtEnd);
        }
        view.OpenWindow(clientWidth, clientHeight);
        list.Relayout();
        view.invalidated.clear();
    }
    int Selected() const { return list.SelectedItem() ? list.SelectedItem()->index : -1; }
};

TEST_F(Layout, WholeAndPartRowsAndTheVerticalRange) {
    // 105 pixels hold 10 whole rows plus 5 pixels of an eleventh, so the range ends at 30 - 10 =
    // 20.
    Fill(30, 200, 105);
    EXPECT_EQ(list.FullRows(), 10);
    EXPECT_EQ(list.PartRows(), 11);
    EXPECT_EQ(list.MaxScrollPos(), 20);
    EXPECT_EQ(view.vert, (ScrollRange{29, 10, 0}));

    // The walk over visible rows includes the partly visible eleventh.
    int rows = 0;
    // TopVisible from nullptr gives the top row; NextVisible returns nullptr after the last row
    // that shows at all.
    for (const ListItem* item = list.NextItem(nullptr, TopVisible); item != nullptr;
         item = list.NextItem(item, NextVisible)) {
        EXPECT_EQ(item->index, rows);
        ++rows;
    }
    EXPECT_EQ(rows, 11);
}

// No OpenWindow, so no client area: the item exists, yet no row counts, the bar keeps its default
// range and no point hits.
TEST_F(Layout, NoWindowMeansNoRowsAndNoScrollBars) {
    list.SetRowHeight(Row);
    list.Add(u"a");
    EXPECT_EQ(list.FullRows(), 0);
    EXPECT_EQ(list.PartRows(), 0);
    EXPECT_EQ(view.vert, ScrollRange{});
    EXPECT_EQ(list.ItemFromPoint(1, 1), nullptr);
}

// With top 14 the whole rows are 14..23, so page down from 14 stops on 23 without scrolling; page
// up from 25 with top 20 lands on 14 and makes it the top. Up and down without a selection pick
// item 0 at the top; page keys without one change nothing.
TEST_F(Layout, KeysMoveSelectionAndView) {
    // P = 10 rows, F = 10 rows, 40 items: the last page starts at 30.
    const struct {
        const char* what;
        int selected; // -1: none
        int top;
        ListKey key;
        int selectedAfter;
        int topAfter;
    } cases[] = {
        {"page up from 25", 25, 20, ListKey::PageUp, 14, 14},
        {"page down from 14", 14, 14, ListKey::PageDown, 23, 14},
        {"page up near the top", 5, 0, ListKey::PageUp, 0, 0},
        {"page down near the end", 35, 30, ListKey::PageDown, 39, 30},
        {"page up on the first", 0, 0, ListKey::PageUp, 0, 0},
        {"page down on the last", 39, 30, ListKey::PageDown, 39, 30},
        {"page up without selection", -1, 5, ListKey::PageUp, -1, 5},
        {"page down without selection", -1, 5, ListKey::PageDown, -1, 5},
        {"home", 25, 20, ListKey::Home, 0, 0},
        {"end", 3, 0, ListKey::End, 39, 30},
        {"up inside the view", 25, 20, ListKey::Up, 24, 20},
        {"up from the top row", 20, 20, ListKey::Up, 19, 19},
        {"up on the first", 0, 0, ListKey::Up, 0, 0},
        {"up without selection", -1, 5, ListKey::Up, 0, 0},
        {"down inside the view", 25, 20, ListKey::Down, 26, 20},
        {"down from the bottom row", 29, 20, ListKey::Down, 30, 21},
        {"down on the last, scrolled away", 39, 5, ListKey::Down, 39, 30},
        {"down without selection", -1, 5, ListKey::Down, 0, 0},
    };
    Fill(40);
    for (const auto& c : cases) {
        // Clearing the previous case's selection lets a case with -1 start with none.
        list.TakeSelection();
        list.ScrollToTop(c.top);
        if (c.selected >= 0) {
            list.SelectItem(list.ItemAt(c.selected));
        }
        list.MoveSelection(c.key);
        EXPECT_EQ(Selected(), c.selectedAfter) << c.what;
        EXPECT_EQ(list.TopItem(), c.topAfter) << c.what;
        EXPECT_EQ(list.ScrollPos(), list.TopItem()) << c.what;
    }
}

TEST_F(Layout, KeysOnAnEmptyListDoNothing) {
    // An empty list has top row -1, and no key may select, scroll or repaint.
    Fill(0);
    for (ListKey key : {ListKey::Home, ListKey::End, ListKey::Up, ListKey::Down, ListKey::PageUp,
                        ListKey::PageDown}) {
        list.MoveSelection(key);
    }
    EXPECT_EQ(list.SelectedItem(), nullptr);
    EXPECT_EQ(list.TopItem(), -1);
    EXPECT_TRUE(view.invalidated.empty());
}

// The range ends at 40 - 10 = 30 while a page moves 11 rows. Requests stop at the ends: thumb
// track to 500 from 10 moves 20, relative +3 from 29 moves 1. ThumbPosition with pos 0, unlike
// ThumbTrack, leaves the view at 10.
TEST_F(Layout, VerticalScrollRequestsAreClampedToTheRange) {
    Fill(40, 200, 105); // P = 11, max 30
    const struct {
        const char* what;
        int from;
        ScrollCode code;
        int pos;
        int moved;
    } cases[] = {
        {"line down", 0, ScrollCode::LineForward, 0, 1},
        {"line up at the top", 0, ScrollCode::LineBack, 0, 0},
        {"page down", 0, ScrollCode::PageForward, 0, 11},
        {"page up near the top", 5, ScrollCode::PageBack, 0, -5},
        {"thumb track beyond the range", 10, ScrollCode::ThumbTrack, 500, 20},
        {"thumb track back", 10, ScrollCode::ThumbTrack, 4, -6},
        {"thumb position", 10, ScrollCode::ThumbPosition, 0, 0},
        {"end scroll", 10, ScrollCode::EndScroll, 0, 0},
        {"top", 10, ScrollCode::First, 0, -10},
        {"bottom", 10, ScrollCode::Last, 0, 20},
        {"relative", 10, ScrollCode::Relative, -3, -3},
        {"relative past the end", 29, ScrollCode::Relative, 3, 1},
    };
    for (const auto& c : cases) {
        list.ScrollToTop(c.from);
        EXPECT_EQ(list.ScrollRows(c.code, c.pos), c.moved) << c.what;
        EXPECT_EQ(list.ScrollPos(), c.from + c.moved) << c.what;
        EXPECT_EQ(list.TopItem(), list.ScrollPos()) << c.what;
    }
}

// Characters are 7 pixels wide and the margins 4 a side. The long text overflows 50 by 119 pixels,
// which at 6 pixels a step rounds up to 20 steps. ScrollColumns returns the text's shift, negative
// leftward, or 0 when it cannot move; a page is 8 steps, 48 pixels, and Last stops at offset 119,
// not 20 × 6 = 120.
TEST_F(Layout, HorizontalScrollShiftsTheTextInSixPixelSteps) {
    Fill(3, 50); // "item2" is 35 pixels + 8 margin: fits, nothing to scroll
    EXPECT_EQ(list.MaxHScrollPos(), 0);
    EXPECT_FALSE(list.ScrollColumns(ScrollCode::LineForward, 0));

    list.Add(u"a much longer item text"); // 161 + 8 = 169 pixels in 50
    list.Relayout();
    EXPECT_EQ(list.MaxHScrollPos(), 20); // (169 - 50 + 5) / 6
    EXPECT_EQ(view.horz, (ScrollRange{27, 8, 0}));
    EXPECT_EQ(list.ScrollColumns(ScrollCode::LineForward, 0), -6);
    EXPECT_EQ(list.HOffset(), 6);
    EXPECT_EQ(list.ScrollColumns(ScrollCode::PageForward, 0), -48);
    // The last step stops where the text's end meets the window's right edge.
    EXPECT_EQ(list.ScrollColumns(ScrollCode::Last, 0), -(119 - 54));
    EXPECT_EQ(list.HOffset(), 119);
    EXPECT_FALSE(list.ScrollColumns(ScrollCode::LineForward, 0));
    EXPECT_EQ(list.ScrollColumns(ScrollCode::First, 0), 119);
    EXPECT_FALSE(list.ScrollColumns(ScrollCode::LineBack, 0));
}

// With top 5, items 5..14 show: 4 lies above and 15 below, so neither has a rectangle; item 7, the
// third row, spans y 20..30 with 4 pixels inset each side.
TEST_F(Layout, RowRectanglesFollowTheViewAndTheTextOffset) {
    Fill(30);
    list.ScrollToTop(5);
    ListRect r;
    EXPECT_FALSE(list.GetItemRect(list.ItemAt(4), r));
    ASSERT_TRUE(list.GetItemRect(list.ItemAt(7), r));
    EXPECT_EQ(r, (ListRect{4, 20, 196, 30}));
    EXPECT_FALSE(list.GetItemRect(list.ItemAt(15), r));

    // Narrower than both margins: the text starts where it has to end.
    view.client.right = 6;
    // The rectangle follows the changed client width without a Relayout: the right edge comes to 6
    // - 4 = 2 and the left, otherwise 4, is pulled back to it.
    ASSERT_TRUE(list.GetItemRect(list.ItemAt(5), r));
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(r.right, 2);
}

// Row k covers y 10k + 1 through 10k + 10, and row 0 also y 0, so y 30 is item 2 and y 31, below
// the last row, is nothing; x must lie in 0..199.
TEST_F(Layout, PointsFindTheRowAboveOnABoundaryAndNothingBelowTheLast) {
    Fill(3);
    const struct {
        int x;
        int y;
        int index; // -1: none
    } cases[] = {
        {0, 0, 0},   {5, 10, 0},   {5, 11, 1},  {199, 29, 2}, {5, 30, 2},
        {5, 31, -1}, {200, 5, -1}, {-1, 5, -1}, {5, 100, -1}, {5, -1, -1},
    };
    for (const auto& c : cases) {
        const ListItem* item = list.ItemFromPoint(c.x, c.y);
        EXPECT_EQ(item ? item->index : -1, c.index) << c.x << "," << c.y;
    }
}

// The first selection repaints row 2, the move to 4 rows 2 and 4, and the move to 25, outside rows
// 0..9, only row 4; each rectangle spans the whole client width.
TEST_F(Layout, SelectionRepaintsOnlyTheTwoRowsInvolved) {
    Fill(30);
    list.SelectItem(list.ItemAt(2));
    list.SelectItem(list.ItemAt(4));
    list.SelectItem(list.ItemAt(25)); // not visible: only the old row is repainted
    EXPECT_EQ(view.invalidated,
              (std::vector<ListRect>{
                  {0, 20, 200, 30}, {0, 20, 200, 30}, {0, 40, 200, 50}, {0, 40, 200, 50}}));
}

// Item 50 centers at top 50 - 5 = 45; item 3 would need -2 and item 98 would need 93, so they stop
// at 0 and at 100 - 10 = 90.
TEST_F(Layout, CenteringBringsTheItemToTheMiddleAsFarAsTheRangeAllows) {
    Fill(100);
    const struct {
        int item;
        int top;
    } cases[] = {{50, 45}, {3, 0}, {98, 90}};
    for (const auto& c : cases) {
        list.CenterOn(list.ItemAt(c.item));
        EXPECT_EQ(list.TopItem(), c.top) << c.item;
        EXPECT_TRUE(list.IsFullyVisible(list.ItemAt(c.item)));
    }
}

TEST_F(Layout, GrowingTheWindowKeepsScrollPosInRange) {
    Fill(30, 200, 100);
    list.ScrollToTop(20);
    view.client.bottom = 200; // now 20 rows fit: the range ends at 10
    // The old position 20 lies past the new end 30 - 20 = 10, so Relayout pulls both it and the
    // top row back.
    list.Relayout();
    EXPECT_EQ(list.MaxScrollPos(), 10);
    EXPECT_EQ(list.ScrollPos(), 10);
    EXPECT_EQ(list.TopItem(), 10);
}

// On a screen of scale 2 the margins and the sideways step are twice as many pixels; the
// text's own widths come from the font as they are.
TEST_F(Layout, MarginsAndTheSidewaysStepGrowWithTheScreenScale) {
    // Set before any item or window exists; margins become 8 a side and a step 12 pixels, so 127
    // overflowing pixels round up to 11 steps and one step shifts the rectangle 12 pixels left.
    list.SetScreenScale(2);
    Fill(3, 50);
    EXPECT_EQ(list.MeasureWidth(), 35 + 16);
    list.Add(u"a much longer item text"); // 161 + 16 = 177 pixels in 50
    list.Relayout();
    EXPECT_EQ(list.MaxHScrollPos(), 11); // (177 - 50 + 11) / 12
    EXPECT_EQ(view.horz, (ScrollRange{13, 4, 0}));
    EXPECT_EQ(list.ScrollColumns(ScrollCode::LineForward, 0), -12);
    ListRect r;
    ASSERT_TRUE(list.GetItemRect(list.ItemAt(0), r));
    EXPECT_EQ(r.left, 8 - 12);
    EXPECT_EQ(r.right, 50 - 8 - 12);
}

TEST_F(Layout, MeasuredWidthIsTheWidestTextAndBothMargins) {
    Fill(0);
    // An empty list still measures both margins; with 7 pixels a character, removing "abcdef"
    // measures again from the remaining widest text.
    EXPECT_EQ(list.MeasureWidth(), 8);
    list.Add(u"abc");
    const ListItem* wide = list.Add(u"abcdef");
    EXPECT_EQ(list.MeasureWidth(), 6 * 7 + 8);
    list.RemoveItem(wide);
    EXPECT_EQ(list.MeasureWidth(), 3 * 7 + 8);
}

} // namespace

namespace {

// Typing to find, in a 10-pixel-row list 200 x 100.
struct Find : ::testing::Test {
    FakeListView view;
    TestList list{view};

    // The six texts mix case and digits and one goes beyond ASCII, for the filter steps below.
    void SetUp() override {
        list.SetRowHeight(Row);
        for (const char16_t* text :
             {u"buy milk", u"Item 2", u"Item 10", u"MILK shake", u"Shopping", u"\u00c9t\u00e9"}) {
            list.Add(text);
        }
        view.OpenWindow(200, 100);
        list.Relayout();
    }
    // Also checks that filtering renumbers: each shown item's index is its position among the
    // shown ones.
    std::vector<std::u16string> Shown() const {
        std::vector<std::u16string> texts;
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(list.ItemAt(i)->index, i);
            texts.push_back(TextOf(list.ItemAt(i)));
        }
        return texts;
    }
};

// Matching is by substring with case folded: "m" hits "Item" as well as "milk", and "1" only "Item
// 10". The empty text ends the filter and shows all six in their first order; TopItem is -1 when
// nothing matches.
TEST_F(Find, TypedTextNarrowsTheListCaseAsideAndWidensAgain) {
    using Texts = std::vector<std::u16string>;
    const struct {
        std::u16string typed;
        Texts shown;
    } steps[] = {
        {u"m", {u"buy milk", u"Item 2", u"Item 10", u"MILK shake"}},
        {u"mi", {u"buy milk", u"MILK shake"}},
        {u"MIL", {u"buy milk", u"MILK shake"}},
        {u"milk s", {u"MILK shake"}},
        {u"\u00e9T", {u"\u00c9t\u00e9"}}, // beyond ASCII too
        {u"1", {u"Item 10"}},
        {u"xyz", {}},
        {u"", {u"buy milk", u"Item 2", u"Item 10", u"MILK shake", u"Shopping", u"\u00c9t\u00e9"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::PrintToString(step.typed));
        list.SetFilter(step.typed);
        EXPECT_EQ(list.Filter(), step.typed);
        EXPECT_EQ(Shown(), step.shown);
        // The typed text takes the top row while there is any.
        EXPECT_EQ(list.HeaderHeight(), step.typed.empty() ? 0 : Row);
        EXPECT_EQ(list.FullRows(), step.typed.empty() ? 10 : 9);
        EXPECT_EQ(list.TopItem(), step.shown.empty() ? -1 : 0);
    }
}

TEST_F(Find, RowsStartBelowTheTypedTextAndTheSelectionFollowsTheMatches) {
    const ListItem* shopping = list.ItemAt(4);
    list.SelectItem(list.ItemAt(0)); // buy milk
    list.SetFilter(u"i");
    // Still shown, so still selected; its row is the first below the typed text.
    ASSERT_EQ(list.SelectedItem(), list.ItemAt(0));
    ListRect r;
    ASSERT_TRUE(list.GetItemRect(list.ItemAt(0), r));
    EXPECT_EQ(r.top, Row);
    EXPECT_EQ(list.ItemFromPoint(5, 5), nullptr) << "the typed text is no item";
    EXPECT_EQ(list.ItemFromPoint(5, Row), nullptr) << "the line under it belongs to it";
    EXPECT_EQ(list.ItemFromPoint(5, Row + 1), list.ItemAt(0));
    // A hidden item is no item of the list for now.
    list.SetFilter(u"it");
    EXPECT_EQ(TextOf(list.SelectedItem()), u"Item 2") << "the first match takes the selection";
    // A hidden item has index -1, and selecting it is ignored.
    EXPECT_EQ(shopping->index, -1);
    list.SelectItem(shopping);
    EXPECT_EQ(TextOf(list.SelectedItem()), u"Item 2");
    EXPECT_EQ(list.FindItemByData(0), list.ItemAt(0));
    // Nothing matches: nothing selected.
    list.SetFilter(u"zz");
    EXPECT_EQ(list.SelectedItem(), nullptr);
    list.SetFilter(u"");
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(list.SelectedItem(), nullptr);
}

// Add, RemoveItem and Clear each end the filter first: after Add all 7 show, and removing "Milk
// tea", the only match for "tea", leaves all 6 shown.
TEST_F(Find, AddingRemovingOrClearingShowsEveryItemFirst) {
    list.SetFilter(u"milk");
    list.Add(u"Milk tea");
    EXPECT_EQ(list.Filter(), u"");
    EXPECT_EQ(list.Count(), 7);
    list.SetFilter(u"tea");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.RemoveItem(list.ItemAt(0)));
    EXPECT_EQ(list.Count(), 6);
    list.SetFilter(u"s");
    list.Clear();
    EXPECT_EQ(list.Filter(), u"");
    EXPECT_EQ(list.Count(), 0);
}

// Marking another item unmarks the previous one; the mark outlasts hiding and ends with
// MarkItem(nullptr) or removal of the marked item.
TEST_F(Find, OneItemIsMarkedAndStaysMarkedThroughTheFilter) {
    const ListItem* item2 = list.ItemAt(1);
    const ListItem* shopping = list.ItemAt(4);
    list.MarkItem(item2);
    list.MarkItem(shopping);
    EXPECT_EQ(list.MarkedItem(), shopping);
    EXPECT_FALSE(item2->IsMarked());
    EXPECT_TRUE(shopping->IsMarked());
    list.SetFilter(u"item");
    EXPECT_EQ(list.MarkedItem(), shopping) << "hidden, still marked";
    list.SetFilter(u"");
    EXPECT_TRUE(shopping->IsMarked());
    list.MarkItem(nullptr);
    EXPECT_EQ(list.MarkedItem(), nullptr);
    EXPECT_FALSE(shopping->IsMarked());
    list.MarkItem(shopping);
    list.RemoveItem(shopping);
    EXPECT_EQ(list.MarkedItem(), nullptr);
}

} // namespace
