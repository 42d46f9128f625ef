#pragma once
// Constants shared by the pick list's window files.
#include <windows.h>

// Posted to the list window to end ShowModal's loop; the loop takes it, the window
// procedure never sees it.
constexpr UINT WM_LIST_END = WM_USER + 25;

constexpr UINT_PTR AutoScrollTimer = 1;
constexpr UINT AutoScrollPeriod = 200; // milliseconds

constexpr COLORREF SelectedBackColor = 0x820000;
constexpr COLORREF SelectedTextColor = 0xFFFFFF;
constexpr COLORREF NormalTextColor = 0x000000;
// The row of the typed text, and the line under it.
constexpr COLORREF HeaderBackColor = 0xFFFFFF;
constexpr COLORREF HeaderLineColor = 0x808080;
// Width of the bar that marks an item, in the art's pixels; the text's margin is wider.
constexpr int MarkWidth = 2;
