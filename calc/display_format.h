#pragma once
// Number text for the calculator display: formatting by decimals form, fitting by pixel
// width, trimming fraction digits, and the exponent form of results whose digits do not fit.
#include "calc/calc_engine.h"

#include <string>
#include <string_view>

// Decimals forms: ResultForm shows up to ten fraction digits without trailing zeros;
// 0 shows the integer part only; k >= 1 shows the separator and exactly k - 1 fraction
// digits (k above 11 counts as 11), as a number is being typed.
constexpr int ResultForm = -1;
constexpr int IntegerForm = 0;

// Results are copied with this many significant digits: as many as a double holds for
// certain, so the binary fraction's noise (0.1 + 0.2 = 0.30000000000000004) never shows.
constexpr int CopiedDigits = 15;
// The exponent form of the display shows at most this many significant digits.
constexpr int ExponentFormDigits = 10;
// Where the fixed form shows fewer significant digits than this of a value that has more,
// the display uses the exponent form.
constexpr int FixedFormMinimumDigits = 6;

std::u16string FormatNumber(double magnitude, int sign, int decimals, char16_t decimalSeparator,
                            char16_t thousandsSeparator);

bool TextTooWide(const CalcEngine& engine, std::u16string_view text);

// Shows a result (the result form): in fixed form when its digits fit and show enough of the
// value, otherwise in exponent form with as many significant digits as fit ("1,524157653e14").
// A value that is not finite shows the error text.
void ShowNumber(CalcEngine& engine, double magnitude, int sign);

// Shows a number in the form `decimals` gives when its text fits (after trimming fraction
// digits when `trim` is set) and returns true; returns false with the display unchanged
// otherwise. The result form always shows (see ShowNumber).
bool TryShowNumber(CalcEngine& engine, double magnitude, int sign, int decimals, bool trim);

void ShowError(CalcEngine& engine);

// `value` rounded to CopiedDigits significant digits, trailing zeros removed, with
// `decimalSeparator` and no grouping; in exponent form ("1,5e-12") only for magnitudes
// below 1e-10 or from 1e21.
std::u16string RoundedNumberText(double value, char16_t decimalSeparator);

// Replaces the display text (cut to DisplayTextCapacity), marks the display as standing for
// no number and asks for a repaint of the text.
void SetDisplayText(CalcEngine& engine, std::u16string_view text);
