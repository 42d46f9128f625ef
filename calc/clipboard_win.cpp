#include "calc/clipboard_win.h"

#include <cstring>

void WindowsClipboard::PutText(std::u16string_view text) {
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    // Desktop Windows wants clipboard memory from GlobalAlloc with GMEM_MOVEABLE.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (block == nullptr)
        return;
    void* data = GlobalLock(block);
    if (data == nullptr) {
        GlobalFree(block);
        return;
    }
    std::memcpy(data, text.data(), text.size() * sizeof(char16_t));
    static_cast<char16_t*>(data)[text.size()] = u'\0';
    GlobalUnlock(block);

    if (!OpenClipboard(owner)) {
        GlobalFree(block);
        return;
    }
    EmptyClipboard();
    // Once accepted the block belongs to the clipboard.
    if (SetClipboardData(CF_UNICODETEXT, block) == nullptr)
        GlobalFree(block);
    CloseClipboard();
}

std::optional<std::u16string> WindowsClipboard::GetText(std::size_t limit) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner))
        return std::nullopt;
    std::optional<std::u16string> text;
    if (HANDLE block = GetClipboardData(CF_UNICODETEXT); block != nullptr) {
        // Another program wrote the block: read no further than its size, NUL or not.
        if (const void* data = GlobalLock(block); data != nullptr) {
            text = ClipboardBlockText(data, GlobalSize(block), limit);
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return text;
}
