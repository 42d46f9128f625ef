// Everything written reads back identically, in one piece or in chunks of any size.
#include "ink/ink_format.h"
#include "tests/ink/ink_format_samples.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace {

// Range ends used by the edge documents; a step between them spans the whole 32-bit range.
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

// Width 1 and color 0 unless given; the pen-extreme cases vary from these values.
InkStroke Stroke(std::vector<InkPoint> points, std::uint16_t width = 1, std::uint32_t color = 0) {
    InkStroke stroke;
    stroke.points = std::move(points);
    stroke.width = width;
    stroke.color = color;
    return stroke;
}

// Reads `bytes` through the reader in chunks of `chunk` bytes.
InkFormatStatus ReadInChunks(const std::vector<std::uint8_t>& bytes, std::size_t chunk,
                             InkContent& out) {
    InkStreamReader reader;
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
        const std::size_t size = std::min(chunk, bytes.size() - at);
        // Stops feeding at the first refusal; Finish then reports the reader's outcome.
        if (!reader.Feed(std::span(bytes).subspan(at, size)))
            break;
    }
    return reader.Finish(out);
}

// Checks both decode paths against the original. A failed ASSERT here returns only from this
// helper, so the caller's loop moves on to the next document.
void ExpectRoundTrip(const InkContent& content) {
    const std::vector<std::uint8_t> bytes = EncodeInkContent(content);
    ASSERT_FALSE(bytes.empty());
    InkContent decoded;
    ASSERT_EQ(DecodeInkContent(bytes, decoded), InkFormatStatus::Ok);
    EXPECT_TRUE(decoded == content);
    InkContent read;
    ASSERT_EQ(ReadInChunks(bytes, 4096, read), InkFormatStatus::Ok);
    EXPECT_TRUE(read == content);
}

struct NamedContent {
    const char* name;
    InkContent content;
};

std::vector<NamedContent> EdgeDocuments() {
    std::vector<InkPoint> edgeWalk;
    // Pairs each of 10 x values with 5 y values for 50 points, so neighbouring points jump between
    // Min and Max and their differences reach 2^32 - 1 in size.
    for (std::int32_t a : {Min, Max, 0, Min, Min + 1, Max - 1, Max, -1, 1, Min})
        for (std::int32_t b : {Max, Min, Min, 0, Max})
            edgeWalk.push_back({a, b});
    return {
        {"empty", {}},
        {"text only", {u"Shopping list\r\nmilk\r\n", {}}},
        {"text of every awkward unit",
         {std::u16string{u'\0', u'\xD800', u'\xDC00', u'\xFFFF', u'\r'}, {}}},
        {"one empty stroke", {u"", {Stroke({})}}},
        {"single points", {u"", {Stroke({{0, 0}}), Stroke({{5, -5}}), Stroke({{5, -5}})}}},
        {"ink and text", {u"a", {Stroke({{1, 2}, {3, 4}, {6, 7}}), Stroke({{2, 2}, {2, 3}})}}},
        {"coordinates at the range edges", {u"", {Stroke(edgeWalk), Stroke({{Max, Max}})}}},
        {"jumps across the whole range",
         {u"", {Stroke({{Min, Min}}), Stroke({{Max, Max}, {Min, Min}}), Stroke({{Min, Max}})}}},
        {"pen extremes",
         {u"",
          {Stroke({{1, 1}}, 0, 0), Stroke({{1, 1}}, 0xFFFF, 0xFFFFFFFF),
           Stroke({{1, 1}}, 0xFFFF, 0), Stroke({}, 1, 0x00FFFFFF),
           Stroke({{1, 1}}, 1, 0x00FFFFFF)}}},
    };
}

TEST(InkFormatRoundTrip, EdgeDocumentsReadBackIdentically) {
    for (const NamedContent& document : EdgeDocuments()) {
        SCOPED_TRACE(document.name);
        ExpectRoundTrip(document.content);
    }
}

TEST(InkFormatRoundTrip, RandomDocumentsReadBackIdentically) {
    // A fixed seed builds the same 400 documents on every run, so the index from SCOPED_TRACE
    // names a reproducible case.
    std::mt19937 random(20261212);
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE(i);
        ExpectRoundTrip(RandomInkContent(random));
    }
}

TEST(InkFormatRoundTrip, HandwritingReadsBackIdentically) {
    ExpectRoundTrip(SyntheticHandwriting(20000, 7));
}

