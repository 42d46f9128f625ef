#include "calc/display_format.h"

#include "calc/expression.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Values below this print as 0: 0.1 multiplied ten times by 0.1, about 1e-11.
double ZeroThreshold() {
    double threshold = 0.1;
    for (int i = 0; i < 10; ++i)
        threshold *= 0.1;
    return threshold;
}

// One plus five units in the last place: lifts a value just below a whole number (such as
// 4.35 x 100 = 434.99999999999994) to print as that number.
const double UpwardNudge = std::bit_cast<double>(std::uint64_t{0x3FF0000000000005});

constexpr int MaxDecimals = 11;
constexpr int ResultFractionDigits = 10;

double PowerOfTen(int exponent) {
    double power = 1.0;
    for (int i = 0; i < exponent; ++i)
        power *= 10.0;
    return power;
}

// The exact decimal digits of a whole, non-negative double, independent of the C locale
// and of the runtime's printf.
std::u16string WholeDigits(double whole) {
    std::array<char, 400> buffer;
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), whole,
                                std::chars_format::fixed, 0);
    return std::u16string(buffer.data(), result.ptr);
}

// `digits` zero-padded on the left to `width`.
std::u16string Padded(std::u16string digits, int width) {
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, width - digits.size(), u'0');
    return digits;
}

std::u16string Grouped(const std::u16string& digits, char16_t separator) {
    std::u16string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    const std::size_t count = digits.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}

// The value a shown number text stands for. A result is the computed value itself. In the
// typing form the display shows the digits typed, while the value built from them place by
// place can be off in its last bit (0,03 typed is 0.030000000000000006): the text is read.
double ShownValue(double magnitude, int sign, int decimals, std::u16string_view text,
                  char16_t decimalSeparator) {
    const double value = decimals < 0 ? magnitude : ParseNumberToken(text, decimalSeparator);
    return std::copysign(value, sign);
}

} // namespace

TextWidthFunction FixedPitchWidth(int pixelsPerCharacter) {
    return [pixelsPerCharacter](std::u16string_view text) {
        return static_cast<int>(text.size()) * pixelsPerCharacter;
    };
}

std::u16string FormatNumber(double magnitude, int sign, int decimals, char16_t decimalSeparator,
                            char16_t thousandsSeparator) {
    static const double zeroThreshold = ZeroThreshold();
    const int requestedDecimals = decimals;
    if (decimals > MaxDecimals)
        decimals = MaxDecimals;

    const double value = magnitude < zeroThreshold ? 0.0 : magnitude * UpwardNudge;
    double whole = std::trunc(value);
    const double fraction = value - whole;

    // Fraction digits, rounded to the nearest unit of the last place shown; a fraction that
    // rounds up to a whole unit carries into the integer part.
    bool showSeparator = false;
    int fractionWidth = 0;
    if (decimals >= 1) {
        showSeparator = true;
        fractionWidth = decimals - 1;
    } else if (decimals < 0 && fraction != 0.0) {
        showSeparator = true;
        fractionWidth = ResultFractionDigits;
    }
    std::u16string fractionDigits;
    if (fractionWidth > 0) {
        const double unit = PowerOfTen(fractionWidth);
        double scaled = std::nearbyint(fraction * unit);
        if (scaled >= unit) {
            whole += 1.0;
            scaled = 0.0;
        }
        fractionDigits = Padded(WholeDigits(scaled), fractionWidth);
        if (decimals < 0) {
            while (!fractionDigits.empty() && fractionDigits.back() == u'0')
                fractionDigits.pop_back();
        }
    }

    std::u16string text;
    if (sign < 0)
        text += u'-';
    text += Grouped(WholeDigits(whole), thousandsSeparator);
    if (showSeparator) {
        text += decimalSeparator;
        text += fractionDigits;
    }
    if (requestedDecimals < 1 && text.back() == decimalSeparator)
        text.pop_back();
    return text;
}

bool TextTooWide(const CalcEngine& engine, std::u16string_view text) {
    return engine.textWidth(text) > DisplayTextLimit;
}

bool TryShowNumber(CalcEngine& engine, double magnitude, int sign, int decimals, bool trim) {
    if (!std::isfinite(magnitude)) {
        ShowError(engine);
        return true;
    }
    if (magnitude > 1e100)
        return false;
    std::u16string text =
        FormatNumber(magnitude, sign, decimals, engine.decimalSeparator, engine.thousandsSeparator);
    if (trim && text.find(engine.decimalSeparator) != std::u16string::npos) {
        // Fraction digits are cut, not rounded; the separator and the integer part stay.
        while (TextTooWide(engine, text) && !text.empty() && text.back() != engine.decimalSeparator)
            text.pop_back();
        if (text.find(engine.decimalSeparator) != std::u16string::npos) {
            while (text.back() == u'0')
                text.pop_back();
            if (text.back() == engine.decimalSeparator)
                text.pop_back();
        }
    }
    if (TextTooWide(engine, text))
        return false;
    SetDisplayText(engine, text);
    engine.shownValue = ShownValue(magnitude, sign, decimals, text, engine.decimalSeparator);
    return true;
}

void ShowShortened(CalcEngine& engine, double magnitude, int sign, int decimals) {
    engine.fullText.clear();
    if (!(magnitude <= 1e16)) {
        ShowError(engine);
        return;
    }
    std::u16string text =
        FormatNumber(magnitude, sign, decimals, engine.decimalSeparator, engine.thousandsSeparator);
    const double shown = ShownValue(magnitude, sign, decimals, text, engine.decimalSeparator);
    if (!TextTooWide(engine, text)) {
        SetDisplayText(engine, text);
        engine.shownValue = shown;
        return;
    }
    const std::u16string full = text;
    text += u"...";
    // Drop one more character of the number before the "..." at each step.
    while (TextTooWide(engine, text) && !text.empty()) {
        text.pop_back();
        if (text.size() > 3)
            text[text.size() - 3] = u'.';
    }
    SetDisplayText(engine, text);
    engine.fullText = full;
    engine.shownValue = shown;
}

void ShowError(CalcEngine& engine) {
    SetDisplayText(engine, engine.errorText);
}

void SetDisplayText(CalcEngine& engine, std::u16string_view text) {
    engine.displayText.assign(text.substr(0, DisplayTextCapacity));
    engine.fullText.clear();
    engine.shownValue = std::numeric_limits<double>::quiet_NaN();
    if (engine.repaint)
        engine.repaint(DisplayArea::Text);
}

std::u16string ShortestNumberText(double value, char16_t decimalSeparator) {
    const double magnitude = std::fabs(value);
    const bool exponentForm = magnitude != 0.0 && (magnitude < 1e-10 || magnitude >= 1e21);
    // Room for the longest fixed form: 21 integer digits, or 10 zeros and 17 digits after
    // the point.
    std::array<char, 64> buffer;
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                      exponentForm ? std::chars_format::scientific : std::chars_format::fixed);
    std::u16string text;
    for (const char* c = buffer.data(); c != result.ptr; ++c) {
        if (*c == '.')
            text += decimalSeparator;
        else if (*c != '+')
            text += static_cast<char16_t>(*c);
    }
    // The exponent comes with at least two digits ("1e-07"); a leading zero says nothing.
    if (const std::size_t e = text.find(u'e'); e != std::u16string::npos) {
        const std::size_t digits = text[e + 1] == u'-' ? e + 2 : e + 1;
        while (text.size() > digits + 1 && text[digits] == u'0')
            text.erase(digits, 1);
    }
    return text;
}
