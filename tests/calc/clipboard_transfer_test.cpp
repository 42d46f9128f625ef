// Copy and paste against the engine, through a clipboard held in memory.
#include "calc/clipboard_transfer.h"
#include "calc/display_format.h"
#include "calc_test_support.h"
#include "fake_clipboard.h"

#include <gtest/gtest.h>

namespace {

TEST(CopyDisplay, CopiesWhatTheDisplayShowsWithoutGrouping) {
    const struct {
        const char* keys;
        const char* display;
        const char* copied;
    } table[] = {
        {"1 2 3 4 5 6 7 , 5 +-", "-1 234 567,5", "-1234567,5"},
        // Results to fifteen significant digits: the binary fraction's noise never shows.
        {"0 , 1 + 0 , 2 =", "0,3", "0,3"},
        {"2 0 0 + 1 0 %", "220", "220"},
        {"4 , 3 5 x 1 0 0 =", "435", "435"},
        {"1 , 1 x 1 , 1 =", "1,21", "1,21"},
        {"0 , 7 M+ C MR", "0,7", "0,7"},
        // More digits than the display shows: up to fifteen.
        {"1 0 0 / 3 =", "33,3333333333", "33,3333333333333"},
        {"2 / 3 =", "0,6666666667", "0,666666666666667"},
        {"1 9 9 9 9 9 9 9 9 9 9 9 / 2 =", "99 999 999 999", "99999999999,5"},
        {"1 2 3 4 5 6 7 8 x 1 2 3 4 5 6 7 8 =", "1,524157653e14", "152415765279684"},
        {"1 2 3 4 5 6 7 8 x 1 2 3 4 5 6 7 8 = x 1 0 0 0 =", "1,524157653e17",
         "152415765279684000"},
        {"1 / 3 0 0 0 0 0 0 0 =", "3,333333333e-8", "0,0000000333333333333333"},
        {"1 0 0 0 0 0 0 x 1 0 0 0 0 0 0 0 0 0 =", "1e15", "1000000000000000"},
        {"1 / 8 = / 1 0 0 0 0 0 0 0 0 0 0 0 =", "1,25e-12", "1,25e-12"},
        // A number being typed is copied as typed, trailing zeros and all.
        {"1 , 5 0", "1,50", "1,50"},
        {"0 , 0 3", "0,03", "0,03"},
        {"0 , 0 3 +", "0,03", "0,03"},
        {"1 ,", "1,", "1"},
        {"0 +-", "-0", "-0"},
        {"1 , 5 0 +-", "-1,5", "-1,5"},
        {"1 / 0 =", "Error", "Error"},
        {"C", "0", "0"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.keys);
        CalcEngine engine = CommaEngine();
        Replay(engine, row.keys);
        EXPECT_EQ(Narrow(engine.displayText), row.display);
        FakeClipboard clipboard;
        CopyDisplay(engine, clipboard);
        EXPECT_EQ(Narrow(clipboard.content.value_or(u"")), row.copied);
    }

    CalcEngine engine = CommaEngine();
    engine.decimalSeparator = u'.';
    engine.thousandsSeparator = u',';
    ShowNumber(engine, 1234567.25, -1);
    EXPECT_EQ(CopyableDisplayText(engine), u"-1234567.25");
    ShowNumber(engine, 9999999999999999.0, +1);
    ASSERT_EQ(Narrow(engine.displayText), "1e16");
    EXPECT_EQ(CopyableDisplayText(engine), u"10000000000000000");
}

TEST(CopyDisplay, PastingWhatWasCopiedGivesTheCopiedValue) {
    // Values from the whole range of doubles, in both separator settings.
    for (const char16_t decimalSeparator : {u',', u'.'}) {
        for (double magnitude = 3e-300; magnitude < 1e300; magnitude *= 1.9) {
            for (const int sign : {+1, -1}) {
                SCOPED_TRACE(magnitude * sign);
                CalcEngine engine = CommaEngine();
                engine.decimalSeparator = decimalSeparator;
                ShowNumber(engine, magnitude, sign);
                FakeClipboard clipboard;
                CopyDisplay(engine, clipboard);
                const std::u16string copied = clipboard.content.value_or(u"");
                PasteNumber(engine, clipboard);
                EXPECT_EQ(engine.sign1 * engine.operand1, CopiedValue(copied, decimalSeparator));
                EXPECT_EQ(CopyableDisplayText(engine), copied);
            }
        }
    }
}

struct PasteCase {
    const char* before;
    const char16_t* pasted;
    const char* after;
    std::vector<std::string> displays; // the paste, then each key of `after`
};

TEST(PasteNumber, PastedValueBecomesAFinishedOperand) {
    const PasteCase table[] = {
        // After = the paste fills the second operand of the pending addition.
        {"2 + 3 =", u"10", "+ 1 =", {"10", "15", "1", "16"}},
        {"2 + 3 =", u"10", "=", {"10", "15"}},
        {"2 +", u"10", "=", {"10", "12"}},
        {"C", u"10", "5", {"10", "5"}},
        {"C", u"10", "+ 1 =", {"10", "10", "1", "11"}},
        {"4 x", u"1 000\r\n2 000\r\n", "=", {"3 000", "12 000"}},
        {"7", u"-(2+3)", "+ 1 =", {"-5", "-5", "1", "-4"}},
        {"2 + 3 =", u"10", "BS 4", {"10", "10", "4"}},
        // Numbers too wide for the display show in exponent form.
        {"C", u"12345678901234,5", "", {"1,23456789e13"}},
        {"C", u"2e15", "", {"2e15"}},
        {"C", u"99999999999999999", "+ 1 =", {"1e17", "1e17", "1", "1e17"}},
        {"C", u"123456789012345678901234567890", "", {"1,23456789e29"}},
    };
    for (const PasteCase& row : table) {
        SCOPED_TRACE(row.before);
        SCOPED_TRACE(Narrow(row.pasted));
        CalcEngine engine = CommaEngine();
        Replay(engine, row.before);
        FakeClipboard clipboard;
        clipboard.content = row.pasted;
        PasteNumber(engine, clipboard);
        std::vector<std::string> displays{Narrow(engine.displayText)};
        for (const std::string& shown : Replay(engine, row.after))
            displays.push_back(shown);
        EXPECT_EQ(displays, row.displays);
    }
}

// Text as people copy it from spreadsheets, web pages and documents, written for the comma
// as decimal mark; the point engine reads the same text with comma and point swapped.
const struct {
    const char16_t* text;
    const char* display;
} RealWorldPastes[] = {
    // Spreadsheet rows and columns.
    {u"10\t20\t30\r\n", "60"},
    {u"10\t-5\t-3", "2"},
    {u"Amount\r\n1 250,00\r\n-250,50\r\n\r\n99,5\r\n\t\r\n", "1 099"},
    {u"10\r20\r30", "60"},
    {u"1\u20282\u20293\u00854\v5\f", "15"},
    {u"12,5\n-2,5\n", "10"},
    {u"Total\t1 234,5\tEUR", "1 234,5"},
    {u"Item 1: 500\r\nItem 2: 200\r\n", "Error"},
    {u"Amount\r\n", "Error"},
    // Web pages and documents: no-break spaces, currency, typeset minus signs, units.
    {u"\u20AC\u00A01\u00A0234,56", "1 234,56"},
    {u"$1.234,56", "1 234,56"},
    {u"-$1.234,56", "-1 234,56"},
    {u"CHF 1'234,50", "1 234,5"},
    {u"12\u202F345,6 \u20AC", "12 345,6"},
    {u"\u22125", "-5"},
    {u"Balance: \u221212,5", "-12,5"},
    {u"10 \u2013 4", "6"},
    {u"12 kg", "12"},
    {u"5 kg 3", "Error"},
    {u"(555) 123-4567", "Error"},
    {u"1.234,5 Stk.", "1 234,5"},
    {u"1,234.5", "Error"},
    // Exponents as scientific notation writes them, within one cell of one line.
    {u"1e5", "100 000"},
    {u"1,5E-3", "0,0015"},
    {u"6,02E+3", "6 020"},
    {u"1e400", "Error"},
    {u"1e\n5", "6"},
    {u"8E\t4", "12"},
    // Signs written after operations.
    {u"-4*-9", "36"},
    {u"1*2+-3", "-1"},
    // Per cent as the keypad takes it; a number alone with its sign reads as the number.
    {u"15%", "15"},
    {u"+12,5 %", "12,5"},
    {u"200+10%", "220"},
    {u"200-10%", "180"},
    {u"200*10%", "20"},
    {u"Growth\t15%", "15"},
    // Grouping marks join groups of three only; a run of marks keeps numbers apart.
    {u"1 234 567", "1 234 567"},
    {u"1  2", "Error"},
    {u"27' 69", "Error"},
    {u"6. 3", "Error"},
    {u"12 34", "Error"},
    {u"10 20 30", "Error"},
    // The other convention's decimal mark where it cannot group (English text in a comma
    // locale).
    {u"1.5", "1,5"},
    {u"$12.50", "12,5"},
    // Every tab parts cells; cells without a number are skipped.
    {u"10\t-\t20", "30"},
    {u"-----\t3354", "3 354"},
    {u"2\t*\t3", "5"},
    // An x before a sign is an unknown, not a product.
    {u"6x+48", "Error"},
    {u"12 x 30", "360"},
    // Words with digits in them are labels; a currency code is not a word; dates are refused.
    {u"Q1\t100\t200\t300", "600"},
    {u"A4\t10", "10"},
    {u"MP3 player\t25", "25"},
    {u"USD12,50", "12,5"},
    {u"2024-01-15", "Error"},
    {u"15/01/2024", "Error"},
    {u"15.01.2024", "Error"},
    {u"100-20-5", "75"},
    // Numbers too wide for the display.
    {u"123456789012345678901234567890", "1,23456789e29"},
};

TEST(PasteNumber, RealWorldTextGivesWhatItSaysOrError) {
    for (const char16_t decimalSeparator : {u',', u'.'}) {
        for (const auto& row : RealWorldPastes) {
            const bool swap = decimalSeparator == u'.';
            const std::u16string text = swap ? SwapMarks(row.text) : row.text;
            SCOPED_TRACE(Narrow(text));
            CalcEngine engine = CommaEngine();
            engine.decimalSeparator = decimalSeparator;
            PasteText(engine, text);
            EXPECT_EQ(Narrow(engine.displayText),
                      swap ? Narrow(SwapMarks(Widen(row.display))) : row.display);
        }
    }
}

TEST(PasteNumber, EqualsAfterAPercentAndAPasteAppliesThePendingOperation) {
    CalcEngine engine = CommaEngine();
    ASSERT_EQ(Replay(engine, "2 0 0 + 1 0 %").back(), "220");
    PasteText(engine, u"5");
    EXPECT_EQ(Replay(engine, "=").back(), "225");

    // A refused paste is no paste: the = stays ignored.
    engine = CommaEngine();
    Replay(engine, "2 0 0 + 1 0 %");
    const double result = engine.operand1;
    PasteText(engine, u"abc");
    EXPECT_EQ(Replay(engine, "=").back(), "Error");
    EXPECT_EQ(engine.operand1, result);
}

TEST(PasteNumber, SecondPasteAfterEqualsReplacesTheSecondOperand) {
    // 2 + 3 = shows 5; the pasted 10 replaces the 3, so = adds it to the result.
    CalcEngine engine = CommaEngine();
    Replay(engine, "2 + 3 =");
    PasteText(engine, u"10");
    EXPECT_EQ(engine.entryState, SecondComplete);
    EXPECT_EQ(engine.operand1, 5.0);
    EXPECT_EQ(engine.operand2, 10.0);
    EXPECT_EQ(engine.pendingOp, OpAdd);
    EXPECT_TRUE(engine.resultShown);
}

TEST(PasteNumber, RefusedTextShowsErrorAndKeepsTheState) {
    for (const std::u16string& text :
         {std::u16string(u"abc"), std::u16string(u"1/0"), std::u16string(u"(5"),
          std::u16string(1001, u'1'), std::u16string(2000, u'\n')}) {
        SCOPED_TRACE(Narrow(text.substr(0, 20)));
        CalcEngine engine = CommaEngine();
        Replay(engine, "2 + 3");
        FakeClipboard clipboard;
        clipboard.content = text;
        PasteNumber(engine, clipboard);
        EXPECT_EQ(Narrow(engine.displayText), "Error");
        EXPECT_EQ(engine.entryState, TypingSecond);
        EXPECT_EQ(engine.operand2, 3.0);
        EXPECT_EQ(Replay(engine, "=").back(), "5");
    }
}

TEST(PasteNumber, EmptyClipboardChangesNothing) {
    CalcEngine engine = CommaEngine();
    Replay(engine, "2 + 3");
    FakeClipboard clipboard;
    PasteNumber(engine, clipboard);
    EXPECT_EQ(Narrow(engine.displayText), "3");
    EXPECT_EQ(Replay(engine, "4 =").back(), "36");
}

TEST(PasteNumber, WholeTextUpToTheLimitIsEvaluated) {
    // A column longer than the 199 units of a display buffer keeps all its lines.
    std::u16string column;
    for (int i = 0; i < 300; ++i)
        column += u"1\r\n";
    ASSERT_EQ(column.size(), 900u);
    CalcEngine engine = CommaEngine();
    FakeClipboard clipboard;
    clipboard.content = column;
    PasteNumber(engine, clipboard);
    EXPECT_EQ(Narrow(engine.displayText), "300");
}

TEST(ClipboardBlockText, StopsAtTheNulOrTheEndOfTheBlock) {
    const char16_t withNul[] = u"12\0 99";
    EXPECT_EQ(ClipboardBlockText(withNul, sizeof withNul, 1001), u"12");

    // Exactly sized blocks, so that a sanitizer sees any read beyond them.
    auto block = std::make_unique<char16_t[]>(3);
    block[0] = u'4';
    block[1] = u'5';
    block[2] = u'6';
    EXPECT_EQ(ClipboardBlockText(block.get(), 3 * sizeof(char16_t), 1001), u"456");
    EXPECT_EQ(ClipboardBlockText(block.get(), 3 * sizeof(char16_t), 2), u"45");
    // An odd byte count leaves out the half unit at the end.
    EXPECT_EQ(ClipboardBlockText(block.get(), 5, 1001), u"45");
    EXPECT_EQ(ClipboardBlockText(block.get(), 1, 1001), u"");

    auto odd = std::make_unique<unsigned char[]>(7);
    const unsigned char bytes[] = {'7', 0, '8', 0, '9', 0, '1'};
    std::copy(std::begin(bytes), std::end(bytes), odd.get());
    EXPECT_EQ(ClipboardBlockText(odd.get() + 1, 6, 1001), u"\u3800\u3900\u3100");
}

} // namespace
