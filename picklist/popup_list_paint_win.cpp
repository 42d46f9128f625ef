// Painting: each row is composed in a one-row bitmap and copied to the screen in one
// piece, and the background is never erased, so rows do not flicker.
#include "picklist/popup_list_win.h"

#include "picklist/popup_list_internal_win.h"

#include <algorithm>
#include <string>

void PopupList::OnPaint() {
    PAINTSTRUCT ps{};
    HDC paintDc = BeginPaint(hwnd, &ps);
    RECT client{};
    GetClientRect(hwnd, &client);

    HDC rowDc = CreateCompatibleDC(paintDc);
    // The bitmap is one row tall and as wide as the client area; DrawHeader and DrawItem each fill
    // it and copy it to its place.
    HBITMAP rowBitmap = CreateCompatibleBitmap(paintDc, client.right, RowHeight());
    HGDIOBJ previousBitmap = SelectObject(rowDc, rowBitmap);

    RECT clip{};
    GetClipBox(paintDc, &clip);
    const RECT header{0, 0, client.right, HeaderHeight()};
    RECT overlap{};
    // Only the header and rows that meet the clip box are composed and copied; the others lie
    // outside the area being painted.
    if (IntersectRect(&overlap, &header, &clip)) {
        DrawHeader(paintDc, rowDc);
    }
    int lastBottom = HeaderHeight();
    // Walks the visible items from the top one; lastBottom ends at the bottom of the last, or at
    // the header's height when none is visible.
    for (const ListItem* item = NextItem(nullptr, TopVisible); item != nullptr;
         item = NextItem(item, NextVisible)) {
        ListRect r;
        GetItemRect(item, r);
        lastBottom = r.bottom;
        const RECT row{0, r.top, client.right, r.bottom};
        if (IntersectRect(&overlap, &row, &clip)) {
            DrawItem(paintDc, item, rowDc);
        }
    }
    const RECT below{0, lastBottom, client.right, client.bottom};
    // Background erasing is suppressed, so the space under the rows is filled here.
    FillRect(paintDc, &below, normalBrush);

    // The row bitmap is taken out of the DC before the DC and the bitmap are deleted.
    SelectObject(rowDc, previousBitmap);
    DeleteDC(rowDc);
    DeleteObject(rowBitmap);
    EndPaint(hwnd, &ps);
}

void PopupList::DrawItem(HDC target, const ListItem* item, HDC rowDc) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const bool selected = item->IsSelected();
    const RECT rowArea{client.left, 0, client.right, RowHeight()};
    // Fills the whole row bitmap, so nothing of the row drawn before stays in it.
    FillRect(rowDc, &rowArea, selected ? selectedBrush : normalBrush);

    HGDIOBJ previousFont = SelectObject(rowDc, font);
    SetTextColor(rowDc, selected ? SelectedTextColor : NormalTextColor);
    // The text's background colour matches the row's fill, so the opaque text cells do not show as
    // blocks.
    SetBkColor(rowDc, selected ? SelectedBackColor : backColor);
    ListRect r;
    GetItemRect(item, r);
    // The text in the middle of its row, clear of the lines above and below.
    ExtTextOutW(rowDc, r.left, (RowHeight() - textHeight) / 2, 0, nullptr, item->Text(),
                static_cast<UINT>(item->Length()), nullptr);
    if (item->IsMarked()) {
        // A bar in the left margin, in the text's colour.
        const int k = ScreenScale();
        // With k 2, the bar covers x 0 to 4 and y 2 to RowHeight - 2.
        const RECT bar{0, k, MarkWidth * k, RowHeight() - k};
        HBRUSH brush = CreateSolidBrush(selected ? SelectedTextColor : NormalTextColor);
        FillRect(rowDc, &bar, brush);
        DeleteObject(brush);
    }
    BitBlt(target, 0, r.top, client.right, RowHeight(), rowDc, 0, 0, SRCCOPY);
    SelectObject(rowDc, previousFont);
}

void PopupList::DrawHeader(HDC target, HDC rowDc) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const int k = ScreenScale();
    const RECT area{0, 0, client.right, RowHeight()};
    HBRUSH back = CreateSolidBrush(HeaderBackColor);
    FillRect(rowDc, &area, back);
    DeleteObject(back);
    // The line takes the row's last k pixels.
    const RECT line{0, RowHeight() - k, client.right, RowHeight()};
    HBRUSH lineBrush = CreateSolidBrush(HeaderLineColor);
    FillRect(rowDc, &line, lineBrush);
    DeleteObject(lineBrush);

    const auto* text = reinterpret_cast<const wchar_t*>(Filter().c_str());
    const int length = static_cast<int>(Filter().size());
    // Text too long for the row shows its end, where the typing goes on.
    const int margin = TextMargin * k;
    // Margin 4, client 200: text 150 wide starts at min(4, 46) = 4; text 250 wide starts at min(4,
    // -54) = -54, so its end stops 4 short of the right edge.
    const int left = std::min(margin, static_cast<int>(client.right) - margin - TextWidth(text, length));
    HGDIOBJ previousFont = SelectObject(rowDc, font);
    SetTextColor(rowDc, NormalTextColor);
    SetBkColor(rowDc, HeaderBackColor);
    ExtTextOutW(rowDc, left, (RowHeight() - textHeight) / 2, 0, nullptr, text,
                static_cast<UINT>(length), nullptr);
    BitBlt(target, 0, 0, client.right, RowHeight(), rowDc, 0, 0, SRCCOPY);
    SelectObject(rowDc, previousFont);
}
