#pragma once
// The calculator display's font, used both to measure number text and to draw it,
// so that what fits by measurement also fits on screen. Tahoma at a height of -12
// gives 7-pixel digits: fifteen of them fit the display's 107-pixel text limit.
#include <windows.h>

#include <cstddef>

constexpr wchar_t DisplayFontFace[] = L"Tahoma";
constexpr int DisplayFontHeight = -12;

// At `scale` times the height, for a screen with `scale` screen pixels per pixel of the art.
HFONT CreateDisplayFont(int scale = 1);

// Width in pixels of `text` drawn in `font`.
int MeasureTextWidth(HFONT font, const wchar_t* text, std::size_t length);
// The same in the font selected into `dc`.
int MeasureTextWidth(HDC dc, const wchar_t* text, std::size_t length);

// Draws `text` ending at `right`, with its top at `top`, clipped to `clip`, all in the art's
// pixels, on a device `scale` screen pixels to each of them. Each character advances by
// `scale` times what MeasureTextWidth counts for it in `measureFont`, and is drawn in
// `drawFont`, that font at the scale: so the text takes the same room at every scale, and
// the platform never spaces a pair (such as the dots of "...") wider than it was measured.
void DrawTextEndingAt(HDC hdc, HFONT measureFont, HFONT drawFont, int scale, int right, int top,
                      const RECT& clip, const wchar_t* text, std::size_t length);
