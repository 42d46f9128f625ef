#pragma once
// The decimal and thousands separators of the user's locale, read once at start-up.
#include "calc/calc_engine.h"

// Locale items, numbered as the platform numbers them.
constexpr int LocaleDecimalSeparator = 14;
constexpr int LocaleThousandsSeparator = 15;

// Reads one locale text into `buffer` of `capacity` units: returns the units written,
// terminating NUL included, or 0 on failure.
using LocaleTextReader = std::function<int(int item, char16_t* buffer, int capacity)>;

// Takes each separator's first character from the reader; a failed read or an empty
// separator keeps the current (default) one.
void ReadLocaleSeparators(CalcEngine& engine, const LocaleTextReader& read);

// The user's locale through the platform (Win32 builds only).
int ReadUserLocaleText(int item, char16_t* buffer, int capacity);
