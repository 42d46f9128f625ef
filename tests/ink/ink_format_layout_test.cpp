// The byte layout is fixed: notes written today must read back in every later build, and
// ink/FORMAT.md must stay true for readers written from it.
#include "ink/ink_format.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// A note written by format version 1: text "Hi\r\n", a six-point stroke 3 units wide in red,
// a dot in the default pen, and an empty stroke.
const std::vector<std::uint8_t> Version1Note = {
    0x89, 0x50, 0x57, 0x49, 0x0D, 0x0A, 0x1A, 0x0A, 0x01, 0x00, 0x00, 0x00, 0x04, 0x00,
    0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x1D, 0x00, 0x00, 0x00,
    0x48, 0x00, 0x69, 0x00, 0x0D, 0x00, 0x0A, 0x00, 0xBD, 0x3F, 0xF8, 0xE0, 0x00, 0x00,
    0x1F, 0xF7, 0x2B, 0x94, 0xA1, 0x10, 0x90, 0x8F, 0xF8, 0xD6, 0x6B, 0xE1, 0xC3, 0xBF,
    0x04, 0x00, 0x32, 0x6E, 0x84, 0x20, 0x74, 0x40, 0x00, 0xFA, 0xD7, 0x24, 0xA2,
};

InkContent Version1NoteContent() {
    InkContent content;
    content.text = u"Hi\r\n";
    InkStroke first;
    first.points = {{10, 10}, {11, 12}, {13, 15}, {14, 19}, {14, 22}, {-3, 22}};
    first.width = 3;
    first.color = 0x000000FF;
    InkStroke dot;
    dot.points = {{30, 8}};
    content.strokes = {first, dot, InkStroke{}};
    return content;
}

TEST(InkFormatLayout, AVersion1NoteReadsBackAndIsWrittenTheSameWay) {
    InkContent read;
    ASSERT_EQ(DecodeInkContent(Version1Note, read), InkFormatStatus::Ok);
    EXPECT_TRUE(read == Version1NoteContent());
    EXPECT_EQ(EncodeInkContent(Version1NoteContent()), Version1Note);
}

TEST(InkFormatLayout, AnEmptyNoteIsHeaderAndChecksum) {
    const std::vector<std::uint8_t> expected = {
        0x89, 0x50, 0x57, 0x49, 0x0D, 0x0A, 0x1A, 0x0A, 1, 0, 0, 0, 0,    0,    0,    0,
        0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0, 0, 0x64, 0xF2, 0x11, 0x63,
    };
    EXPECT_EQ(EncodeInkContent({}), expected);
}

TEST(InkFormatLayout, ChecksumIsTheCommonCrc32) {
    constexpr std::string_view Check = "123456789";
    const std::vector<std::uint8_t> bytes(Check.begin(), Check.end());
    EXPECT_EQ(InkStreamChecksum(bytes), 0xCBF43926u);
    EXPECT_EQ(InkStreamChecksum({}), 0u);
}

} // namespace
