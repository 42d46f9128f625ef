#include "ink/recognizer/expression_rules.h"

#include <algorithm>
#include <vector>

namespace recognizer {
namespace {

// How much worse a ) may match than the best fit and still close a bracket.
constexpr float ClosingMargin = 0.03f;
// How much worse a ( may match than the 1 it replaces.
constexpr float OpeningMargin = 0.05f;
// How much worse a 1 may match than a ( that is never closed.
constexpr float UnclosedMargin = 0.1f;
// How much worse a slash may match than a ) that nothing opens: such a ) makes no sum.
constexpr float SlashMargin = 0.5f;

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool HasOpenBracket(std::u16string_view text) {
    return std::count(text.begin(), text.end(), u'(') > std::count(text.begin(), text.end(), u')');
}

const Scored* Find(const Ranking& ranking, char16_t c) {
    const auto found = std::find_if(ranking.begin(), ranking.end(),
                                    [c](const Scored& s) { return s.character == c; });
    return found == ranking.end() ? nullptr : &*found;
}

} // namespace

bool FitsExpression(char16_t c, std::u16string_view before, bool last) {
    const char16_t previous = before.empty() ? 0 : before.back();
    const bool afterValue = IsDigit(previous) || previous == u')' || previous == u'%';
    switch (c) {
    case u'+':
    case u'*':
    case u'/':
    case u'x': return afterValue && !last;
    // A sum written to be worked out ends in =.
    case u'=':
    case u'%':
    case u')': return afterValue;
    case u'(': return !last && !afterValue;
    case u'-': return !last;
    default: return true;
    }
}

const Scored& FitExpression(const Ranking& ranking, std::u16string_view before, bool last) {
    const auto fits = std::find_if(ranking.begin(), ranking.end(), [&](const Scored& s) {
        return FitsExpression(s.character, before, last);
    });
    if (fits == ranking.end())
        return ranking.front();
    if (last && fits->character != u')' && HasOpenBracket(before) &&
        FitsExpression(u')', before, last)) {
        if (const Scored* close = Find(ranking, u')');
            close && close->cost <= fits->cost + ClosingMargin)
            return *close;
    }
    return *fits;
}

float OpenBrackets(const std::vector<Ranking>& rankings, std::u16string& text) {
    float loss = 0;
    std::vector<std::size_t> open;
    for (std::size_t close = 0; close < text.size(); ++close) {
        if (text[close] == u'(')
            open.push_back(close);
        if (text[close] != u')')
            continue;
        if (!open.empty()) {
            open.pop_back();
            continue;
        }
        std::size_t best = close;
        float bestLoss = OpeningMargin;
        for (std::size_t i = 0; i < close; ++i) {
            if (text[i] != u'1' ||
                !FitsExpression(u'(', std::u16string_view(text).substr(0, i), false))
                continue;
            const Scored* one = Find(rankings[i], u'1');
            const Scored* bracket = Find(rankings[i], u'(');
            if (one && bracket && bracket->cost - one->cost < bestLoss) {
                bestLoss = bracket->cost - one->cost;
                best = i;
            }
        }
        if (best != close) {
            text[best] = u'(';
            loss += bestLoss;
            continue;
        }
        // No 1 before it could be its (: a lone ) is most likely a slash.
        const Scored* slash = Find(rankings[close], u'/');
        const Scored* bracket = Find(rankings[close], u')');
        if (slash && bracket && slash->cost - bracket->cost < SlashMargin &&
            FitsExpression(u'/', std::u16string_view(text).substr(0, close),
                           close + 1 == text.size())) {
            text[close] = u'/';
            loss += std::max(0.0f, slash->cost - bracket->cost);
        }
    }
    // A ( never closed was most likely a 1.
    for (std::size_t i : open) {
        const Scored* one = Find(rankings[i], u'1');
        const Scored* bracket = Find(rankings[i], u'(');
        if (one && bracket && one->cost - bracket->cost < UnclosedMargin) {
            text[i] = u'1';
            loss += std::max(0.0f, one->cost - bracket->cost);
        }
    }
    return loss;
}

} // namespace recognizer
