#pragma once
// Written sums: a recognized line that ends with '=' gets its value written after the '='.
#include <optional>
#include <string>
#include <string_view>

#include "ink/recognizer/recognizer.h"

// The value of `sum` (what stands before the '='), read by the calculator's expression
// reader, as the calculator copies a result: at most 15 significant digits, the decimal
// separator given, no grouping. Nothing when the text is no sum: anything but numbers,
// operators, brackets and spaces, no operator between numbers, an operator at its end, or
// no value.
std::optional<std::u16string> SumValue(std::u16string_view sum, char16_t decimalSeparator);

// Appends the value to each line of `read` that ends with '=' and whose sum has one; the
// words of later lines move along.
void SolveWrittenSums(InkRecognition& read, char16_t decimalSeparator);
