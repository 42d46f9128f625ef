// Copy and paste through the real Windows clipboard.
#include "calc/clipboard_win.h"
#include "calc_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        engine = CommaEngine();
    }
    void TearDown() override { DestroyWindow(window); }

    // Puts a block of `bytes` bytes holding `units` on the clipboard in `format`, as another
    // program might, NUL or not.
    void PutBlock(UINT format, const void* units, std::size_t bytes) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
        ASSERT_NE(block, nullptr);
        std::memcpy(GlobalLock(block), units, bytes);
        GlobalUnlock(block);
        ASSERT_TRUE(OpenClipboard(window));
        EmptyClipboard();
        ASSERT_NE(SetClipboardData(format, block), nullptr);
        CloseClipboard();
    }

    void PutText(std::u16string_view text) {
        std::u16string withNul(text);
        withNul += u'\0';
        PutBlock(CF_UNICODETEXT, withNul.data(), withNul.size() * sizeof(char16_t));
    }

    std::u16string ReadText() {
        std::u16string text;
        EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
        if (OpenClipboard(window)) {
            if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
                text = reinterpret_cast<const char16_t*>(GlobalLock(block));
                GlobalUnlock(block);
            }
            CloseClipboard();
        }
        return text;
    }

    HWND window = nullptr;
    CalcEngine engine;
};

TEST_F(ClipboardTest, CopiesTheValueWithoutThousandsSeparators) {
    Replay(engine, "1 2 3 4 5 6 7 , 5 +-");
    ASSERT_EQ(Narrow(engine.displayText), "-1 234 567,5");
    WindowsClipboard clipboard(window);
    CopyDisplay(engine, clipboard);
    EXPECT_EQ(ReadText(), u"-1234567,5");

    Replay(engine, "C 1 0 0 0 0 0 0 0 x 1 0 0 0 0 0 0 0 =");
    ASSERT_EQ(Narrow(engine.displayText), "1e14");
    CopyDisplay(engine, clipboard);
    EXPECT_EQ(ReadText(), u"100000000000000");

    // What the display shows, not the binary noise of the sum.
    Replay(engine, "C 0 , 1 + 0 , 2 =");
    CopyDisplay(engine, clipboard);
    EXPECT_EQ(ReadText(), u"0,3");
}

TEST_F(ClipboardTest, PastesSpreadsheetRowsAndColumns) {
    const struct {
        const char16_t* text;
        const char* display;
        const char* afterEquals; // the paste is the second operand of 2 +
    } table[] = {
        {u"12\r\n34\r\n", "46", "48"},
        {u"10\t20\t30\r\n", "60", "62"},
        {u"Amount\r\n100\r\n\u22127,5\r\n-25,5\r\n", "67", "69"},
        {u"Q1\t100\t-\t200\r\n", "300", "302"},
        {u"1e\r\n5\r\n", "6", "8"},
        {u"200+10%\r\n", "220", "222"},
    };
    WindowsClipboard clipboard(window);
    for (const auto& row : table) {
        SCOPED_TRACE(Narrow(row.text));
        PutText(row.text);
        engine = CommaEngine();
        Replay(engine, "2 +");
        PasteNumber(engine, clipboard);
        EXPECT_EQ(Narrow(engine.displayText), row.display);
        EXPECT_EQ(Replay(engine, "=").back(), row.afterEquals);
    }
}

TEST_F(ClipboardTest, ClipboardWithoutUnicodeTextChangesNothing) {
    const char bytes[] = "99";
    PutBlock(RegisterClipboardFormatW(L"FlipsumPrivateFormat"), bytes, sizeof bytes);
    ASSERT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    Replay(engine, "2 + 3");
    WindowsClipboard clipboard(window);
    PasteNumber(engine, clipboard);
    EXPECT_EQ(Narrow(engine.displayText), "3");
    EXPECT_EQ(engine.entryState, TypingSecond);
    EXPECT_EQ(Replay(engine, "=").back(), "5");
}

TEST_F(ClipboardTest, UntrustedBlocksGiveAValueOrError) {
    WindowsClipboard clipboard(window);

    // No NUL inside the block: the whole block is the text. Wine's clipboard may terminate
    // the block itself at its last unit, so either reading is sound; reading on is not.
    const char16_t noNul[] = {u'1', u'2'};
    PutBlock(CF_UNICODETEXT, noNul, sizeof noNul);
    PasteNumber(engine, clipboard);
    EXPECT_THAT(Narrow(engine.displayText), ::testing::AnyOf("12", "1"));

    // Lone surrogates are skipped like any other unknown character.
    const char16_t surrogates[] = {0xD800, u'7', 0xDC00, 0};
    PutBlock(CF_UNICODETEXT, surrogates, sizeof surrogates);
    PasteNumber(engine, clipboard);
    EXPECT_EQ(Narrow(engine.displayText), "7");

    // A huge block is read no further than needed to refuse it.
    const std::u16string huge(4 << 20, u'9');
    PutBlock(CF_UNICODETEXT, huge.data(), huge.size() * sizeof(char16_t));
    PasteNumber(engine, clipboard);
    EXPECT_EQ(Narrow(engine.displayText), "Error");
}

} // namespace
