#include "calc/locale_separators.h"

namespace {

// Room for a separator of up to two characters and its NUL; longer ones fail the read.
constexpr int SeparatorBufferSize = 3;

void ReadSeparator(const LocaleTextReader& read, int item, char16_t& separator) {
    char16_t buffer[SeparatorBufferSize] = {};
    // An empty separator would end every display text at the first separator; keep the
    // default instead.
    if (read(item, buffer, SeparatorBufferSize) != 0 && buffer[0] != u'\0')
        separator = buffer[0];
}

} // namespace

void ReadLocaleSeparators(CalcEngine& engine, const LocaleTextReader& read) {
    ReadSeparator(read, LocaleDecimalSeparator, engine.decimalSeparator);
    ReadSeparator(read, LocaleThousandsSeparator, engine.thousandsSeparator);
}
