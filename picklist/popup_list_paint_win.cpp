// Painting: each row is composed in a one-row bitmap and copied to the screen in one
// piece, and the background is never erased, so rows do not flicker.
#include "picklist/popup_list_win.h"

#include "picklist/popup_list_internal_win.h"

#include <string>

void PopupList::OnPaint() {
    PAINTSTRUCT ps{};
    HDC paintDc = BeginPaint(hwnd, &ps);
    RECT client{};
    GetClientRect(hwnd, &client);

    HDC rowDc = CreateCompatibleDC(paintDc);
    HBITMAP rowBitmap = CreateCompatibleBitmap(paintDc, client.right, RowHeight());
    HGDIOBJ previousBitmap = SelectObject(rowDc, rowBitmap);

    RECT clip{};
    GetClipBox(paintDc, &clip);
    int lastBottom = 0;
    for (const ListItem* item = NextItem(nullptr, TopVisible); item != nullptr;
         item = NextItem(item, NextVisible)) {
        ListRect r;
        GetItemRect(item, r);
        lastBottom = r.bottom;
        const RECT row{0, r.top, client.right, r.bottom};
        RECT overlap{};
        if (IntersectRect(&overlap, &row, &clip)) {
            DrawItem(paintDc, item, rowDc);
        }
    }
    const RECT below{0, lastBottom, client.right, client.bottom};
    FillRect(paintDc, &below, normalBrush);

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
    FillRect(rowDc, &rowArea, selected ? selectedBrush : normalBrush);

    HGDIOBJ previousFont = SelectObject(rowDc, font);
    SetTextColor(rowDc, selected ? SelectedTextColor : NormalTextColor);
    SetBkColor(rowDc, selected ? SelectedBackColor : backColor);
    ListRect r;
    GetItemRect(item, r);
    ExtTextOutW(rowDc, r.left, 0, 0, nullptr, item->Text(), static_cast<UINT>(item->Length()),
                nullptr);
    BitBlt(target, 0, r.top, client.right, RowHeight(), rowDc, 0, 0, SRCCOPY);
    SelectObject(rowDc, previousFont);
}
