// Number text for the display: the decimals forms, grouping, rounding, trimming and
// shortening, with the 7-pixel font of the other calculator tests.
#include "calc/display_format.h"
#include "calc_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct FormatCase {
    double magnitude;
    int sign;
    int decimals;
    const char* text;
};

TEST(FormatNumber, CommaAndSpaceSeparators) {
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
    for (const FormatCase& row : table) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Narrow(FormatNumber(row.magnitude, row.sign, row.decimals, u',', u' ')),
                  row.text);
    }
}

TEST(FormatNumber, PointAndCommaSeparators) {
    EXPECT_EQ(Narrow(FormatNumber(1234.5, +1, -1, u'.', u',')), "1,234.5");
    EXPECT_EQ(Narrow(FormatNumber(1234567.25, -1, -1, u'.', u',')), "-1,234,567.2500000014");
    EXPECT_EQ(FormatNumber(1234.5, +1, -1, u'\u066B', u'\u066C'), u"1\u066C234\u066B5");
}

TEST(FormatNumber, StaysWithinTheDisplayBufferUpTo1e100) {
    for (double magnitude = 1.0; magnitude <= 1e100; magnitude *= 7.3) {
        EXPECT_LE(FormatNumber(magnitude, -1, -1, u',', u' ').size(), DisplayTextCapacity);
        EXPECT_LE(FormatNumber(magnitude, -1, 15, u',', u' ').size(), DisplayTextCapacity);
    }
}

struct ShowCase {
    double magnitude;
    int sign;
    const char* display;
    const char* fullText;
};

TEST(TryShowNumber, ResultsTooWideAreTrimmedOrShortened) {
    const ShowCase table[] = {
        {1.0 / 7.0, +1, "0,1428571429", ""},
        {1234567.891, +1, "1 234 567,891", ""},
        {99999999999.5, +1, "99 999 999 999", ""},
        {123456789012.75, -1, "-123 456 789...", "-123 456 789 012,7501373291"},
        {1e15, +1, "1 000 000 00...", "1 000 000 000 000 001,125"},
        {2e16, +1, "Error", ""},
        {1e101, -1, "Error", ""},
        {INFINITY, +1, "Error", ""},
        {NAN, +1, "Error", ""},
    };
    for (const ShowCase& row : table) {
        SCOPED_TRACE(row.display);
        CalcEngine engine = CommaEngine();
        engine.fullText = u"stale";
        if (!TryShowNumber(engine, row.magnitude, row.sign, ResultForm, true))
            ShowShortened(engine, row.magnitude, row.sign, ResultForm);
        EXPECT_EQ(Narrow(engine.displayText), row.display);
        EXPECT_EQ(Narrow(engine.fullText), row.fullText);
    }
}

TEST(TryShowNumber, TypingFormIsNeverTrimmed) {
    CalcEngine engine = CommaEngine();
    EXPECT_TRUE(TryShowNumber(engine, 12345.5, +1, 8, false));
    EXPECT_EQ(Narrow(engine.displayText), "12 345,5000000");
    EXPECT_FALSE(TryShowNumber(engine, 12345.5, +1, 10, false));
    EXPECT_EQ(Narrow(engine.displayText), "12 345,5000000");
    EXPECT_FALSE(TryShowNumber(engine, 1e101, +1, ResultForm, true));
}

TEST(TryShowNumber, FitsAtExactlyTheLimit) {
    CalcEngine engine = CommaEngine();
    engine.textWidth = [](std::u16string_view text) {
        return text == u"12 345" ? DisplayTextLimit : DisplayTextLimit + 1;
    };
    EXPECT_TRUE(TryShowNumber(engine, 12345, +1, ResultForm, true));
    EXPECT_FALSE(TryShowNumber(engine, 123456, +1, ResultForm, true));
    EXPECT_EQ(Narrow(engine.displayText), "12 345");
}

TEST(ShowShortened, WithAProportionalFontKeepsTheEllipsis) {
    CalcEngine engine = CommaEngine();
    // Digits 7 pixels, space 4, comma and full stop 3, as the display font draws them.
    engine.textWidth = [](std::u16string_view text) {
        int width = 0;
        for (char16_t c : text)
            width += c == u' ' ? 4 : (c == u',' || c == u'.') ? 3 : 7;
        return width;
    };
    ShowShortened(engine, 1e15, +1, ResultForm);
    EXPECT_EQ(Narrow(engine.displayText), "1 000 000 000 0...");
    EXPECT_EQ(Narrow(engine.fullText), "1 000 000 000 000 001,125");
}

TEST(ShortestNumberText, ReadsBackAsTheSameValue) {
    const struct {
        double value;
        const char* text;
    } table[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {-1234567.5, "-1234567,5"},
        {0.1 + 0.2, "0,30000000000000004"},
        {1e16, "10000000000000000"},
        {1e-10, "0,0000000001"},
        // The exponent form is kept for magnitudes the display cannot show digits of.
        {9.5e-11, "9,5e-11"},
        {-1.5e-300, "-1,5e-300"},
        {5e-324, "5e-324"},
        {1e21, "1e21"},
        {-2.5e22, "-2,5e22"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Narrow(ShortestNumberText(row.value, u',')), row.text);
    }
    EXPECT_EQ(ShortestNumberText(12.5, u'\u066B'), u"12\u066B5");
}

TEST(SetDisplayText, EmptiesFullTextAndCutsToTheBuffer) {
    CalcEngine engine = CommaEngine();
    int repaints = 0;
    engine.repaint = [&](DisplayArea area) { repaints += area == DisplayArea::Text; };
    engine.fullText = u"1 000";
    SetDisplayText(engine, std::u16string(300, u'7'));
    EXPECT_EQ(engine.displayText.size(), DisplayTextCapacity);
    EXPECT_TRUE(engine.fullText.empty());
    EXPECT_EQ(repaints, 1);

    engine.errorText = u"Fehler";
    ShowError(engine);
    EXPECT_EQ(engine.displayText, u"Fehler");
}

} // namespace
