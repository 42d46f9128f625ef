/*
 * Creates the display font, and measures and draws text with it from per-character end positions.
 * Measuring uses the font at scale 1. Drawing turns those ends into per-character advances,
 * multiplies them by the scale and hands them to ExtTextOutW, so the scaled font covers exactly
 * the measured width times the scale.
 */
#include "shell/display_font.h"

#include <vector>

namespace {

// Where each character of `text` ends, from the left edge, in the font selected into `dc`.
std::vector<int> CharacterEnds(HDC dc, const wchar_t* text, std::size_t length) {
    std::vector<int> ends(length);
    // Empty text gives an empty vector, which callers read as width 0, and the text API is never
    // called with no characters.
    if (length == 0) {
        return ends;
    }
    int fitted = 0;
    SIZE size{};
    GetTextExtentExPointW(dc, text, static_cast<int>(length), 0, &fitted, ends.data(), &size);
    return ends;
}

} // namespace

HFONT CreateDisplayFont(int scale) {
    LOGFONTW lf{};
    // A negative height selects by character height; at scale 2 it is -24.
    lf.lfHeight = DisplayFontHeight * scale;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    lstrcpynW(lf.lfFaceName, DisplayFontFace, LF_FACESIZE);
    return CreateFontIndirectW(&lf);
}

int MeasureTextWidth(HDC dc, const wchar_t* text, std::size_t length) {
    const std::vector<int> ends = CharacterEnds(dc, text, length);
    return ends.empty() ? 0 : ends.back();
}

int MeasureTextWidth(HFONT font, const wchar_t* text, std::size_t length) {
    HDC dc = CreateCompatibleDC(nullptr);
    // A memory DC exists only to hold the font while measuring; the old object is selected back
    // before the DC is deleted.
    HGDIOBJ previous = SelectObject(dc, font);
    const int width = MeasureTextWidth(dc, text, length);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return width;
}

void DrawTextEndingAt(HDC hdc, HFONT measureFont, HFONT drawFont, int scale, int right, int top,
                      const RECT& clip, const wchar_t* text, std::size_t length) {
    HGDIOBJ previous = SelectObject(hdc, measureFont);
    std::vector<int> advances = CharacterEnds(hdc, text, length);
    const int width = advances.empty() ? 0 : advances.back();
    // Turns the ends into advances working from the back, so each subtraction still sees the
    // previous end. For example, ends 7, 14, 18 become advances 7, 7, 4.
    for (std::size_t i = advances.size(); i-- > 1;) {
        advances[i] -= advances[i - 1];
    }
    for (int& advance : advances) {
        advance *= scale;
    }
    SelectObject(hdc, drawFont);
    const RECT scaledClip{clip.left * scale, clip.top * scale, clip.right * scale,
                          clip.bottom * scale};
    const UINT previousAlign = SetTextAlign(hdc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    // The start x is the right edge less the measured width, both in art pixels, then scaled; for
    // example, right 107 and width 21 at scale 2 start at 172.
    ExtTextOutW(hdc, (right - width) * scale, top * scale, ETO_CLIPPED, &scaledClip, text,
                static_cast<UINT>(length), advances.data());
    SetTextAlign(hdc, previousAlign);
    SelectObject(hdc, previous);
}
