// Fuzzes the paste path with untrusted clipboard bytes: block reading, expression
// evaluation, showing the value in the engine, and copying it and pasting the copy.
//
// Input: the first byte chooses the decimal separator (even: ',', odd: '.'); the rest is
// the clipboard block, UTF-16 little-endian, with or without a NUL.
#include "calc/clipboard_transfer.h"
#include "calc/expression.h"
#include "../calc/calc_test_support.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const char16_t separator = data[0] % 2 == 0 ? u',' : u'.';
    const std::u16string text = ClipboardBlockText(data + 1, size - 1, MaxExpressionLength + 1);

    double value = 0.0;
    if (EvaluateText(text, separator, value) && !std::isfinite(value))
        __builtin_trap(); // an accepted text always has a finite value

    CalcEngine engine;
    engine.decimalSeparator = separator;
    engine.thousandsSeparator = separator == u',' ? u' ' : u',';
    PressKey(engine, Key2);
    PressKey(engine, KeyAdd);
    PasteText(engine, text);
    if (engine.displayText.empty() || engine.displayText.size() > DisplayTextCapacity)
        __builtin_trap();
    // What COPY gives pastes back as the value its text says.
    if (!engine.copyText.empty()) {
        const std::u16string copied = CopyableDisplayText(engine);
        double pasted = 0.0;
        if (!EvaluateText(copied, separator, pasted) || pasted != CopiedValue(copied, separator))
            __builtin_trap();
    }
    PressKey(engine, KeyEquals);
    return 0;
}
