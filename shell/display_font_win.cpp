#include "shell/display_font.h"

HFONT CreateDisplayFont() {
    LOGFONTW lf{};
    lf.lfHeight = DisplayFontHeight;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    lstrcpynW(lf.lfFaceName, DisplayFontFace, LF_FACESIZE);
    return CreateFontIndirectW(&lf);
}

int MeasureTextWidth(HFONT font, const wchar_t* text, std::size_t length) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text, static_cast<int>(length), &size);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return size.cx;
}
