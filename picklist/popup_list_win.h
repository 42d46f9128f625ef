#pragma once
// The modal pick list: a popup window of class "MListWin" that shows one line per item,
// lets the user pick one with the stylus or the keys (typed letters narrow it to the items
// holding them) and returns the picked item's data.
// The window lives only inside ShowModal; items, font and colours stay between showings.
// Handlers that run during ShowModal must not clear or remove the list's items.
#include "picklist/list_model.h"
#include "picklist/list_placement.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <type_traits>

static_assert(std::is_same_v<ListChar, wchar_t>, "item texts go to the W functions as they are");

// The list's font: a scalable face, so that on a screen of a larger scale it is drawn at the
// screen's size (a bitmap face is not enlarged everywhere), without smoothing, like the
// rest of the window's pixels.
constexpr wchar_t ListFontFace[] = L"Tahoma";
constexpr int ListFontHeight = -11;

// The list font for a screen of `scale` screen pixels per pixel of the art.
HFONT CreateListFont(int scale);

class PopupList : private ListView, public ListModel {
public:
    PopupList();
    ~PopupList();
    PopupList(const PopupList&) = delete;
    PopupList& operator=(const PopupList&) = delete;

    void SetBackColor(COLORREF color);
    // For a screen of this whole-number scale: the font, the rows, the text's margins and
    // the sideways scroll step grow with it.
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

    // The list font at the screen's scale, and the rows and widths that follow from it.
    void MakeFont();
    void LearnCharWidths();
    bool CreateListWindow(const RECT& bounds, int x, int y);
    // Shows the items containing `text` in a window as tall as they need.
    void ApplyFilter(std::u16string text);
    // Returns false when the quit message ended the loop; `quitCode` then holds its code.
    bool RunLoop(WPARAM& quitCode);

    // Painting
    void OnPaint();
    void DrawItem(HDC target, const ListItem* item, HDC rowDc);
    void DrawHeader(HDC target, HDC rowDc);

    // Input
    static LRESULT CALLBACK WndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void OnSize();
    void OnKillFocus();
    void OnCancelMode();
    void OnKeyDown(WPARAM vk);
    void OnChar(WPARAM c);
    // Backspace and Escape while typing to find; false when the key is not for the filter.
    bool OnFilterKey(WPARAM vk);
    void OnTimer();
    void OnVScroll(int code, int pos);
    void OnHScroll(int code, int pos);
    void OnLButtonDown(POINT pt);
    void OnMouseMove(POINT pt);
    void OnLButtonUp(POINT pt);
    void StopAutoScroll();
    void EndList();

    HWND hwnd = nullptr;
    // Where the window was placed at the showing's start, for placing it again.
    PlacementRequest placement;
    HFONT font = nullptr;
    int textHeight = 0;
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
