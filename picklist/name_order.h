#pragma once
// The order in which people expect names: letters without regard to case, and numbers by
// their value, so that "buy milk" comes before "Shopping" and "Item 2" before "Item 10".
// Names equal by that rule (such as "Plan" and "plan", or "x2" and "x02") are told apart
// by their code units, capitals first, so the order is total and the same on every system.
#include <string_view>

// Negative when `a` comes before `b`, 0 when they are the same text, positive after.
int CompareNames(std::u16string_view a, std::u16string_view b);

// `c` in small letters where it is a capital of the Latin, Greek or Cyrillic alphabets;
// every other code unit as it is.
char16_t FoldCase(char16_t c);
