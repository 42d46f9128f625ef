#include "calc/display_width_win.h"

#include "shell/display_font.h"

#include <memory>

namespace {

// A memory device context with the font selected, kept for as long as the measure is: the
// engine measures several texts per key, and making a device context for each costs more
// than the measuring itself.
class Measurer {
public:
    explicit Measurer(HFONT font)
        : dc(CreateCompatibleDC(nullptr)), previous(SelectObject(dc, font)) {}
    ~Measurer() {
        SelectObject(dc, previous);
        DeleteDC(dc);
    }
    Measurer(const Measurer&) = delete;
    Measurer& operator=(const Measurer&) = delete;

    int Width(std::u16string_view text) const {
        return MeasureTextWidth(dc, reinterpret_cast<const wchar_t*>(text.data()), text.size());
    }

private:
    HDC dc;
    HGDIOBJ previous;
};

} // namespace

TextWidthFunction DisplayFontWidth(HFONT font) {
    const auto measurer = std::make_shared<const Measurer>(font);
    return [measurer](std::u16string_view text) { return measurer->Width(text); };
}
