#pragma once
// A plain-text notation for calculator keys, for tools and tests that replay key sequences:
// C, 0..9, "," (the decimal key, whatever the separator), +, -, x, /, =, %, BS, MC, MR, M+
// and +- (change of sign).
#include <string_view>

// The key code of a token, or 0 when the token names no key.
int KeyFromToken(std::string_view token);
