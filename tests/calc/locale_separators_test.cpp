// Separators from the locale: the first character of each, and the defaults kept when the
// locale gives nothing usable.
#include "calc/locale_separators.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A locale that answers from a table; a missing item fails the read as the platform does.
LocaleTextReader FakeLocale(std::map<int, std::u16string> items) {
    return [items](int item, char16_t* buffer, int capacity) {
        const auto found = items.find(item);
        if (found == items.end() || static_cast<int>(found->second.size()) >= capacity)
            return 0;
        std::copy(found->second.begin(), found->second.end(), buffer);
        buffer[found->second.size()] = u'\0';
        return static_cast<int>(found->second.size()) + 1;
    };
}

TEST(ReadLocaleSeparators, TakesTheFirstCharacterOrKeepsTheDefault) {
    const struct {
        std::map<int, std::u16string> locale;
        char16_t decimal;
        char16_t thousands;
    } table[] = {
        {{{LocaleDecimalSeparator, u","}, {LocaleThousandsSeparator, u"\u00A0"}}, u',', u'\u00A0'},
        {{{LocaleDecimalSeparator, u"."}, {LocaleThousandsSeparator, u"'"}}, u'.', u'\''},
        {{{LocaleDecimalSeparator, u"::"}, {LocaleThousandsSeparator, u""}}, u':', u' '},
        {{{LocaleDecimalSeparator, u"abc"}}, u'.', u' '},
        {{}, u'.', u' '},
    };
    for (const auto& row : table) {
        CalcEngine engine;
        ReadLocaleSeparators(engine, FakeLocale(row.locale));
        EXPECT_EQ(engine.decimalSeparator, row.decimal);
        EXPECT_EQ(engine.thousandsSeparator, row.thousands);
    }
}

} // namespace
