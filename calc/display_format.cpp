#include "calc/display_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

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

// A magnitude's leading decimal digits: digits[0] stands for 10^exponent. Trailing zeros are
// left out; zero is "0" with exponent 0.
struct SignificantDigits {
    std::string digits;
    int exponent = 0;
};

void DropTrailingZeros(std::string& digits) {
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
}

// `magnitude` rounded to `count` significant digits, from its exact binary value.
SignificantDigits RoundedDigits(double magnitude, int count) {
    // "d.ddde-308" at most: count digits, the point, the exponent.
    std::array<char, 40> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, count - 1);
    const std::string_view text(buffer.data(), result.ptr - buffer.data());
    const std::size_t e = text.find('e');
    SignificantDigits rounded;
    for (char c : text.substr(0, e)) {
        if (c != '.')
            rounded.digits += c;
    }
    DropTrailingZeros(rounded.digits);
    const std::string_view power = text.substr(e + 1);
    std::from_chars(power.data() + (power[0] == '+'), power.data() + power.size(),
                    rounded.exponent);
    if (rounded.digits == "0")
        rounded.exponent = 0;
    return rounded;
}

// Fewer digits of a decimal already rounded, rounding half up as a person rounds the
// digits they read; so the display's exponent form agrees with the copied digits.
SignificantDigits Shortened(SignificantDigits value, int count) {
    if (static_cast<int>(value.digits.size()) <= count)
        return value;
    const bool roundUp = value.digits[count] >= '5';
    value.digits.resize(count);
    if (roundUp) {
        int i = count - 1;
        while (i >= 0 && value.digits[i] == '9')
            value.digits[i--] = '0';
        if (i < 0) {
            value.digits.insert(value.digits.begin(), '1');
            value.digits.pop_back();
            ++value.exponent;
        } else {
            ++value.digits[i];
        }
    }
    DropTrailingZeros(value.digits);
    return value;
}

std::u16string Widened(std::string_view digits) {
    return std::u16string(digits.begin(), digits.end());
}

// Plain digits, no grouping: "1234,5", "0,00012".
std::u16string PlainText(const SignificantDigits& value, char16_t decimalSeparator) {
    const int count = static_cast<int>(value.digits.size());
    if (value.exponent < 0) {
        return u"0" + std::u16string(1, decimalSeparator) +
               std::u16string(-value.exponent - 1, u'0') + Widened(value.digits);
    }
    const int wholeDigits = value.exponent + 1;
    if (count <= wholeDigits)
        return Widened(value.digits) + std::u16string(wholeDigits - count, u'0');
    return Widened(std::string_view(value.digits).substr(0, wholeDigits)) + decimalSeparator +
           Widened(std::string_view(value.digits).substr(wholeDigits));
}

// One digit before the separator and a power of ten: "1,524157653e14", "5e-11".
std::u16string ExponentText(const SignificantDigits& value, char16_t decimalSeparator) {
    std::u16string text = Widened(value.digits.substr(0, 1));
    if (value.digits.size() > 1)
        text += decimalSeparator + Widened(std::string_view(value.digits).substr(1));
    text += u'e';
    text += Widened(std::to_string(value.exponent));
    return text;
}

std::u16string Signed(int sign, std::u16string text) {
    return sign < 0 ? u"-" + text : text;
}

// The fixed form of a result, its fraction digits cut (not rounded) to fit; empty when even
// the integer part does not fit, or when it shows fewer significant digits of the value
// than FixedFormMinimumDigits (fewer than all of them, when the value has fewer).
std::u16string FixedResultText(const CalcEngine& engine, double magnitude, int sign,
                               const SignificantDigits& value) {
    // Beyond this the integer part alone is far wider than any display.
    if (magnitude > 1e100)
        return {};
    std::u16string text =
        FormatNumber(magnitude, sign, ResultForm, engine.decimalSeparator, engine.thousandsSeparator);
    // The result form writes ten fraction places; those dropped as trailing zeros still
    // count as shown.
    int fractionPlaces = ResultFractionDigits;
    const std::size_t separator = text.find(engine.decimalSeparator);
    if (separator != std::u16string::npos) {
        const std::size_t written = text.size() - separator - 1;
        while (TextTooWide(engine, text) && text.size() > separator + 1)
            text.pop_back();
        if (text.size() - separator - 1 < written)
            fractionPlaces = static_cast<int>(text.size() - separator - 1);
        while (text.back() == u'0')
            text.pop_back();
        if (text.back() == engine.decimalSeparator)
            text.pop_back();
    }
    if (TextTooWide(engine, text))
        return {};
    const int placesShown = value.exponent + 1 + fractionPlaces;
    const int digitsWanted =
        std::min(static_cast<int>(value.digits.size()), FixedFormMinimumDigits);
    if (placesShown < digitsWanted)
        return {};
    return text;
}

// The exponent form with as many significant digits as fit, at least one.
std::u16string ExponentResultText(const CalcEngine& engine, int sign,
                                  const SignificantDigits& value) {
    std::u16string text;
    for (int digits = ExponentFormDigits; digits >= 1; --digits) {
        text = Signed(sign, ExponentText(Shortened(value, digits), engine.decimalSeparator));
        if (!TextTooWide(engine, text))
            break;
    }
    return text;
}

// The typed number as COPY gives it: the display's text without grouping, and without a
// separator that no digit follows yet.
std::u16string TypedCopyText(const CalcEngine& engine, std::u16string_view shown) {
    std::u16string text;
    for (char16_t c : shown) {
        if (c != engine.thousandsSeparator)
            text += c;
    }
    if (!text.empty() && text.back() == engine.decimalSeparator)
        text.pop_back();
    return text;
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

void ShowNumber(CalcEngine& engine, double magnitude, int sign) {
    if (!std::isfinite(magnitude)) {
        ShowError(engine);
        return;
    }
    const SignificantDigits value = RoundedDigits(magnitude, CopiedDigits);
    std::u16string text = FixedResultText(engine, magnitude, sign, value);
    if (text.empty())
        text = ExponentResultText(engine, sign, value);
    SetDisplayText(engine, text);
    engine.copyText = RoundedNumberText(std::copysign(magnitude, sign), engine.decimalSeparator);
}

bool TryShowNumber(CalcEngine& engine, double magnitude, int sign, int decimals, bool trim) {
    if (decimals < 0 || !std::isfinite(magnitude)) {
        ShowNumber(engine, magnitude, sign);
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
    engine.copyText = TypedCopyText(engine, text);
    return true;
}

void ShowError(CalcEngine& engine) {
    SetDisplayText(engine, engine.errorText);
}

void SetDisplayText(CalcEngine& engine, std::u16string_view text) {
    engine.displayText.assign(text.substr(0, DisplayTextCapacity));
    engine.copyText.clear();
    if (engine.repaint)
        engine.repaint(DisplayArea::Text);
}

std::u16string RoundedNumberText(double value, char16_t decimalSeparator) {
    const int sign = std::signbit(value) ? -1 : +1;
    const SignificantDigits digits = RoundedDigits(std::fabs(value), CopiedDigits);
    const bool plain = digits.exponent >= -10 && digits.exponent < 21;
    return Signed(sign, plain ? PlainText(digits, decimalSeparator)
                              : ExponentText(digits, decimalSeparator));
}
