/*
 * Writes and reads the note stream: a 28-byte header (signature, then five little-endian 32-bit
 * fields), the text as little-endian UTF-16 units, the range-coded ink, and a CRC-32 over
 * everything before it. EncodeInkContent fills the header first and patches the ink length once
 * the strokes are written. DecodeInkContent and InkStreamReader both pass through
 * CheckHeaderPrefix, which yields the exact stream size. They then pass through DecodeSizedStream,
 * which checks the checksum before decoding anything.
 */
#include "ink/ink_format.h"

#include "ink/ink_stroke_codec.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Header: signature, then five little-endian 32-bit fields (ink/FORMAT.md, "Header").
constexpr std::array<std::uint8_t, 8> Signature = {0x89, 'P', 'W', 'I', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::size_t VersionOffset = 8;
constexpr std::size_t TextUnitsOffset = 12;
constexpr std::size_t StrokesOffset = 16;
constexpr std::size_t PointsOffset = 20;
constexpr std::size_t InkBytesOffset = 24;
// Eight signature bytes plus five 4-byte fields: 8 + 20 = 28.
constexpr std::size_t HeaderSize = 28;
constexpr std::size_t ChecksumSize = 4;
// The range coder always writes at least this many bytes once it has coded anything.
constexpr std::uint32_t MinInkBytes = 4;

// Reflected CRC-32 table, built at compile time: entry n is n put through eight shift-and-xor
// steps.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr auto CrcTable = MakeCrcTable();

// Callers make sure four bytes exist at offset; CheckHeaderPrefix checks the size before each
// read.
std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) |
           static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

// Overwrites in place, so the vector must already hold offset + 4 bytes.
void WriteU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void AppendU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    bytes.resize(bytes.size() + 4);
    WriteU32(bytes, bytes.size() - 4, value);
}

// Checks as much of the header as `bytes` holds. Incomplete means nothing is wrong so far;
// once the whole header is in and sound, `streamSize` is the size the whole stream must have.
InkFormatStatus CheckHeaderPrefix(std::span<const std::uint8_t> bytes, std::size_t& streamSize) {
    // Compares only the signature bytes present, so a matching 3-byte prefix, or no bytes at all,
    // is not refused yet.
    const std::size_t signatureBytes = std::min(bytes.size(), Signature.size());
    if (!std::equal(bytes.begin(), bytes.begin() + signatureBytes, Signature.begin()))
        return InkFormatStatus::ForeignFormat;
    if (bytes.size() < VersionOffset + 4)
        return InkFormatStatus::Incomplete;
    const std::uint32_t version = ReadU32(bytes, VersionOffset);
    // Checked before the rest of the header arrives, so a newer stream is refused after 12 bytes.
    if (version > InkFormatVersion)
        return InkFormatStatus::FutureVersion;
    if (version == 0)
        return InkFormatStatus::MalformedHeader;
    if (bytes.size() < HeaderSize)
        return InkFormatStatus::Incomplete;

    const std::uint32_t textUnits = ReadU32(bytes, TextUnitsOffset);
    const std::uint32_t strokes = ReadU32(bytes, StrokesOffset);
    const std::uint32_t points = ReadU32(bytes, PointsOffset);
    const std::uint32_t inkBytes = ReadU32(bytes, InkBytesOffset);
    if (textUnits > InkMaxTextUnits || strokes > InkMaxStrokes || points > InkMaxTotalPoints)
        return InkFormatStatus::ExceedsLimits;
    // Summed in 64 bits, since 2 * textUnits + inkBytes can pass 2^32. Example: 1000 units and 50
    // ink bytes give 28 + 2000 + 50 + 4 = 2082.
    const std::uint64_t size =
        std::uint64_t{HeaderSize} + 2ull * textUnits + inkBytes + ChecksumSize;
    if (size > InkMaxStreamBytes)
        return InkFormatStatus::ExceedsLimits;
    const bool inkSound = strokes == 0 ? points == 0 && inkBytes == 0 : inkBytes >= MinInkBytes;
    if (!inkSound)
        return InkFormatStatus::MalformedHeader;
    streamSize = static_cast<std::size_t>(size);
    // A sound header also returns Incomplete; the caller tells it apart by streamSize, which is
    // then at least 32 and otherwise left as passed in.
    return InkFormatStatus::Incomplete;
}

