// Pasted text evaluated as an expression, with the comma and with the point as decimal mark.
#include "calc/expression.h"
#include "calc_test_support.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct ExpressionCase {
    std::u16string text; // written for the comma as decimal separator
    std::optional<double> value;
};

const ExpressionCase CommaTable[] = {
    {u"12\n34\n", 46},
    {u"12\r\n34\r\n", 46},
    {u"1 234,5", 1234.5},
    {u"1 2", std::nullopt},
    {u"$12,50", 12.5},
    {u"2+3*4", 14},
    {u"2*3+4", 10},
    {u"(1+2)*3", 9},
    {u"7-2-1", 4},
    {u"8/2/2", 2},
    {u"10/4", 2.5},
    {u"-5", -5},
    {u"2*-3", -6},
    {u"3--2", 5},
    {u"--5", 5},
    {u"-2*3", -6},
    {u"-(2+3)*2", -10},
    // Two decimal marks make two numbers, not one.
    {u"1,2,3", std::nullopt},
    {u"5,", 5},
    {u"* 7 +", 7},
    {u"\t8\t", 8},
    {u"1/3", 1.0 / 3.0},
    {u"0,1+0,2", 0.1 + 0.2},
    {u"1/0", std::nullopt},
    {u"0/0", std::nullopt},
    {u"(5", std::nullopt},
    {u"5)", std::nullopt},
    {u"2+3)*4", std::nullopt},
    {u"2**3", std::nullopt},
    {u"abc", std::nullopt},
    {u"+-", std::nullopt},
    {u"", std::nullopt},
    {u" \r\n", std::nullopt},
    {u"-", std::nullopt},
    {u"()", std::nullopt},
    // Every kind of line break ends a line; lines without a digit are left out.
    {u"1\r2\v3\f4\u00855\u20286\u20297", 28},
    {u"Amount\r\n10\r\n\r\n-5\r\n-3\r\n\t\r\n", 2},
    {u",", std::nullopt},
    // Every tab parts cells like a line break; each line and cell is read on its own.
    {u"10\t20\t30", 60},
    {u"10\t\t-5", 5},
    {u"A\t10\tB\t20", 30},
    {u"10 kg\t20 kg", 30},
    {u"2\t*\t3", 5},
    {u"(1\t+\t2)\t*\t3", std::nullopt},
    {u"8 -\t3", 11},
    {u"(1+\n2)", std::nullopt},
    {u"1e\n5", 6},
    {u"1e\t-5", -4},
    // Signs: after an operation, after "(" and at the start of a line.
    {u"-4*-9", 36},
    {u"1*2+-3", -1},
    {u"2*+3", 6},
    {u"(-2)*(+3)", -6},
    {u"-3---2", -5},
    {u"\u22125+\u22122", -7},
    {u"10 \u2013 4", 6},
    {u"5*/2", std::nullopt},
    // Typeset signs, and the x of a handwritten or typed sum.
    {u"6 \u00D7 7", 42},
    {u"3\u00F74", 0.75},
    {u"5\u00D7", 5},
    {u"12x30=", 360},
    // A worked sum is worth its result; with another = in it, it is no sum.
    {u"12x30=360", 360},
    {u"12+30 = 41", 41},
    {u"(4+2,5)/5=1,3", 1.3},
    {u"1+1=2\t3", 5},
    {u"a=5, b=6", std::nullopt},
    {u"1+1=2=2", std::nullopt},
    {u"2 X 3", 6},
    {u"(1+2)x3", 9},
    {u"2x(3+4)", 14},
    {u"2 x -3", std::nullopt},
    {u"6x+48", std::nullopt},
    {u"6X\u2212" u"48", std::nullopt},
    {u"2x,5", 1},
    {u"2+3x4", 14},
    {u"5x", 5},
    {u"x5", std::nullopt},
    {u"5 x", 5},
    {u"2x3x4", 24},
    {u"Box 2 x 3", 6},
    {u"5 xx 3", std::nullopt},
    {u"5 fox 3", std::nullopt},
    // Exponents directly after a number.
    {u"1e5", 100000},
    {u"1,5E-3", 1.5e-3},
    {u"2,5e+3", 2500},
    {u"-2E\u22122", -0.02},
    {u"3e2e2", std::nullopt},
    {u"5e", 5},
    {u"5 e3", 5},
    {u"4K60", std::nullopt},
    {u"1e308*10", std::nullopt},
    {u"1e309", std::nullopt},
    {u"1e99999999999", std::nullopt},
    {u"1e-400", 0},
    {u"0e99999", 0},
    // Two numbers kept apart by anything but an operation are never joined.
    {u"Item 1: 500", std::nullopt},
    {u"5 kg 3", std::nullopt},
    {u"12 kg", 12},
    {u"2(3)", std::nullopt},
    {u"(2)3", std::nullopt},
    {u"(2)(3)", std::nullopt},
    {u"12 kg. 3", std::nullopt},
    {u"It weighs 12 kg.", 12},
    // Grouping marks join groups of three in the integer part only.
    {u"1.234.567,5", 1234567.5},
    {u"1\u00A0234\u202F567", 1234567},
    {u"1'234\u2019567", 1234567},
    {u"1,234.5", std::nullopt},
    {u"0,123 456", std::nullopt},
    {u"1  234", std::nullopt},
    {u"1 ,5", std::nullopt},
    {u"1, 5", std::nullopt},
    {u"1234 567", std::nullopt},
    {u"1 2345", std::nullopt},
    {u"012 345", std::nullopt},
    {u"1 234 56", std::nullopt},
    // The other decimal mark where it cannot group, and the number has no decimal mark.
    {u"1.5", 1.5},
    {u"0.125", 0.125},
    {u"1.2345", 1.2345},
    {u"1.234", 1234},
    {u"1 234.5", 1234.5},
    {u"1.234.5", std::nullopt},
    {u".5", 0.5},
    {u"No.5", 5},
    // Per cent as the keypad takes it.
    {u"50%", 50},
    {u"-50 %", -50},
    {u"200+10%", 220},
    {u"200-10%", 180},
    {u"200*10%", 20},
    {u"200/10%", 2000},
    {u"200+-10%", 180},
    {u"2*50+10%", 110},
    {u"200+(10%)", 200.1},
    {u"10%%", std::nullopt},
    {u"%5", std::nullopt},
    {u"5\u2030", std::nullopt},
    // Words with digits, currency codes, dates.
    {u"Q1 100", 100},
    {u"MP3", std::nullopt},
    {u"USD12,50", 12.5},
    {u"ABCD12", std::nullopt},
    {u"2024-01-15", std::nullopt},
    {u"15/01/2024", std::nullopt},
    {u"15.01.24", std::nullopt},
    {u"10-5-20", -15},
    {u"10/2/5", 1},
};

