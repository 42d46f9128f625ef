#pragma once
// Arithmetic expressions as pasted text: numbers, + - * /, unary minus and parentheses with
// the usual precedence; line breaks add the lines up, and characters that belong to no
// number or operation (letters, currency signs, spaces, grouping marks) are skipped.
#include <cstddef>
#include <string_view>

// Longer text is refused.
constexpr std::size_t MaxExpressionLength = 1000;
// One number may have at most this many digits and separators.
constexpr std::size_t MaxNumberLength = 198;

// The value of `text`, with `decimalSeparator` as the decimal mark. Returns false, leaving
// `value` alone, for text without a number, with an unmatched parenthesis or an operation
// lacking an operand, with a step whose result is not finite, or over the length limits.
bool EvaluateText(std::u16string_view text, char16_t decimalSeparator, double& value);

// The value of one run of digits and decimal separators: the first separator is the
// decimal mark, later ones are dropped; a run without digits is 0.
double ParseNumberToken(std::u16string_view run, char16_t decimalSeparator);
