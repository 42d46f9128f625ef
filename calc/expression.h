#pragma once
// Arithmetic expressions as pasted text: numbers, + - * / (also the typeset × and ÷, and the x
// of a written sum such as 12 x 30), signs, parentheses with the usual precedence, and the
// per-cent sign as the keypad takes it. Text copied from spreadsheets, web pages and
// documents is read as a person reads it: every line, and every tab-separated cell, is read
// on its own and those holding a number are added up; labels, currency signs, units and
// words around a number are skipped, words with digits in them (Q1, MP3) too; grouping marks
// join digit groups of three; a worked sum with its result (12+30=42) is worth its result.
// What cannot be read without guessing is refused rather than given a wrong value: two
// numbers with only words, symbols or a run of marks between them, a date, a number glued
// to a code.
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
