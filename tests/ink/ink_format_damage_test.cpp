// Damaged, foreign and hostile streams are refused with the caller's content untouched, and
// the reader refuses them as early as their bytes allow.
#include "ink/ink_format.h"

#include <gtest/gtest.h>

namespace {

// These bytes come before the text and ink. The cases below treat bytes 0 to 7 as the signature,
// offset 8 as the version, and 12, 16, 20 and 24 as the four counts.
constexpr std::size_t HeaderSize = 28;

// A two-stroke note with text, a coloured five-point stroke and a one-point dot, small enough that
// every truncation and every bit flip of its encoding can be tried.
InkContent SmallNote() {
    InkContent content;
    content.text = u"Call Ann\r\n";
    InkStroke first;
    first.points = {{10, 10}, {11, 12}, {13, 15}, {14, 19}, {14, 22}};
    first.width = 2;
    first.color = 0x00FF0000;
    InkStroke dot;
    dot.points = {{30, 8}};
    content.strokes = {first, dot};
    return content;
}

// Preset output content; finding it unchanged after a refused decode shows that the decode wrote
// nothing.
InkContent Sentinel() {
    InkStroke stroke;
    stroke.points = {{-7, 7}};
    return {u"unchanged", {stroke}};
}

// Writes the value least significant byte first, so 0x01020304 becomes 04 03 02 01 at offset to
// offset + 3.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Starts at the highest byte and shifts each lower byte in, so 04 03 02 01 reads back as
// 0x01020304.
std::uint32_t GetU32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | bytes[offset + i];
    return value;
}

// Recomputes the checksum, so that the damage is judged by the checks behind it.
void Reseal(std::vector<std::uint8_t>& bytes) {
    // The checksum covers every byte before the last four and is stored in them, so the stream
    // must already end with a four-byte slot.
    PutU32(bytes, bytes.size() - 4, InkStreamChecksum(std::span(bytes).first(bytes.size() - 4)));
}

// Decodes in one piece and byte by byte; both must agree and leave `out` alone on failure.
InkFormatStatus DecodeBothWays(const std::vector<std::uint8_t>& bytes) {
    InkContent whole = Sentinel();
    const InkFormatStatus status = DecodeInkContent(bytes, whole);
    InkStreamReader reader;
    // Feed results are ignored here, because a refused reader ignores later chunks and Finish
    // still reports the first refusal.
    for (std::uint8_t byte : bytes)
        reader.Feed(std::span(&byte, 1));
    InkContent chunked = Sentinel();
    EXPECT_EQ(reader.Finish(chunked), status);
    // Only refusals are compared with the sentinel; on Ok both outputs hold decoded content.
    if (status != InkFormatStatus::Ok) {
        EXPECT_TRUE(whole == Sentinel());
        EXPECT_TRUE(chunked == Sentinel());
    }
    return status;
}

// The number of bytes the reader accepts before refusing, fed one byte at a time.
std::size_t BytesAcceptedBeforeRefusal(const std::vector<std::uint8_t>& bytes) {
    InkStreamReader reader;
    // Returns the index of the first refused byte, which equals how many bytes were taken; a
    // stream that is never refused returns its full length.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!reader.Feed(std::span(bytes).subspan(i, 1)))
            return i;
    return bytes.size();
}

TEST(InkFormatDamage, EveryTruncationIsRefused) {
    const std::vector<std::uint8_t> bytes = EncodeInkContent(SmallNote());
    // Every proper prefix, from the empty stream up to one byte short, must read as Truncated, not
    // as foreign or damaged.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(DecodeBothWays({bytes.begin(), bytes.begin() + length}),
                  InkFormatStatus::Truncated);
    }
}

