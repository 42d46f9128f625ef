#include "ink/written_sums.h"

#include <algorithm>

#include "calc/display_format.h"
#include "calc/expression.h"

namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsOperator(char16_t c) {
    return std::u16string_view(u"+-*/x\u00D7\u00F7%").find(c) != std::u16string_view::npos;
}

} // namespace

std::optional<std::u16string> SumValue(std::u16string_view sum, char16_t decimalSeparator) {
    // The expression reader skips words around numbers, as pasted text needs; a written
    // line with a word in it is a note, not a sum.
    bool digitSeen = false;
    bool operatorAfterDigit = false;
    for (char16_t c : sum) {
        if (IsDigit(c))
            digitSeen = true;
        else if (IsOperator(c))
            operatorAfterDigit = operatorAfterDigit || digitSeen;
        else if (std::u16string_view(u"()., ").find(c) == std::u16string_view::npos)
            return std::nullopt;
    }
    // The reader takes a trailing operator as the keypad does (12+ is 12); written, it is
    // a sum not yet finished.
    const std::size_t last = sum.find_last_not_of(u' ');
    const bool finished = last != std::u16string_view::npos &&
                          (IsDigit(sum[last]) || sum[last] == u')' || sum[last] == u'%');
    double value = 0;
    if (!operatorAfterDigit || !finished || !EvaluateText(sum, decimalSeparator, value))
        return std::nullopt;
    return RoundedNumberText(value, decimalSeparator);
}

void SolveWrittenSums(InkRecognition& read, char16_t decimalSeparator) {
    std::u16string solved;
    std::size_t lineStart = 0;
    std::size_t shift = 0;
    auto word = read.words.begin();
    while (lineStart <= read.text.size()) {
        const std::size_t lineEnd = std::min(read.text.find(u'\n', lineStart), read.text.size());
        for (; word != read.words.end() && word->start < lineEnd + 1; ++word)
            word->start += shift;
        const std::u16string_view line =
            std::u16string_view(read.text).substr(lineStart, lineEnd - lineStart);
        solved += line;
        if (!line.empty() && line.back() == u'=') {
            if (const auto value = SumValue(line.substr(0, line.size() - 1), decimalSeparator)) {
                solved += *value;
                shift += value->size();
            }
        }
        if (lineEnd < read.text.size())
            solved += u'\n';
        lineStart = lineEnd + 1;
    }
    read.text = std::move(solved);
}
