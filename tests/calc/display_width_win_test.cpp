// The display font measures number text as drawn: 7-pixel digits, 4-pixel space, 3-pixel
// comma, so thirteen grouped digits fill the 107-pixel display exactly.
#include "calc/display_format.h"
#include "calc/display_width_win.h"
#include "calc/locale_separators.h"
#include "calc_test_support.h"
#include "shell/display_font.h"

#include <gtest/gtest.h>

namespace {

// A real display font is made for each test and deleted in TearDown. The ASSERT in SetUp stops the
// test if the font cannot be created.
class DisplayFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = CreateDisplayFont();
        ASSERT_NE(font, nullptr);
    }
    void TearDown() override { DeleteObject(font); }
    HFONT font = nullptr;
};

TEST_F(DisplayFontTest, MeasuresDigitsSpaceAndComma) {
    const TextWidthFunction width = DisplayFontWidth(font);
    EXPECT_EQ(width(u"0123456789"), 70);
    // Five 7-pixel digits, one 4-pixel space and one 3-pixel comma: 35 + 4 + 3 = 42.
    EXPECT_EQ(width(u"1 234,5"), 5 * 7 + 4 + 3);
    EXPECT_EQ(width(u""), 0);
}

TEST_F(DisplayFontTest, EngineRefusesTheDigitBeyondTheLimit) {
    CalcEngine engine = CommaEngine();
    engine.textWidth = DisplayFontWidth(font);
    // Thirteen digits with four spaces measure 13 × 7 + 4 × 4 = 107, the whole display. The
    // fourteenth digit is refused.
    Replay(engine, "1 2 3 4 5 6 7 8 9 0 1 2 3");
    EXPECT_EQ(Narrow(engine.displayText), "1 234 567 890 123");
    Replay(engine, "4");
    EXPECT_EQ(Narrow(engine.displayText), "1 234 567 890 123");

    Replay(engine, "x 1 0 0 =");
    // 1234567890123 × 100 is too wide for the fixed form, so the display shows the exponent form.
    // The copy text still holds every digit.
    EXPECT_EQ(Narrow(engine.displayText), "1,23456789e14");
    EXPECT_EQ(Narrow(engine.copyText), "123456789012300");
    // Ten significant digits fit in exponent form.
    Replay(engine, "C 1 2 3 4 5 6 7 8 x 1 2 3 4 5 6 7 8 =");
    EXPECT_EQ(Narrow(engine.displayText), "1,524157653e14");
}

TEST(LocaleSeparators, UserLocaleGivesOneCharacterEach) {
    CalcEngine engine;
    // Only the live user locale is read here, so the test checks only that both marks are set and
    // differ.
    ReadLocaleSeparators(engine, ReadUserLocaleText);
    EXPECT_NE(engine.decimalSeparator, u'\0');
    EXPECT_NE(engine.thousandsSeparator, u'\0');
    EXPECT_NE(engine.decimalSeparator, engine.thousandsSeparator);
}

} // namespace
