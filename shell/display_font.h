#pragma once
// The calculator display's font, used both to measure number text and to draw it,
// so that what fits by measurement also fits on screen. Tahoma at a height of -12
// gives 7-pixel digits: fifteen of them fit the display's 107-pixel text limit.
#include <windows.h>

#include <cstddef>

constexpr wchar_t DisplayFontFace[] = L"Tahoma";
constexpr int DisplayFontHeight = -12;

HFONT CreateDisplayFont();

// Width in pixels of `text` drawn in `font`.
int MeasureTextWidth(HFONT font, const wchar_t* text, std::size_t length);
// The same in the font selected into `dc`.
int MeasureTextWidth(HDC dc, const wchar_t* text, std::size_t length);

// Draws `text` in `font` ending at `right`, with its top at `top`, clipped to `clip`. Each
// character advances by exactly what MeasureTextWidth counts for it: left to itself the
// platform may space some pairs (such as the dots of "...") wider than it measures them.
void DrawTextEndingAt(HDC hdc, HFONT font, int right, int top, const RECT& clip,
                      const wchar_t* text, std::size_t length);
