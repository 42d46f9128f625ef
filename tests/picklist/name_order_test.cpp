// The order names are listed in: case aside, numbers by value, and a fixed order for names
// that read the same.
#include "picklist/name_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

int Sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(NameOrder, PairsComeInTheOrderPeopleExpect) {
    struct Case {
        std::u16string before;
        std::u16string after;
    } cases[] = {
        {u"buy milk", u"Shopping"},     // case aside
        {u"Item 2", u"Item 10"},        // numbers by value
        {u"Item 9b", u"Item 10a"},      // the number decides before what follows it
        {u"Item", u"Item 2"},           // a name that starts another comes first
        {u"Note 007", u"Note 8"},       // leading zeros count for nothing...
        {u"x02", u"x2"},                // ...until the names read the same
        {u"Plan", u"plan"},             // capitals first between names that read the same
        {u"v1.9", u"v1.10"},            // each run of digits is a number of its own
        {u"2024 taxes", u"April"},      // digits before letters
        {u"Work plan", u"Work\\Plan"},  // a space before the folder mark
        {u"Work\\Plan", u"Worker"},     // a folder's notes before longer names
        {u"\u00e9t\u00e9", u"\u00c9T\u00c9S"}, // Latin-1 capitals fold
        {u"\u0101b", u"\u0100C"},       // Latin Extended-A, even capitals
        {u"\u017ea", u"\u017DB"},       // and odd ones
        {u"\u03b1\u03b2", u"\u0391\u0393"}, // Greek
        {u"\u0430\u0431", u"\u0410\u0412"}, // Cyrillic
        {u"\u0451", u"\u0401a"},        // Cyrillic io, below the alphabet's block
        {u"99999999999999999999999", u"100000000000000000000000"}, // beyond any integer type
        {u"", u"a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.before) + " < " + testing::PrintToString(c.after));
        EXPECT_LT(CompareNames(c.before, c.after), 0);
        EXPECT_GT(CompareNames(c.after, c.before), 0);
    }
}

TEST(NameOrder, OnlyTheSameTextIsEqual) {
    for (const std::u16string text : {u"", u"Item 2", u"\U0001F600 x"}) {
        EXPECT_EQ(CompareNames(text, text), 0);
    }
    EXPECT_NE(CompareNames(u"Note1", u"Note01"), 0);
    EXPECT_NE(CompareNames(u"a", u"A"), 0);
}

// A sort needs a strict weak order: checked over every pair and triple of a set of names
// that differ by case, zeros, digits and length.
TEST(NameOrder, IsAConsistentOrder) {
    const std::vector<std::u16string> names = {u"",   u"a",    u"A",   u"a1", u"a01", u"A1",
                                               u"a2", u"a10",  u"a1b", u"b",  u"0",   u"00",
                                               u"1",  u"1a",   u"z9",  u"Z10", u"_",  u"\u00c0"};
    for (const auto& a : names) {
        for (const auto& b : names) {
            EXPECT_EQ(Sign(CompareNames(a, b)), -Sign(CompareNames(b, a)));
            for (const auto& c : names) {
                if (CompareNames(a, b) < 0 && CompareNames(b, c) < 0) {
                    EXPECT_LT(CompareNames(a, c), 0) << testing::PrintToString(a) << " "
                                                      << testing::PrintToString(b) << " "
                                                      << testing::PrintToString(c);
                }
            }
        }
    }
}

TEST(NameOrder, FoldsCapitalsOfTheCommonAlphabetsOnly) {
    struct Case {
        char16_t capital;
        char16_t small;
    } cases[] = {{u'A', u'a'},   {u'Z', u'z'},   {0x00C0, 0x00E0}, {0x00DE, 0x00FE},
                 {0x0100, 0x0101}, {0x0139, 0x013A}, {0x0178, 0x00FF}, {0x017D, 0x017E},
                 {0x0391, 0x03B1}, {0x03A9, 0x03C9}, {0x0400, 0x0450}, {0x042F, 0x044F}};
    for (const Case& c : cases) {
        EXPECT_EQ(FoldCase(c.capital), c.small) << std::hex << int(c.capital);
        EXPECT_EQ(FoldCase(c.small), c.small) << std::hex << int(c.small);
    }
    // Not letters, or letters that pair differently by language: unchanged.
    for (const char16_t c : {u'@', u'[', u'0', char16_t(0x00D7), char16_t(0x00DF),
                             char16_t(0x0130), char16_t(0x0131), char16_t(0x03A2),
                             char16_t(0xD83D)}) {
        EXPECT_EQ(FoldCase(c), c) << std::hex << int(c);
    }
}

} // namespace
