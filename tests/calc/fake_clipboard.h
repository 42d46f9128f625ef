#pragma once
// A clipboard held in memory, for copy and paste tests without a window system.
#include "calc/clipboard_transfer.h"

class FakeClipboard final : public ClipboardAccess {
public:
    std::optional<std::u16string> content;

    void PutText(std::u16string_view text) override { content = std::u16string(text); }
    std::optional<std::u16string> GetText(std::size_t limit) override {
        if (!content)
            return std::nullopt;
        return content->substr(0, limit);
    }
};
