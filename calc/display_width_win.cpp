#include "calc/display_width_win.h"

#include "shell/display_font.h"

TextWidthFunction DisplayFontWidth(HFONT font) {
    return [font](std::u16string_view text) {
        return MeasureTextWidth(font, reinterpret_cast<const wchar_t*>(text.data()), text.size());
    };
}
