#pragma once
// Arithmetic expressions as pasted text: numbers, + - * / (also the typeset × and ÷, and the x
// of a written sum such as 12 x 30), signs and parentheses with the usual precedence. Text
// copied from spreadsheets, web pages and documents is read as a person reads it: every line
// (and every tab-separated cell) holding a digit is added up, lines without a digit are labels
// and are skipped, currency signs, units and words around a number are skipped, and the usual
// grouping marks join the digit groups of one number. What cannot be read without guessing is
// refused rather than given a wrong value: two numbers with only words or symbols between
// them, a per-cent sign, two values side by side.
#include <cstddef>
#include <string_view>

// Longer text is refused.
constexpr std::size_t MaxExpressionLength = 1000;
// One number may have at most this many digits and decimal separators.
constexpr std::size_t MaxNumberLength = 198;

// The value of `text`, with `decimalSeparator` as the decimal mark. Returns false, leaving
// `value` alone, for text that holds no number, that cannot be read as one expression, with
// a step whose result is not finite, or over the length limits.
bool EvaluateText(std::u16string_view text, char16_t decimalSeparator, double& value);

// The value of one run of digits and decimal separators: the first separator is the
// decimal mark, later ones are dropped; a run without digits is 0.
double ParseNumberToken(std::u16string_view run, char16_t decimalSeparator);