TEST(InkFormatRoundTrip, LargestStrokeWithinLimitsReadsBack) {
    std::mt19937 random(3);
    InkStroke stroke;
    // One stroke at the per-stroke point limit, walked in steps of -4 to 4 because random() % 9
    // gives 0 to 8, together with text at its own limit.
    stroke.points.resize(InkMaxPointsPerStroke);
    std::int32_t x = 0, y = 0;
    for (InkPoint& point : stroke.points) {
        x += static_cast<std::int32_t>(random() % 9) - 4;
        y += static_cast<std::int32_t>(random() % 9) - 4;
        point = {x, y};
    }
    InkContent content;
    content.text = std::u16string(InkMaxTextUnits, u'x');
    content.strokes.push_back(std::move(stroke));
    ExpectRoundTrip(content);
}

TEST(InkFormatRoundTrip, ContentBeyondTheLimitsIsNotWritten) {
    struct Case {
        const char* name;
        InkContent content;
    };
    std::vector<Case> cases;
    cases.push_back({"text", {std::u16string(InkMaxTextUnits + 1, u'x'), {}}});
    cases.push_back({"strokes", {u"", std::vector<InkStroke>(InkMaxStrokes + 1)}});
    cases.push_back(
        {"points in a stroke", {u"", {Stroke(std::vector<InkPoint>(InkMaxPointsPerStroke + 1))}}});
    InkContent manyPoints;
    // Adds full strokes until the total passes the limit: with a limit of 10 and 4 points per
    // stroke, n takes 0, 4 and 8, giving 3 strokes and 12 points.
    for (std::uint32_t n = 0; n <= InkMaxTotalPoints; n += InkMaxPointsPerStroke)
        manyPoints.strokes.push_back(Stroke(std::vector<InkPoint>(InkMaxPointsPerStroke)));
    cases.push_back({"points in the note", std::move(manyPoints)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(InkContentWithinLimits(c.content));
        // An empty encoding is how over-limit content is reported.
        EXPECT_TRUE(EncodeInkContent(c.content).empty());
    }
    // The limit is inclusive: exactly InkMaxStrokes strokes, here all empty, is accepted.
    EXPECT_TRUE(InkContentWithinLimits({u"", std::vector<InkStroke>(InkMaxStrokes)}));
}

TEST(InkFormatRoundTrip, EveryChunkSizeReadsTheSameContent) {
    InkContent content = SyntheticHandwriting(300, 11);
    content.text = u"Plan\r\nfor Monday";
    const std::vector<std::uint8_t> bytes = EncodeInkContent(content);
    // Tries every chunk size, from single bytes to the whole stream in one chunk; the ASSERT stops
    // at the first size that fails.
    for (std::size_t chunk = 1; chunk <= bytes.size(); ++chunk) {
        SCOPED_TRACE(chunk);
        InkContent read;
        ASSERT_EQ(ReadInChunks(bytes, chunk, read), InkFormatStatus::Ok);
        ASSERT_TRUE(read == content);
    }
}

TEST(InkFormatRoundTrip, RandomChunkingWithEmptyChunksReadsTheSameContent) {
    std::mt19937 random(5);
    for (int i = 0; i < 50; ++i) {
        const InkContent content = RandomInkContent(random);
        const std::vector<std::uint8_t> bytes = EncodeInkContent(content);
        InkStreamReader reader;
        std::size_t at = 0;
        while (at < bytes.size()) {
            // random() % 64 can be 0, so empty chunks are fed too. The reader must stay Incomplete
            // even after the last byte, until Finish is called.
            const std::size_t size = std::min<std::size_t>(random() % 64, bytes.size() - at);
            ASSERT_TRUE(reader.Feed(std::span(bytes).subspan(at, size)));
            EXPECT_EQ(reader.Status(), InkFormatStatus::Incomplete);
            at += size;
        }
        InkContent read;
        ASSERT_EQ(reader.Finish(read), InkFormatStatus::Ok);
        EXPECT_TRUE(read == content);
    }
}

TEST(InkFormatRoundTrip, HandwritingTakesLittleSpace) {
    // A loose ceiling that only a broken model would exceed; the benchmark reports the figure.
    const InkContent content = SyntheticHandwriting(50000, 1);
    // Divides the encoded size in bytes by PointCount; for 50000 points the ceiling below allows
    // just under 65000 bytes.
    const double bytesPerPoint =
        static_cast<double>(EncodeInkContent(content).size()) / PointCount(content);
    EXPECT_LT(bytesPerPoint, 1.3);
}

} // namespace
