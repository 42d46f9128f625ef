#pragma once
// Copying the display to the clipboard and pasting a number or expression from it.
#include "calc/calc_engine.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The clipboard as copy and paste use it: Unicode text in, Unicode text out.
class ClipboardAccess {
public:
    // Replaces the clipboard's content with `text`; does nothing when the clipboard is busy.
    virtual void PutText(std::u16string_view text) = 0;
    // The clipboard's Unicode text, cut after `limit` units; none when the clipboard holds
    // no text or cannot be opened.
    virtual std::optional<std::u16string> GetText(std::size_t limit) = 0;

protected:
    ~ClipboardAccess() = default;
};

// What COPY gives: the number the display shows, without grouping (a result to fifteen
// significant digits, a number being typed as typed), or the error text.
std::u16string CopyableDisplayText(const CalcEngine& engine);

void CopyDisplay(const CalcEngine& engine, ClipboardAccess& clipboard);

// Pastes the clipboard's text, when it holds any (see PasteText).
void PasteNumber(CalcEngine& engine, ClipboardAccess& clipboard);

// Evaluates `text` and makes its value a finished operand, as memory recall does, except
// that after = or % it becomes the second operand, and that a following = is never ignored.
// Text that does not evaluate shows the error text and changes nothing else.
void PasteText(CalcEngine& engine, std::u16string_view text);

// The text of a clipboard block of `bytes` bytes: up to its first NUL, its whole length
// when it has none, and at most `limit` units either way. Never reads past the block.
std::u16string ClipboardBlockText(const void* block, std::size_t bytes, std::size_t limit);
