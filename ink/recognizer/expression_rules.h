#pragma once
// What makes sense in a number or a sum, for reading a handwritten one as a person
// would: a stroke that could be a / or a 1 is a 1 at the start of 12+30, and a stroke
// that could be a ) or a 1 closes a bracket left open.
#include <string>
#include <string_view>
#include <vector>

#include "ink/recognizer/ranking.h"

namespace recognizer {

// Whether `c` can follow the characters `before` in a number or sum, and end it when
// `last`.
bool FitsExpression(char16_t c, std::u16string_view before, bool last);

// The best candidate that fits where it stands (the front one when none does); at the
// end of a sum with a bracket open, a ) that matches almost as well as the best.
const Scored& FitExpression(const Ranking& ranking, std::u16string_view before, bool last);

// For each ) in `text` without its (, turns the 1 before it that loses least by it into
// the ( (the candidates of character i are rankings[i]), within a small loss, or, with
// no such 1, turns the ) into a slash where one fits; and turns each ( left open back
// into a 1 where a 1 matches almost as well. Returns the loss taken.
float OpenBrackets(const std::vector<Ranking>& rankings, std::u16string& text);

} // namespace recognizer