void ExpectTable(char16_t decimalSeparator) {
    for (const ExpressionCase& row : CommaTable) {
        const std::u16string text = decimalSeparator == u',' ? row.text : SwapMarks(row.text);
        SCOPED_TRACE(Narrow(text));
        double value = -999.0;
        EXPECT_EQ(EvaluateText(text, decimalSeparator, value), row.value.has_value());
        EXPECT_EQ(value, row.value.value_or(-999.0));
    }
}

TEST(EvaluateText, CommaAsDecimalSeparator) {
    ExpectTable(u',');
}

TEST(EvaluateText, PointAsDecimalSeparator) {
    ExpectTable(u'.');
    double value = 0;
    ASSERT_TRUE(EvaluateText(u"1,234.5", u'.', value));
    EXPECT_EQ(value, 1234.5);
    ASSERT_TRUE(EvaluateText(u"1.5", u'.', value));
    EXPECT_EQ(value, 1.5);
}

TEST(EvaluateText, LengthLimits) {
    double value = 0;
    // A column of 200 lines summed: far beyond the 199 units a display buffer holds.
    std::u16string column;
    for (int i = 1; i <= 200; ++i)
        column += u"4\n";
    ASSERT_EQ(column.size(), 400u);
    ASSERT_TRUE(EvaluateText(column, u',', value));
    EXPECT_EQ(value, 800);

    EXPECT_TRUE(EvaluateText(std::u16string(1000, u'1').replace(0, 990, 990, u' '), u',', value));
    EXPECT_EQ(value, 1111111111);
    EXPECT_FALSE(EvaluateText(std::u16string(1001, u' ').replace(0, 1, u"1"), u',', value));

    // One number: 198 digits and separators pass, 199 do not.
    EXPECT_TRUE(EvaluateText(std::u16string(198, u'9'), u',', value));
    EXPECT_EQ(value, 1e198);
    EXPECT_FALSE(EvaluateText(std::u16string(199, u'9'), u',', value));
    EXPECT_TRUE(EvaluateText(u"0," + std::u16string(196, u'0'), u',', value));
    EXPECT_EQ(value, 0.0);
}

TEST(EvaluateText, OddUnitsAreSkipped) {
    double value = 0;
    const std::u16string text = {0xD800, u'1', 0xDFFF, u'+', 0xFFFF, u'2', 0xDBFF};
    ASSERT_TRUE(EvaluateText(text, u',', value));
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(EvaluateText(std::u16string(5, u'\0'), u',', value));
}

TEST(ParseNumberToken, FirstSeparatorIsTheDecimalMark) {
    const struct {
        std::u16string run;
        double value;
    } table[] = {
        {u"", 0},       {u",", 0},
        {u"12", 12},    {u"12,5", 12.5},
        {u",25", 0.25}, {u"1,2,3", 1.23},
        {u"7,", 7},     {u"-3,5", -3.5},
        {u"0,1", 0.1},  {u"123456789012345678901234567890", 123456789012345678901234567890.0},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(Narrow(row.run));
        EXPECT_EQ(ParseNumberToken(row.run, u','), row.value);
    }
}

} // namespace