TEST(InkFormatDamage, EveryFlippedBitIsRefused) {
    const std::vector<std::uint8_t> bytes = EncodeInkContent(SmallNote());
    for (std::size_t bit = 0; bit < bytes.size() * 8; ++bit) {
        SCOPED_TRACE(bit);
        std::vector<std::uint8_t> damaged = bytes;
        // Flips one bit at a time: bit 10, for example, is bit 2 of byte 1.
        damaged[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        const InkFormatStatus status = DecodeBothWays(damaged);
        EXPECT_NE(status, InkFormatStatus::Ok);
        // A flip past the header must be reported as ChecksumMismatch. Inside the header, a field
        // check such as the signature or version check may refuse first, so only a non-Ok status
        // is required there.
        if (bit / 8 >= HeaderSize) {
            EXPECT_EQ(status, InkFormatStatus::ChecksumMismatch);
        }
    }
}

TEST(InkFormatDamage, ForeignStreamsAreRefusedAtTheirFirstDifferingByte) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t accepted;
    };
    const std::vector<std::uint8_t> note = EncodeInkContent(SmallNote());
    std::vector<std::uint8_t> lateDifference = note;
    // Changes only the last signature byte, so the reader takes bytes 0 to 6 and refuses at index
    // 7.
    lateDifference[7] ^= 0x20;
    const Case cases[] = {
        {"plain text", {'h', 'e', 'l', 'l', 'o', '\r', '\n'}, 0},
        {"zero bytes", std::vector<std::uint8_t>(64, 0), 0},
        {"unicode text", {0xFF, 0xFE, 'h', 0, 'i', 0}, 0},
        {"signature damaged in its last byte", lateDifference, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeBothWays(c.bytes), InkFormatStatus::ForeignFormat);
        EXPECT_EQ(BytesAcceptedBeforeRefusal(c.bytes), c.accepted);
    }
}