// Decodes a stream whose header was found sound and whose size is exactly the declared one.
InkFormatStatus DecodeSizedStream(std::span<const std::uint8_t> bytes, InkContent& out) {
    // The size matches the declaration, so it holds at least the header and checksum.
    const std::size_t checksumOffset = bytes.size() - ChecksumSize;
    if (InkStreamChecksum(bytes.first(checksumOffset)) != ReadU32(bytes, checksumOffset))
        return InkFormatStatus::ChecksumMismatch;

    // Decoded into a local so that out is replaced only on Ok.
    InkContent content;
    const std::uint32_t textUnits = ReadU32(bytes, TextUnitsOffset);
    content.text.resize(textUnits);
    for (std::uint32_t i = 0; i < textUnits; ++i) {
        const std::size_t at = HeaderSize + 2 * std::size_t{i};
        content.text[i] = static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8);
    }
    const std::size_t inkOffset = HeaderSize + 2 * std::size_t{textUnits};
    // Exactly inkBytes long, because the stream size was matched to the header.
    const auto ink = bytes.subspan(inkOffset, checksumOffset - inkOffset);
    if (!DecodeInkStrokes(ink, ReadU32(bytes, StrokesOffset), ReadU32(bytes, PointsOffset),
                          content.strokes))
        return InkFormatStatus::MalformedInk;
    out = std::move(content);
    return InkFormatStatus::Ok;
}

} // namespace

std::uint32_t InkStreamChecksum(std::span<const std::uint8_t> bytes) {
    // Initial and final inversion as in the standard CRC-32.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t byte : bytes)
        crc = CrcTable[(crc ^ byte) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

bool InkContentWithinLimits(const InkContent& content) {
    if (content.text.size() > InkMaxTextUnits || content.strokes.size() > InkMaxStrokes)
        return false;
    std::size_t total = 0;
    for (const InkStroke& stroke : content.strokes) {
        if (stroke.points.size() > InkMaxPointsPerStroke)
            return false;
        total += stroke.points.size();
    }
    return total <= InkMaxTotalPoints;
}

std::vector<std::uint8_t> EncodeInkContent(const InkContent& content) {
    if (!InkContentWithinLimits(content))
        return {};
    std::size_t points = 0;
    for (const InkStroke& stroke : content.strokes)
        points += stroke.points.size();

    std::vector<std::uint8_t> out(HeaderSize);
    // A capacity estimate only; the ink size is not known until it is encoded.
    out.reserve(HeaderSize + 2 * content.text.size() + points + 64);
    std::copy(Signature.begin(), Signature.end(), out.begin());
    WriteU32(out, VersionOffset, InkFormatVersion);
    WriteU32(out, TextUnitsOffset, static_cast<std::uint32_t>(content.text.size()));
    WriteU32(out, StrokesOffset, static_cast<std::uint32_t>(content.strokes.size()));
    WriteU32(out, PointsOffset, static_cast<std::uint32_t>(points));
    for (char16_t unit : content.text) {
        out.push_back(static_cast<std::uint8_t>(unit));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    const std::size_t inkOffset = out.size();
    EncodeInkStrokes(content.strokes, out);
    // Patched once the ink length is known, before the checksum, so the checksum covers it.
    WriteU32(out, InkBytesOffset, static_cast<std::uint32_t>(out.size() - inkOffset));
    AppendU32(out, InkStreamChecksum(out));
    // The count limits do not bound the coded size, so the finished stream is measured against the
    // same byte limit the reader applies.
    if (out.size() > InkMaxStreamBytes)
        return {};
    return out;
}

InkFormatStatus DecodeInkContent(std::span<const std::uint8_t> bytes, InkContent& out) {
    std::size_t streamSize = 0;
    const InkFormatStatus header = CheckHeaderPrefix(bytes, streamSize);
    if (header != InkFormatStatus::Incomplete)
        return header;
    // streamSize 0 means the header never completed, for example 20 matching bytes.
    if (streamSize == 0 || bytes.size() < streamSize)
        return InkFormatStatus::Truncated;
    if (bytes.size() > streamSize)
        return InkFormatStatus::TrailingBytes;
    return DecodeSizedStream(bytes, out);
}

bool InkStreamReader::Refused() const {
    return status != InkFormatStatus::Incomplete && status != InkFormatStatus::Ok;
}

bool InkStreamReader::Feed(std::span<const std::uint8_t> chunk) {
    if (status != InkFormatStatus::Incomplete)
        return false;
    if (expectedSize == 0) {
        // Header bytes are checked as they arrive, so a foreign stream stops at its first
        // differing byte.
        const std::size_t take = std::min(chunk.size(), HeaderSize - bytes.size());
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + take);
        chunk = chunk.subspan(take);
        status = CheckHeaderPrefix(bytes, expectedSize);
        if (status != InkFormatStatus::Incomplete)
            return false;
    }
    if (chunk.empty())
        return true;
    // A chunk that runs past the declared end is refused whole; none of it is kept.
    if (expectedSize == 0 || chunk.size() > expectedSize - bytes.size()) {
        status = InkFormatStatus::TrailingBytes;
        return false;
    }
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    return true;
}

InkFormatStatus InkStreamReader::Finish(InkContent& out) {
    // Decodes at most once; later calls return the stored status.
    if (status == InkFormatStatus::Incomplete) {
        if (expectedSize == 0 || bytes.size() < expectedSize)
            status = InkFormatStatus::Truncated;
        else
            status = DecodeSizedStream(bytes, out);
    }
    // Releases the buffer whatever the outcome.
    bytes = {};
    return status;
}
