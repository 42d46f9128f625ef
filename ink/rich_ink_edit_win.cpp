// What reaches outside the pane: the clipboard, and streaming the note in and out.
#include "ink/ink_format.h"
#include "ink/rich_ink_control_win.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>

namespace richink {
namespace {

// Bytes handed to or asked of a stream callback at a time.
constexpr std::int32_t StreamChunk = 4096;

// The id is registered on the first call only. The function-local static then hands the same id to
// every later call and every pane.
UINT InkClipboardFormat() {
    static const UINT format = RegisterClipboardFormatW(RichInkClipboardFormatName);
    return format;
}

// Puts bytes on the clipboard in a movable global block (the clipboard owns it afterwards).
void SetClipboardBytes(UINT format, const void* data, std::size_t size) {
    // The block is sized to exactly the bytes given. GlobalSize may report more when read back, so
    // readers never take it as the data's length.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
        return;
    void* target = GlobalLock(block);
    if (!target) {
        GlobalFree(block);
        return;
    }
    std::memcpy(target, data, size);
    GlobalUnlock(block);
    // Only a refused hand-over leaves the block ours to free. After a successful one it must not
    // be touched here.
    if (!SetClipboardData(format, block))
        GlobalFree(block);
}

// The private format holds a 4-byte length and then a note stream, so that the block's
// rounded-up size never counts as part of the stream.
bool WriteClipboard(HWND owner, const InkContent& content) {
    // Opening fails while another window holds the clipboard. Then nothing is written, and false
    // tells the caller.
    if (!OpenClipboard(owner))
        return false;
    // Emptying drops every format put there before, so a later paste never finds old ink beside
    // new text.
    EmptyClipboard();
    if (!content.text.empty()) {
        std::u16string text = content.text;
        // CF_UNICODETEXT must end in a zero unit, so the copy gets one and the size counts it:
        // "ab" gives 3 units, 6 bytes.
        text.push_back(0);
        SetClipboardBytes(CF_UNICODETEXT, text.data(), text.size() * sizeof(char16_t));
    }
    if (!content.strokes.empty()) {
        // The private format goes out only when there are strokes. If the encoder yields nothing,
        // no private block is put on the clipboard.
        const std::vector<std::uint8_t> stream = EncodeInkContent(content);
        if (!stream.empty()) {
            std::vector<std::uint8_t> block(4 + stream.size());
            // The length is stored in the host's byte order, and ReadInkBlock reads it back the
            // same way. A 100-byte stream makes a 104-byte block that starts with 100.
            const auto length = static_cast<std::uint32_t>(stream.size());
            std::memcpy(block.data(), &length, 4);
            std::memcpy(block.data() + 4, stream.data(), stream.size());
            SetClipboardBytes(InkClipboardFormat(), block.data(), block.size());
        }
    }
    // True means the clipboard was opened and emptied, not that each block was accepted.
    CloseClipboard();
    return true;
}

std::optional<InkContent> ReadInkBlock(HGLOBAL block) {
    const SIZE_T size = GlobalSize(block);
    // Fewer than four bytes cannot hold the length prefix.
    if (size < 4)
        return std::nullopt;
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block));
    if (!bytes)
        return std::nullopt;
    std::uint32_t length = 0;
    std::memcpy(&length, bytes, 4);
    std::optional<InkContent> result;
    InkContent content;
    // Before any byte is decoded, the prefix must fit inside the block and under the stream cap.
    // With a 104-byte block, a length of 101 is refused. size - 4 cannot wrap because size is at
    // least 4 here.
    if (length <= size - 4 && length <= InkMaxStreamBytes &&
        DecodeInkContent(std::span(bytes + 4, length), content) == InkFormatStatus::Ok)
        result = std::move(content);
    // The block is unlocked on every path taken after a successful lock. Content that failed to
    // decode is dropped, leaving result empty.
    GlobalUnlock(block);
    return result;
}

std::optional<InkContent> ReadTextBlock(HGLOBAL block) {
    // An odd trailing byte is dropped by the division.
    const SIZE_T units = GlobalSize(block) / sizeof(char16_t);
    const auto* text = static_cast<const char16_t*>(GlobalLock(block));
    if (!text)
        return std::nullopt;
    // The text ends at the first zero unit, or at the block's end when there is none, so reading
    // never runs past the block.
    const std::size_t length = std::find(text, text + units, u'\0') - text;
    std::optional<InkContent> content;
    // Text too long for a note is refused before it is copied.
    if (length <= InkMaxTextUnits)
        content = InkContent{std::u16string(text, length), {}};
    GlobalUnlock(block);
    return content;
}

