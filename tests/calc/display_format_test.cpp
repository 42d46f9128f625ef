// Number text for the display: the decimals forms, grouping, rounding, trimming, the
// exponent form and the text COPY gives, with the 7-pixel font of the other calculator tests.
#include "calc/clipboard_transfer.h"
#include "calc/display_format.h"
#include "calc_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// One row of the FormatNumber table. The sign is kept apart from the magnitude, so magnitude 0
// with sign -1 can ask for "-0". From the rows, decimals -1 gives the automatic form, 0 the
// integer form, and a positive count includes the decimal mark itself: 1 gives "1," and 3 gives
// "1,50" with two fraction digits.
struct FormatCase {
    double magnitude;
    int sign;
    int decimals;
    const char* text;
};

TEST(FormatNumber, CommaAndSpaceSeparators) {
    // In the automatic form the value is rounded to ten fraction digits and trailing zeros are
    // dropped. So 1/3 ends in 3, 2/3 rounds up to ...7, 5e-11 rounds up to 0,0000000001 and 1e-12
    // becomes "0". With decimals 0 the fraction is cut: 2.7 gives "2".
    const FormatCase table[] = {
        {0, +1, -1, "0"},
        {0, -1, 0, "-0"},
        {1234567, +1, 0, "1 234 567"},
        {1234567, -1, 0, "-1 234 567"},
        {1, +1, 1, "1,"},
        {1234, +1, 1, "1 234,"},
        {1.5, +1, 3, "1,50"},
        {1.05, +1, 3, "1,05"},
        {0.001, +1, 4, "0,001"},
        {1.23456789, +1, 15, "1,2345678900"},
        {12.5, -1, -1, "-12,5"},
        {100, +1, -1, "100"},
        {1.0 / 3.0, +1, -1, "0,3333333333"},
        {2.0 / 3.0, +1, -1, "0,6666666667"},
        {0.1 + 0.2, +1, -1, "0,3"},
        {4.35 * 100, +1, -1, "435"},
        {0.99999999999, +1, -1, "1"},
        {1e-12, +1, -1, "0"},
        {5e-11, +1, -1, "0,0000000001"},
        {2.7, +1, 0, "2"},
        {1234567.891, +1, -1, "1 234 567,8910000015"},
        // Rounding up carries into the integer part in the typing form too.
        {9.9999, +1, 3, "10,00"},
        {999.9999999999999, +1, -1, "1 000"},
        {123, +1, 2, "123,0"},
        // Exact digits of the nudged double, whatever the runtime's printf would write.
        {1e100, +1, -1,
         "10 000 000 000 000 011 815 042 264 451 973 605 985 132 249 505 058 721 244 222 361 "
         "870 584 966 283 044 839 494 239 181 217 107 804 160"},
    };
    // Each row is checked on its own, and one failing row does not stop the rest.
    for (const FormatCase& row : table) {
        // The expected text labels the failure message, so a failing row can be found in the
        // table.
        SCOPED_TRACE(row.text);
        // The UTF-16 result is narrowed so it can be compared with the char literal in the row.
        EXPECT_EQ(Narrow(FormatNumber(row.magnitude, row.sign, row.decimals, u',', u' ')),
                  row.text);
    }
}

TEST(FormatNumber, PointAndCommaSeparators) {
    // With the point as decimal mark and the comma as grouping mark, the groups and the fraction
    // swap characters but keep their places.
    EXPECT_EQ(Narrow(FormatNumber(1234.5, +1, -1, u'.', u',')), "1,234.5");
    EXPECT_EQ(Narrow(FormatNumber(1234567.25, -1, -1, u'.', u',')), "-1,234,567.2500000014");
    // Non-ASCII separators are compared as UTF-16 directly, without narrowing.
    EXPECT_EQ(FormatNumber(1234.5, +1, -1, u'\u066B', u'\u066C'), u"1\u066C234\u066B5");
}

