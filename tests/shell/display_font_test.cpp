/*
 * Checks the display font: the face actually selected must be the requested one and not a
 * substitute, digits and separators must have fixed pixel widths, and fifteen digits must fit in
 * 107 pixels while sixteen do not.
 */
#include "shell/display_font.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

// Owns the font for a single test and deletes it when the test's scope ends.
struct FontGuard {
    HFONT font = CreateDisplayFont();
    ~FontGuard() { DeleteObject(font); }
};

int Width(HFONT font, const wchar_t* text) {
    return MeasureTextWidth(font, text, std::wcslen(text));
}

TEST(DisplayFont, IsTheRealTahomaNotAFallback) {
    FontGuard guard;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, guard.font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SelectObject(dc, previous);
    DeleteDC(dc);
    EXPECT_STREQ(face, DisplayFontFace);
}

// Fifteen digits at 7 pixels each give 105 pixels, which is within 107; sixteen give 112, which is
// over.
TEST(DisplayFont, DigitsAreSevenPixelsAndSeparatorsNarrower) {
    FontGuard guard;
    for (wchar_t digit = L'0'; digit <= L'9'; ++digit) {
        wchar_t text[2] = {digit, 0};
        EXPECT_EQ(Width(guard.font, text), 7) << "digit " << char(digit);
    }
    EXPECT_EQ(Width(guard.font, L" "), 4);
    EXPECT_EQ(Width(guard.font, L","), 3);
    EXPECT_EQ(Width(guard.font, L"."), 3);
}

TEST(DisplayFont, FifteenDigitsFitTheDisplayLimit) {
    FontGuard guard;
    EXPECT_LE(Width(guard.font, L"123456789012345"), 107);
    EXPECT_GT(Width(guard.font, L"1234567890123456"), 107);
}

} // namespace
