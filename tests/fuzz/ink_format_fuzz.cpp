// Feeds arbitrary bytes to the note file reader. The first input byte chooses how: bit 0 has
// the checksum recomputed first, so that the fuzzer also reaches the ink decoder behind it;
// bits 1-3 choose the chunk size the reader is fed with. Whatever the bytes, the one-piece
// and the chunked reader must agree, a refusal must leave the output alone, and whatever is
// accepted must write and read back identically.
#include "ink/ink_format.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

InkContent Sentinel() {
    InkStroke stroke;
    stroke.points = {{1, 2}};
    return {u"sentinel", {stroke}};
}

void Require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t mode = data[0];
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    if ((mode & 1) && bytes.size() >= 4) {
        const std::uint32_t checksum = InkStreamChecksum(std::span(bytes).first(bytes.size() - 4));
        for (int i = 0; i < 4; ++i)
            bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
    }
    constexpr std::size_t ChunkSizes[] = {1, 2, 3, 5, 16, 255, 4096, 1u << 30};
    const std::size_t chunk = ChunkSizes[(mode >> 1) & 7];

    InkContent whole = Sentinel();
    const InkFormatStatus status = DecodeInkContent(bytes, whole);

    InkStreamReader reader;
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
        const std::size_t length = std::min(chunk, bytes.size() - at);
        if (!reader.Feed(std::span(bytes).subspan(at, length)))
            break;
    }
    InkContent chunked = Sentinel();
    Require(reader.Finish(chunked) == status);

    if (status != InkFormatStatus::Ok) {
        Require(whole == Sentinel() && chunked == Sentinel());
        return 0;
    }
    Require(whole == chunked);
    InkContent again;
    Require(DecodeInkContent(EncodeInkContent(whole), again) == InkFormatStatus::Ok);
    Require(again == whole);
    return 0;
}
