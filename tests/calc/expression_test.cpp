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
    {u"1 2", 12},
    {u"$12,50", 12.5},
    {u"50%", 50},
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
    {u"1,2,3", 1.23},
    {u"1.5", 15},
    {u"1e5", 15},
    {u",", 0},
    {u"5,", 5},
    {u"2(3)", 3},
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
};

// The same text for the point as decimal mark: the comma and the point change places.
std::u16string SwapMarks(std::u16string text) {
    for (char16_t& c : text)
        c = c == u',' ? u'.' : c == u'.' ? u',' : c;
    return text;
}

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
