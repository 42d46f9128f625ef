// Fuzzes the key engine with arbitrary key sequences and pastes, checking what must hold
// after every key: the display fits, COPY has a number whenever the display shows one,
// operands are magnitudes with a sign of +1 or -1, and the place value is one that typing
// produces.
//
// Input: each byte is a key (byte % 23 + KeyClear); a byte of 0xFF instead pastes the next
// byte's count of bytes as Latin-1 text.
#include "calc/calc_engine.h"
#include "calc/clipboard_transfer.h"
#include "calc/display_format.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

bool IsTypedScale(double scale) {
    double typed = 1.0;
    for (int places = 0; places <= 10; ++places) {
        if (scale == typed)
            return true;
        typed = places == 0 ? 0.1 : typed * 0.1;
    }
    return false;
}

bool IsMagnitude(double operand) {
    return std::isnan(operand) || operand >= 0.0;
}

void Check(const CalcEngine& engine) {
    if (TextTooWide(engine, engine.displayText) || engine.displayText.empty())
        __builtin_trap();
    // COPY has a number exactly while the display shows one.
    if (engine.copyText.empty() != (engine.displayText == engine.errorText))
        __builtin_trap();
    if (!IsMagnitude(engine.operand1) || !IsMagnitude(engine.operand2))
        __builtin_trap();
    if ((engine.sign1 != 1 && engine.sign1 != -1) || (engine.sign2 != 1 && engine.sign2 != -1))
        __builtin_trap();
    if (!IsTypedScale(engine.decimalScale))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CalcEngine engine;
    engine.decimalSeparator = u',';
    engine.thousandsSeparator = u' ';
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF && i + 1 < size) {
            const std::size_t length = std::min<std::size_t>(data[i + 1], size - i - 2);
            std::u16string text(data + i + 2, data + i + 2 + length);
            PasteText(engine, text);
            i += 1 + length;
        } else {
            PressKey(engine, KeyClear + data[i] % (LastKeyCode - FirstKeyCode + 1));
        }
        Check(engine);
    }
    return 0;
}