TEST(InkFormatDamage, HeaderFieldsAreJudgedAsSoonAsTheyArrive) {
    struct Case {
        const char* name;
        std::size_t offset;
        std::uint32_t value;
        InkFormatStatus status;
        std::size_t accepted; // bytes taken before the refusal
    };
    // A bad version is refused on its own last byte, index 11. Every count, even the first at
    // offset 12, is refused only at index 27, the last header byte, once all the counts have
    // arrived.
    const Case cases[] = {
        {"newer version", 8, 2, InkFormatStatus::FutureVersion, 11},
        {"far newer version", 8, 0xFFFFFFFF, InkFormatStatus::FutureVersion, 11},
        {"version zero", 8, 0, InkFormatStatus::MalformedHeader, 11},
        {"text too long", 12, InkMaxTextUnits + 1, InkFormatStatus::ExceedsLimits, 27},
        {"too many strokes", 16, InkMaxStrokes + 1, InkFormatStatus::ExceedsLimits, 27},
        {"too many points", 20, InkMaxTotalPoints + 1, InkFormatStatus::ExceedsLimits, 27},
        {"ink data too long", 24, InkMaxStreamBytes, InkFormatStatus::ExceedsLimits, 27},
        {"largest counts", 24, 0xFFFFFFFF, InkFormatStatus::ExceedsLimits, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = EncodeInkContent(SmallNote());
        // Resealing keeps the checksum valid, so the refusal must come from the field check.
        PutU32(bytes, c.offset, c.value);
        Reseal(bytes);
        EXPECT_EQ(DecodeBothWays(bytes), c.status);
        EXPECT_EQ(BytesAcceptedBeforeRefusal(bytes), c.accepted);
    }
}

TEST(InkFormatDamage, ContradictoryCountsAreRefusedEvenWithAValidChecksum) {
    struct Case {
        const char* name;
        InkContent content;
        std::size_t offset;
        std::int64_t change;
        InkFormatStatus status;
    };
    // The first three cases break a rule between header fields and expect MalformedHeader; the
    // rest agree within the header but not with the coded ink, and expect MalformedInk.
    const Case cases[] = {
        {"points without strokes", {u"x", {}}, 20, +1, InkFormatStatus::MalformedHeader},
        {"ink data without strokes", {u"x", {}}, 24, +4, InkFormatStatus::MalformedHeader},
        {"strokes without ink data", SmallNote(), 24,
         -static_cast<std::int64_t>(GetU32(EncodeInkContent(SmallNote()), 24)),
         InkFormatStatus::MalformedHeader},
        {"one point more than coded", SmallNote(), 20, +1, InkFormatStatus::MalformedInk},
        {"one point less than coded", SmallNote(), 20, -1, InkFormatStatus::MalformedInk},
        {"one stroke more than coded", SmallNote(), 16, +1, InkFormatStatus::MalformedInk},
        {"one stroke less than coded", SmallNote(), 16, -1, InkFormatStatus::MalformedInk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = EncodeInkContent(c.content);
        // Adds in 64 bits and wraps to 32 bits; for strokes without ink data the change is minus
        // the field's own value, which sets it to zero.
        PutU32(bytes, c.offset, static_cast<std::uint32_t>(GetU32(bytes, c.offset) + c.change));
        // Offset 24 is the ink data length, so the stream grows or shrinks by the same amount. A
        // +4 change appends four zero bytes, Reseal then writes the checksum into the new last
        // four, and the old checksum bytes become ink data.
        if (c.offset == 24) {
            // Keep the stream as long as its header now says.
            const std::int64_t size = static_cast<std::int64_t>(bytes.size()) + c.change;
            bytes.resize(static_cast<std::size_t>(size));
        }
        Reseal(bytes);
        EXPECT_EQ(DecodeBothWays(bytes), c.status);
    }
}

TEST(InkFormatDamage, InkDataOfTheWrongLengthIsRefused) {
    // Ink data one byte longer or shorter than the coder wrote, with header and checksum fixed.
    for (int change : {-1, +1}) {
        SCOPED_TRACE(change);
        std::vector<std::uint8_t> bytes = EncodeInkContent(SmallNote());
        // The int change converts to uint32, so adding -1 wraps to one less.
        PutU32(bytes, 24, GetU32(bytes, 24) + change);
        // The extra zero goes just before the four checksum bytes, and the erased byte is the last
        // one before them, so only the ink data changes length.
        if (change > 0)
            bytes.insert(bytes.end() - 4, 0x00);
        else
            bytes.erase(bytes.end() - 5);
        Reseal(bytes);
        EXPECT_EQ(DecodeBothWays(bytes), InkFormatStatus::MalformedInk);
    }
}

TEST(InkFormatDamage, TrailingBytesAreRefusedWhenTheyArrive) {
    std::vector<std::uint8_t> bytes = EncodeInkContent(SmallNote());
    const std::size_t size = bytes.size();
    // Each extra byte must be refused the moment it arrives, after the reader has taken exactly
    // the encoded size.
    for (std::uint8_t extra : {0x00, 0x0A, 0xFF}) {
        std::vector<std::uint8_t> longer = bytes;
        longer.push_back(extra);
        EXPECT_EQ(DecodeBothWays(longer), InkFormatStatus::TrailingBytes);
        EXPECT_EQ(BytesAcceptedBeforeRefusal(longer), size);
    }
    // Also when the extra byte comes in the same chunk as the last valid ones.
    bytes.push_back(0);
    InkStreamReader reader;
    // The whole stream plus one byte in a single Feed call must still be refused, and the status
    // must stay readable afterwards.
    EXPECT_FALSE(reader.Feed(bytes));
    EXPECT_EQ(reader.Status(), InkFormatStatus::TrailingBytes);
}

TEST(InkFormatDamage, ARefusedReaderIgnoresLaterChunks) {
    InkStreamReader reader;
    const std::uint8_t foreign[] = {'R', 'I', 'F', 'F'};
    // The first Feed must already be refused; feeding a full valid note after it must not change
    // the outcome.
    EXPECT_FALSE(reader.Feed(foreign));
    const std::vector<std::uint8_t> note = EncodeInkContent(SmallNote());
    EXPECT_FALSE(reader.Feed(note));
    InkContent out = Sentinel();
    EXPECT_EQ(reader.Finish(out), InkFormatStatus::ForeignFormat);
    EXPECT_TRUE(out == Sentinel());
}

} // namespace