// Multiplying by 7.3 steps the magnitude through about 116 values up to 1e100. The negative sign
// is used so the minus counts toward the length, for both the automatic form and the typing form
// with decimals 15.
TEST(FormatNumber, StaysWithinTheDisplayBufferUpTo1e100) {
    for (double magnitude = 1.0; magnitude <= 1e100; magnitude *= 7.3) {
        EXPECT_LE(FormatNumber(magnitude, -1, -1, u',', u' ').size(), DisplayTextCapacity);
        EXPECT_LE(FormatNumber(magnitude, -1, 15, u',', u' ').size(), DisplayTextCapacity);
    }
}

// A ShowNumber row: the text drawn on the display and the text COPY gives. The copied text has no
// grouping marks and, from the rows, up to fifteen significant digits.
struct ShowCase {
    double magnitude;
    int sign;
    const char* display;
    const char* copied;
};

// ShowNumber uses the fixed form when it fits the display and still shows at least six significant
// digits. Otherwise it uses the exponent form, with at most ten significant digits and trailing
// zeros dropped. For example, 1/300000 in fixed form would be 0,0000033333, only five digits, so
// it becomes 3,333333333e-6.
TEST(ShowNumber, FixedFormWhenItFitsAndShowsTheValueOtherwiseExponentForm) {
    const ShowCase table[] = {
        {1.0 / 7.0, +1, "0,1428571429", "0,142857142857143"},
        {1234567.891, +1, "1 234 567,891", "1234567,891"},
        // Fraction digits that do not fit are cut, not rounded.
        {99999999999.5, +1, "99 999 999 999", "99999999999,5"},
        {0, -1, "-0", "-0"},
        // Integer digits that do not fit: as many significant digits as fit, at most ten.
        {123456789012.75, -1, "-1,23456789e11", "-123456789012,75"},
        {12345678.0 * 12345678.0, +1, "1,524157653e14", "152415765279684"},
        {1e15, +1, "1e15", "1000000000000000"},
        {2e16, +1, "2e16", "20000000000000000"},
        {1e101, -1, "-1e101", "-1e101"},
        {1.7976931348623157e308, -1, "-1,79769313e308", "-1,79769313486232e308"},
        // Six significant digits shown in fixed form are enough; fewer are not.
        {1.0 / 30000, +1, "0,0000333333", "0,0000333333333333333"},
        {1.0 / 300000, +1, "3,333333333e-6", "0,00000333333333333333"},
        {1.0 / 30000000, +1, "3,333333333e-8", "0,0000000333333333333333"},
        {0.001, +1, "0,001", "0,001"},
        {0.00012, +1, "0,00012", "0,00012"},
        {5e-11, +1, "5e-11", "5e-11"},
        {1e-12, +1, "1e-12", "1e-12"},
        {5e-324, +1, "4,94065646e-324", "4,94065645841247e-324"},
        {INFINITY, +1, "Error", "Error"},
        {NAN, +1, "Error", "Error"},
    };
    for (const ShowCase& row : table) {
        SCOPED_TRACE(row.display);
        // Each row gets a fresh engine, so nothing left from an earlier row, such as the copy
        // text, can affect it.
        CalcEngine engine = CommaEngine();
        ShowNumber(engine, row.magnitude, row.sign);
        EXPECT_EQ(Narrow(engine.displayText), row.display);
        EXPECT_EQ(Narrow(CopyableDisplayText(engine)), row.copied);
    }
}

TEST(ShowNumber, ExponentFormFollowsTheSeparatorAndTheFont) {
    CalcEngine engine = CommaEngine();
    engine.decimalSeparator = u'.';
    engine.thousandsSeparator = u',';
    // 12345678² × 1000 is 152415765279684000, so ten significant digits give 1.524157653e17.
    ShowNumber(engine, 12345678.0 * 12345678.0 * 1000, +1);
    EXPECT_EQ(Narrow(engine.displayText), "1.524157653e17");
    // A wider font leaves room for fewer digits.
    engine.textWidth = FixedPitchWidth(10);
    ShowNumber(engine, 12345678.0 * 12345678.0 * 1000, -1);
    EXPECT_EQ(Narrow(engine.displayText), "-1.5242e17");
}

