/*
 * Stands in for the window behind ListModel, so tests can drive layout and scrolling without a
 * screen. FakeListView reports a client rectangle only after OpenWindow and measures text at 7
 * pixels per character. It lowers only ASCII letters and records every invalidated rectangle and
 * the latest scroll settings for each bar. TestList exposes ListModel's protected operations and
 * wraps AddItem so items can be added from u16strings.
 */
#pragma once
// A list view without a screen: fixed client size, 7 pixels per character, and a record of
// what the model asked to repaint and how it set the scroll bars.
#include "picklist/list_model.h"

#include <string>
#include <vector>

// Holds the last values passed for one bar, and the defaulted == lets tests compare whole
// settings.
struct ScrollRange {
    int max = 0;
    int page = 0;
    int pos = 0;
    friend bool operator==(const ScrollRange&, const ScrollRange&) = default;
};

class FakeListView : public ListView {
public:
    bool window = false;
    ListRect client;
    // Appended in call order and never cleared here, so tests see every repaint request.
    std::vector<ListRect> invalidated;
    ScrollRange vert;
    ScrollRange horz;

    void OpenWindow(int width, int height) {
        window = true;
        client = {0, 0, width, height};
    }

    bool HasWindow() const override { return window; }
    // Before OpenWindow the client area is an empty rectangle.
    ListRect ClientRect() const override { return window ? client : ListRect{}; }
    // Width depends only on length, so 5 characters measure 35 pixels.
    int TextWidth(const ListChar*, int length) const override { return 7 * length; }
    void LowerCase(ListChar* text, int length) const override {
        for (int i = 0; i < length; ++i) {
            // Only A to Z change, and every other character, accented ones included, is left as it
            // is.
            if (text[i] >= u'A' && text[i] <= u'Z') {
                text[i] = static_cast<ListChar>(text[i] + (u'a' - u'A'));
            }
        }
    }
    void Invalidate(const ListRect& area) override { invalidated.push_back(area); }
    void SetScrollRange(ScrollBar bar, int max, int page, int pos) override {
        (bar == ScrollBar::Vertical ? vert : horz) = {max, page, pos};
    }
};

// Opens the model's window-side operations to the tests.
class TestList : public ListModel {
public:
    explicit TestList(FakeListView& view) : ListModel(view) {}
    using ListModel::CenterOn;
    using ListModel::FullRows;
    using ListModel::GetItemRect;
    using ListModel::IsFullyVisible;
    using ListModel::ItemFromPoint;
    using ListModel::MeasureWidth;
    using ListModel::MoveSelection;
    using ListModel::NextItem;
    using ListModel::PartRows;
    using ListModel::Relayout;
    using ListModel::ScrollColumns;
    using ListModel::ScrollRows;
    using ListModel::ScrollToTop;
    using ListModel::SelectItem;
    using ListModel::SetRowHeight;
    using ListModel::HeaderHeight;
    using ListModel::SetFilter;
    using ListModel::SetScreenScale;
    using ListModel::TakeSelection;
    using ListModel::UpdateHorzScroll;
    using ListModel::UpdateVertScroll;

    const ListItem* Add(const std::u16string& text, std::uint32_t data = 0,
                        InsertMode mode = InsertSorted, const ListItem* after = nullptr) {
        ItemSpec spec;
        spec.mode = mode;
        spec.after = after;
        // The pointer refers to the caller's string, so `text` must stay alive through the AddItem
        // call.
        spec.text = reinterpret_cast<const ListChar*>(text.c_str());
        spec.data = data;
        return AddItem(spec);
    }
};

inline std::u16string TextOf(const ListItem* item) {
    // Reinterprets the item's text as char16_t and copies it up to its terminator.
    return reinterpret_cast<const char16_t*>(item->Text());
}
