#include "picklist/name_order.h"

namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The run of digits starting at `at`, and where it ends.
std::u16string_view DigitRun(std::u16string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    return text.substr(at, end - at);
}

// Two runs of digits by the numbers they write, however long: leading zeros aside, the
// longer number is the larger, and numbers of one length compare digit by digit.
int CompareNumbers(std::u16string_view a, std::u16string_view b) {
    const auto significant = [](std::u16string_view digits) {
        const std::size_t first = digits.find_first_not_of(u'0');
        return first == std::u16string_view::npos ? std::u16string_view{} : digits.substr(first);
    };
    a = significant(a);
    b = significant(b);
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return a.compare(b);
}

// Case and numbers aside: the rule people read names by.
int CompareLoosely(std::u16string_view a, std::u16string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        // Most of two names in a list is alike: same letters need no folding.
        if (a[i] == b[j] && !IsDigit(a[i])) {
            ++i;
            ++j;
            continue;
        }
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const std::u16string_view x = DigitRun(a, i);
            const std::u16string_view y = DigitRun(b, j);
            if (const int order = CompareNumbers(x, y)) {
                return order;
            }
            i += x.size();
            j += y.size();
            continue;
        }
        const char16_t x = FoldCase(a[i]);
        const char16_t y = FoldCase(b[j]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
        ++i;
        ++j;
    }
    // What is left decides: a name that is the start of another comes first.
    const bool aLeft = i < a.size();
    const bool bLeft = j < b.size();
    return aLeft == bLeft ? 0 : (aLeft ? 1 : -1);
}

} // namespace

char16_t FoldCase(char16_t c) {
    if (c < 0x80) {
        return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
    }
    // Ranges whose capitals lie a fixed distance below their small letters.
    struct Shift {
        char16_t first;
        char16_t last;
        char16_t distance;
    };
    static constexpr Shift shifts[] = {
        {0x00C0, 0x00D6, 0x20}, // Latin-1 letters before the multiplication sign
        {0x00D8, 0x00DE, 0x20},
        {0x0391, 0x03A1, 0x20}, // Greek
        {0x03A3, 0x03AB, 0x20},
        {0x0400, 0x040F, 0x50}, // Cyrillic
        {0x0410, 0x042F, 0x20},
    };
    for (const Shift& s : shifts) {
        if (c >= s.first && c <= s.last) {
            return static_cast<char16_t>(c + s.distance);
        }
    }
    // Latin Extended-A puts each small letter right after its capital: capitals at even
    // codes, but at odd ones from L with acute and from Z with acute on. The dotted capital
    // I and the dotless small i pair differently by language and keep their codes.
    if ((c >= 0x0100 && c <= 0x012F) || (c >= 0x0132 && c <= 0x0137) ||
        (c >= 0x014A && c <= 0x0177)) {
        return (c % 2 == 0) ? static_cast<char16_t>(c + 1) : c;
    }
    if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E)) {
        return (c % 2 == 1) ? static_cast<char16_t>(c + 1) : c;
    }
    if (c == 0x0178) { // Y with diaeresis, whose small letter is in Latin-1
        return 0x00FF;
    }
    return c;
}

int CompareNames(std::u16string_view a, std::u16string_view b) {
    if (const int order = CompareLoosely(a, b)) {
        return order;
    }
    return a.compare(b);
}
