// Copy and paste against the engine, through a clipboard held in memory.
#include "calc/clipboard_transfer.h"
#include "calc/display_format.h"
#include "calc_test_support.h"
#include "fake_clipboard.h"

#include <gtest/gtest.h>

namespace {

TEST(CopyDisplay, LeavesOutThousandsSeparatorsAndCopiesTheFullText) {
    const struct {
        const char* keys;
        const char16_t* copied;
    } table[] = {
        {"1 2 3 4 5 6 7 , 5 +-", u"-1234567,5"},
        {"1 0 0 0 0 0 0 0 x 1 0 0 0 0 0 0 0 =", u"100000000000000,109375"},
        {"1 / 0 =", u"Error"},
        {"1 ,", u"1,"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.keys);
        CalcEngine engine = CommaEngine();
        Replay(engine, row.keys);
        FakeClipboard clipboard;
        CopyDisplay(engine, clipboard);
        EXPECT_EQ(clipboard.content, row.copied);
    }

    CalcEngine engine = CommaEngine();
    ShowShortened(engine, 1e15, +1, ResultForm);
    ASSERT_EQ(Narrow(engine.displayText), "1 000 000 00...");
    EXPECT_EQ(CopyableDisplayText(engine), u"1000000000000001,125");

    engine.decimalSeparator = u'.';
    engine.thousandsSeparator = u',';
    TryShowNumber(engine, 1234567.25, -1, ResultForm, true);
    EXPECT_EQ(CopyableDisplayText(engine), u"-1234567.25");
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
        {"C", u"12345678901234,5", "", {"12 345 678 9..."}},
        {"C", u"2e16", "", {"216"}},
        {"C", u"99999999999999999", "+ 1 =", {"Error", "Error", "1", "Error"}},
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