// In the typing form, trailing zeros are kept. Decimals 8 gives seven fraction zeros after 12
// 345,5.
TEST(TryShowNumber, TypingFormIsNeverTrimmed) {
    CalcEngine engine = CommaEngine();
    EXPECT_TRUE(TryShowNumber(engine, 12345.5, +1, 8, false));
    EXPECT_EQ(Narrow(engine.displayText), "12 345,5000000");
    EXPECT_EQ(Narrow(CopyableDisplayText(engine)), "12345,5000000");
    // Decimals 10 would not fit. The call returns false and leaves the previous display text
    // unchanged.
    EXPECT_FALSE(TryShowNumber(engine, 12345.5, +1, 10, false));
    EXPECT_EQ(Narrow(engine.displayText), "12 345,5000000");
    EXPECT_FALSE(TryShowNumber(engine, 1e101, +1, IntegerForm, false));
}

TEST(TryShowNumber, FitsAtExactlyTheLimit) {
    CalcEngine engine = CommaEngine();
    // The width function reports exactly DisplayTextLimit only for "12 345" and one pixel more for
    // anything else. This pins the test on the boundary: equal to the limit fits, one above does
    // not.
    engine.textWidth = [](std::u16string_view text) {
        return text == u"12 345" ? DisplayTextLimit : DisplayTextLimit + 1;
    };
    EXPECT_TRUE(TryShowNumber(engine, 12345, +1, IntegerForm, false));
    EXPECT_FALSE(TryShowNumber(engine, 123456, +1, IntegerForm, false));
    EXPECT_EQ(Narrow(engine.displayText), "12 345");
}

// Unlike the display, this text has no grouping and rounds to fifteen significant digits. That
// removes the binary noise, so 0.1+0.2 gives 0,3 and 1.1*1.1 gives 1,21. 123456789012345678 keeps
// fifteen digits and pads the rest with zeros.
TEST(RoundedNumberText, FifteenSignificantDigitsWithoutTheBinaryNoise) {
    const struct {
        double value;
        const char* text;
    } table[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {-1234567.5, "-1234567,5"},
        {0.1 + 0.2, "0,3"},
        {4.35 * 100, "435"},
        {1.1 * 1.1, "1,21"},
        {200 * 1.1, "220"},
        {100.0 / 3.0, "33,3333333333333"},
        {-2.0 / 3.0, "-0,666666666666667"},
        {1e16, "10000000000000000"},
        {999999999999999.9, "1000000000000000"},
        {123456789012345678.0, "123456789012346000"},
        {1e-10, "0,0000000001"},
        // The exponent form below 1e-10 and from 1e21, also where rounding reaches 1e21.
        {9.5e-11, "9,5e-11"},
        {-1.5e-300, "-1,5e-300"},
        {5e-324, "4,94065645841247e-324"},
        {1e21, "1e21"},
        {999999999999999999999.0, "1e21"},
        {-2.5e22, "-2,5e22"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Narrow(RoundedNumberText(row.value, u',')), row.text);
    }
    EXPECT_EQ(RoundedNumberText(12.5, u'\u066B'), u"12\u066B5");
}

// Setting raw text stands for "no number". The copy text is emptied, and the text is cut to
// DisplayTextCapacity units.
TEST(SetDisplayText, StandsForNoNumberAndCutsToTheBuffer) {
    CalcEngine engine = CommaEngine();
    int repaints = 0;
    // Only repaints of the text area are counted. The bool adds 0 or 1.
    engine.repaint = [&](DisplayArea area) { repaints += area == DisplayArea::Text; };
    SetDisplayText(engine, std::u16string(300, u'7'));
    EXPECT_EQ(engine.displayText.size(), DisplayTextCapacity);
    EXPECT_TRUE(engine.copyText.empty());
    EXPECT_EQ(repaints, 1);

    engine.errorText = u"Fehler";
    // ShowError draws whatever errorText holds, so the error wording can be set per engine.
    ShowError(engine);
    EXPECT_EQ(engine.displayText, u"Fehler");
}

} // namespace
