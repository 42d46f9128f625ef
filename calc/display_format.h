#pragma once
// Number text for the calculator display: formatting by decimals form, fitting by pixel
// width, trimming fraction digits and shortening with "...".
#include "calc/calc_engine.h"

#include <string>
#include <string_view>

// Decimals forms: ResultForm shows up to ten fraction digits without trailing zeros;
// 0 shows the integer part only; k >= 1 shows the separator and exactly k - 1 fraction
// digits (k above 11 counts as 11), as a number is being typed.
constexpr int ResultForm = -1;
constexpr int IntegerForm = 0;

std::u16string FormatNumber(double magnitude, int sign, int decimals, char16_t decimalSeparator,
                            char16_t thousandsSeparator);

bool TextTooWide(const CalcEngine& engine, std::u16string_view text);

// Shows the number when its text fits (after trimming fraction digits when `trim` is set)
// and returns true; returns false with the display unchanged otherwise. A value that is not
// finite shows the error text.
bool TryShowNumber(CalcEngine& engine, double magnitude, int sign, int decimals, bool trim);

// Shows a number that did not fit: cut down to end in "..." with its complete text kept in
// fullText, or the error text when the magnitude is above 1e16.
void ShowShortened(CalcEngine& engine, double magnitude, int sign, int decimals);

void ShowError(CalcEngine& engine);

// The shortest text that reads back as exactly `value`: digits with `decimalSeparator` and
// no grouping, in exponent form ("1,5e-12") only for magnitudes below 1e-10 or from 1e21.
std::u16string ShortestNumberText(double value, char16_t decimalSeparator);

// Replaces the display text (cut to DisplayTextCapacity), empties fullText, marks the display
// as standing for no number and asks for a repaint of the text.
void SetDisplayText(CalcEngine& engine, std::u16string_view text);
