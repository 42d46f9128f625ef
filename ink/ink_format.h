#pragma once
// The note file format: a whole InkContent as one self-checking byte stream.
// ink/FORMAT.md describes every byte. Writing is one call; reading is either one call on a
// complete buffer or an InkStreamReader fed with chunks as they arrive. A stream that is
// truncated, damaged, foreign or too large is refused and the caller's content is left alone.
#include "ink/ink_content.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Hard limits. The writer refuses content beyond them and the reader refuses streams that
// declare more, so no stream can make the reader allocate more than these allow.
inline constexpr std::uint32_t InkMaxTextUnits = 1u << 20;       // UTF-16 code units
inline constexpr std::uint32_t InkMaxStrokes = 1u << 18;         // strokes per note
inline constexpr std::uint32_t InkMaxPointsPerStroke = 1u << 20; // points in one stroke
inline constexpr std::uint32_t InkMaxTotalPoints = 1u << 22;     // points in the whole note
inline constexpr std::uint32_t InkMaxStreamBytes = 64u << 20;    // whole stream, all fields

// The current format version; streams of a newer version are refused as such.
inline constexpr std::uint32_t InkFormatVersion = 1;

enum class InkFormatStatus : std::uint8_t {
    Ok,
    Incomplete,       // reader: the stream has not yet reached its declared end
    Truncated,        // the stream ended before its declared end
    ForeignFormat,    // the stream does not start with the note file signature
    FutureVersion,    // written by a newer format version
    MalformedHeader,  // header fields that contradict each other
    ExceedsLimits,    // declared or actual sizes beyond the hard limits
    TrailingBytes,    // bytes after the declared end
    ChecksumMismatch, // the bytes were changed after writing
    MalformedInk,     // the checksum holds but the ink data does not decode consistently
};

// Whether the content fits the hard limits on text length, strokes and points.
bool InkContentWithinLimits(const InkContent& content);

// The whole stream for `content`. Empty when the content breaks a hard limit (every valid
// stream is at least a header and a checksum long, so empty never is one).
std::vector<std::uint8_t> EncodeInkContent(const InkContent& content);

// The checksum the format stores last: CRC-32 (polynomial 0xEDB88320, as in zlib) of `bytes`.
std::uint32_t InkStreamChecksum(std::span<const std::uint8_t> bytes);

// Decodes a complete stream. `out` is replaced only when the result is Ok.
InkFormatStatus DecodeInkContent(std::span<const std::uint8_t> bytes, InkContent& out);

// Collects a stream chunk by chunk (chunks of any size, including empty ones) and decodes it
// at the end. Refuses as early as the bytes allow: a foreign signature at its first differing
// byte, a newer version or oversized declared counts as soon as the header is in, and bytes
// beyond the declared end as soon as they arrive. Memory grows with the bytes received, never
// with what the header declares.
class InkStreamReader {
public:
    // Takes the next chunk. Returns false once the stream is refused; Status() says why and
    // later chunks are ignored.
    bool Feed(std::span<const std::uint8_t> chunk);

    // Ends the stream: checks that it is complete and intact, decodes it and, only when the
    // result is Ok, replaces `out` with the decoded content.
    InkFormatStatus Finish(InkContent& out);

    // Ok is never reported before Finish; Incomplete while more bytes are expected.
    InkFormatStatus Status() const { return status; }
    bool Refused() const;

private:
    std::vector<std::uint8_t> bytes;
    std::size_t expectedSize = 0; // whole stream size, known once the header is in
    InkFormatStatus status = InkFormatStatus::Incomplete;
};
