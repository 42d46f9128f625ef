#pragma once
// What the list model needs from the window that shows it. The model works without a
// window (HasWindow false) and then asks nothing of it but text widths and case.
#include "picklist/list_item.h"

struct ListRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const ListRect&, const ListRect&) = default;
};

enum class ScrollBar { Vertical, Horizontal };

class ListView {
public:
    virtual bool HasWindow() const = 0;
    // Client area, left and top 0; all zero without a window.
    virtual ListRect ClientRect() const = 0;
    // Width in pixels of `text` in the list font.
    virtual int TextWidth(const ListChar* text, int length) const = 0;
    virtual void LowerCase(ListChar* text, int length) const = 0;
    virtual void Invalidate(const ListRect& area) = 0;
    // A bar is shown when max + 1 exceeds page and hidden otherwise.
    virtual void SetScrollRange(ScrollBar bar, int max, int page, int pos) = 0;

protected:
    ~ListView() = default;
};
