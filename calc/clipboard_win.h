#pragma once
// The Windows clipboard for copy and paste, as CF_UNICODETEXT.
#include "calc/clipboard_transfer.h"

#include <windows.h>

class WindowsClipboard final : public ClipboardAccess {
public:
    // `owner` becomes the clipboard's owner on copy; it must be a window.
    explicit WindowsClipboard(HWND owner) : owner(owner) {}

    void PutText(std::u16string_view text) override;
    std::optional<std::u16string> GetText(std::size_t limit) override;

private:
    HWND owner;
};
