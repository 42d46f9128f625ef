#pragma once
// Helpers shared by the calculator tests: an engine with the comma locale and a 7-pixel
// font, and replay of key sequences written in the key-token notation.
#include "calc/calc_engine.h"
#include "calc/key_tokens.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// ASCII text of a display; anything else shows as '?' so a mismatch stays readable.
inline std::string Narrow(std::u16string_view text) {
    std::string narrow;
    for (char16_t c : text)
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

inline std::u16string Widen(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}

// The same text for the point as decimal mark: the comma and the point change places.
inline std::u16string SwapMarks(std::u16string text) {
    for (char16_t& c : text)
        c = c == u',' ? u'.' : c == u'.' ? u',' : c;
    return text;
}

// Comma as decimal separator, space as thousands separator, 7 pixels a character.
inline CalcEngine CommaEngine() {
    CalcEngine engine;
    engine.decimalSeparator = u',';
    engine.thousandsSeparator = u' ';
    engine.textWidth = FixedPitchWidth(7);
    return engine;
}

// Presses the keys written in `tokens` and returns the display after each.
inline std::vector<std::string> Replay(CalcEngine& engine, const std::string& tokens) {
    std::vector<std::string> displays;
    std::istringstream words(tokens);
    std::string token;
    while (words >> token) {
        const int code = KeyFromToken(token);
        if (code == 0)
            throw std::invalid_argument("unknown key token " + token);
        PressKey(engine, code);
        displays.push_back(Narrow(engine.displayText));
    }
    return displays;
}

// The value of a copied number text ("-1234,5", "1,5e-12"), read by the standard conversion
// rather than by the paste parser; not a number for any other text.
inline double CopiedValue(std::u16string_view text, char16_t decimalSeparator) {
    std::string plain;
    for (char16_t c : text)
        plain += c == decimalSeparator ? '.' : static_cast<char>(c);
    double value = std::nan("");
    std::from_chars(plain.data(), plain.data() + plain.size(), value);
    return value;
}
