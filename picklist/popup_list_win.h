#pragma once
// The modal pick list: a popup window of class "MListWin" that shows one line per item,
// lets the user pick one with the stylus or the keys and returns the picked item's data.
// The window lives only inside ShowModal; items, font and colours stay between showings.
// Handlers that run during ShowModal must not clear or remove the list's items.
#include "picklist/list_model.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <type_traits>

static_assert(std::is_same_v<ListChar, wchar_t>, "item texts go to the W functions as they are");

class PopupList : private ListView, public ListModel {
public:
    PopupList();
    ~PopupList();
    PopupList(const PopupList&) = delete;
    PopupList& operator=(const PopupList&) = delete;

    void SetBackColor(COLORREF color);
    // For a screen of this whole-number scale: the rows' padding, the text's margins and the
    // sideways scroll step grow with it; the font is the system's.
    void SetScreenScale(int scale);
    // Shows the list with its top-left corner at (x, y), kept inside `bounds` (the owner's
    // window rectangle when null), and runs until the list ends. Returns the picked item's
    // data, or 0 when the list was cancelled or nothing was selected. A quit message that
    // arrives meanwhile ends the list and is posted again for the caller's loop.
    std::uint32_t ShowModal(HWND owner, int x, int y, const RECT* bounds);

    // The list window while ShowModal runs, null otherwise.
    HWND Window() const { return hwnd; }

private:
    // ListView
    bool HasWindow() const override;
    ListRect ClientRect() const override;
    int TextWidth(const ListChar* text, int length) const override;
    void LowerCase(ListChar* text, int length) const override;
    void Invalidate(const ListRect& area) override;
    void SetScrollRange(ScrollBar bar, int max, int page, int pos) override;

    void UseFont(HFONT newFont);
    void LearnCharWidths();
    bool CreateListWindow(const RECT& bounds, int x, int y);
    // Returns false when the quit message ended the loop; `quitCode` then holds its code.
    bool RunLoop(WPARAM& quitCode);

    // Painting
    void OnPaint();
    void DrawItem(HDC target, const ListItem* item, HDC rowDc);

    // Input
    static LRESULT CALLBACK WndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void OnSize();
    void OnKillFocus();
    void OnCancelMode();
    void OnKeyDown(WPARAM vk);
    void OnTimer();
    void OnVScroll(int code, int pos);
    void OnHScroll(int code, int pos);
    void OnLButtonDown(POINT pt);
    void OnMouseMove(POINT pt);
    void OnLButtonUp(POINT pt);
    void StopAutoScroll();
    void EndList();

    HWND hwnd = nullptr;
    HFONT font = nullptr;
    HBRUSH normalBrush = nullptr;
    HBRUSH selectedBrush = nullptr;
    // Screen-compatible memory DC holding the list font, for measuring texts.
    HDC measureDc = nullptr;
    HGDIOBJ measureDcFont = nullptr;
    // Advance widths of the first 256 characters in the list font, for measuring texts made
    // of them without a call per text; used only when sums of them match the platform's
    // own measure for this font.
    std::array<int, 256> charWidths{};
    bool summedWidths = false;
    COLORREF backColor = 0xFFFFFF;

    bool buttonDown = false;
    bool tracking = false;
    const ListItem* picked = nullptr;
    bool cancelled = false;
    int autoDir = 0;  // 1 above the list, -1 below it, 0 off
    int autoStep = 0; // rows per tick, negative upwards
};