std::optional<InkContent> ReadClipboardContent(HWND owner) {
    if (!OpenClipboard(owner))
        return std::nullopt;
    std::optional<InkContent> content;
    // Ink is preferred over text. A private block that fails to decode falls back to the plain
    // text of the same clipboard.
    if (HGLOBAL ink = GetClipboardData(InkClipboardFormat()))
        content = ReadInkBlock(ink);
    if (!content) {
        if (HGLOBAL text = GetClipboardData(CF_UNICODETEXT))
            content = ReadTextBlock(text);
    }
    CloseClipboard();
    return content;
}

} // namespace

// Only the formats' presence is checked, without opening the clipboard. A private block that later
// fails to decode still counts as pasteable.
bool CanPaste() {
    return IsClipboardFormatAvailable(CF_UNICODETEXT) ||
           IsClipboardFormatAvailable(InkClipboardFormat());
}

bool RichInkControl::PutOnClipboard(const InkContent& content) {
    return WriteClipboard(hwnd, content);
}

std::optional<InkContent> RichInkControl::ReadClipboard() {
    return ReadClipboardContent(hwnd);
}

// Returns how many bytes the callback took, and errors go in dwError. A stopped write therefore
// shows as a count below the stream's size.
LRESULT StreamOut(RichInkControl& c, EDITSTREAM* stream) {
    if (!stream || !stream->pfnCallback)
        return 0;
    // The whole stream is encoded before the first callback.
    std::vector<std::uint8_t> bytes = EncodeInkContent(c.editor.Document().Content());
    if (bytes.empty()) {
        stream->dwError = RichInkStreamRefused;
        return 0;
    }
    std::size_t sent = 0;
    // Example: 10,000 bytes go out as 4096, 4096 and 1808. If a writer takes fewer, the next call
    // starts where it stopped.
    while (sent < bytes.size()) {
        const auto chunk =
            static_cast<std::int32_t>(std::min<std::size_t>(StreamChunk, bytes.size() - sent));
        std::int32_t done = 0;
        const std::uint32_t error =
            stream->pfnCallback(stream->dwCookie, bytes.data() + sent, chunk, &done);
        if (error != 0) {
            stream->dwError = error;
            break;
        }
        // A count above what was offered is refused too, so sent can never pass the stream's size.
        if (done <= 0 || done > chunk) {
            // A writer that takes nothing would be asked forever.
            stream->dwError = RichInkStreamRefused;
            break;
        }
        sent += static_cast<std::size_t>(done);
    }
    return static_cast<LRESULT>(sent);
}

// Reads until the callback reports no bytes, feeding each chunk to the incremental reader. The
// note is replaced only when the whole stream decodes; on any error the editor keeps what it had
// and 0 is returned.
LRESULT StreamIn(RichInkControl& c, EDITSTREAM* stream) {
    if (!stream || !stream->pfnCallback)
        return 0;
    InkStreamReader reader;
    std::vector<std::uint8_t> buffer(StreamChunk);
    std::size_t received = 0;
    while (true) {
        std::int32_t done = 0;
        const std::uint32_t error =
            stream->pfnCallback(stream->dwCookie, buffer.data(), StreamChunk, &done);
        if (error != 0) {
            stream->dwError = error;
            return 0;
        }
        // A zero or negative count ends the stream.
        if (done <= 0)
            break;
        // A count larger than the buffer is refused before the reader sees it. A false from Feed
        // also stops reading.
        if (done > StreamChunk || !reader.Feed(std::span(buffer.data(), std::size_t(done)))) {
            stream->dwError = RichInkStreamRefused;
            return 0;
        }
        received += static_cast<std::size_t>(done);
    }
    InkContent content;
    // Finish judges the stream as a whole, and anything but Ok leaves the note untouched.
    if (reader.Finish(content) != InkFormatStatus::Ok) {
        stream->dwError = RichInkStreamRefused;
        return 0;
    }
    // Loading happens only after a full decode, so the note is never half replaced.
    c.editor.Load(std::move(content));
    return static_cast<LRESULT>(received);
}

} // namespace richink
