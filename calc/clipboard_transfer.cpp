#include "calc/clipboard_transfer.h"

#include "calc/display_format.h"
#include "calc/expression.h"

#include <algorithm>
#include <cstring>

std::u16string CopyableDisplayText(const CalcEngine& engine) {
    // Text that stands for no number, the error text, is copied as shown.
    return engine.copyText.empty() ? engine.displayText : engine.copyText;
}

void CopyDisplay(const CalcEngine& engine, ClipboardAccess& clipboard) {
    clipboard.PutText(CopyableDisplayText(engine));
}

void PasteNumber(CalcEngine& engine, ClipboardAccess& clipboard) {
    // One unit beyond the limit is enough to refuse an overlong text as a whole.
    if (const auto text = clipboard.GetText(MaxExpressionLength + 1))
        PasteText(engine, *text);
}

void PasteText(CalcEngine& engine, std::u16string_view text) {
    double value = 0.0;
    if (!EvaluateText(text, engine.decimalSeparator, value)) {
        ShowError(engine);
        return;
    }
    // A paste is no key, but like a typed number it ends the wait that % puts on =.
    engine.equalsBlocked = false;
    const double magnitude = value < 0.0 ? -value : value;
    const int sign = value < 0.0 ? -1 : +1;
    if (engine.entryState == TypingFirst || engine.entryState == FirstComplete) {
        engine.operand1 = magnitude;
        engine.sign1 = sign;
        engine.entryState = FirstComplete;
    } else {
        engine.operand2 = magnitude;
        engine.sign2 = sign;
        engine.entryState = SecondComplete;
    }
    ShowNumber(engine, magnitude, sign);
}

std::u16string ClipboardBlockText(const void* block, std::size_t bytes, std::size_t limit) {
    const auto* bytesIn = static_cast<const unsigned char*>(block);
    const std::size_t units = std::min(bytes / sizeof(char16_t), limit);
    std::u16string text;
    for (std::size_t i = 0; i < units; ++i) {
        char16_t c;
        // The block carries no alignment promise; copy each unit out byte-wise.
        std::memcpy(&c, bytesIn + i * sizeof(char16_t), sizeof c);
        if (c == u'\0')
            break;
        text += c;
    }
    return text;
}
