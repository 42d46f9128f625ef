// Writes the seed inputs of the note file fuzz target into a folder:
//   ink_format_seeds <folder>
// Each seed is one mode byte (see tests/fuzz/ink_format_fuzz.cpp) followed by a stream:
// sound notes of several kinds, and damaged ones.
#include "ink/ink_format.h"
#include "tests/ink/ink_format_samples.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// Mode bytes as the fuzz target reads them: the low bit is the Reseal flag, and the value above it
// is shifted left by one, as in 2 << 1 and Whole | Reseal.
constexpr std::uint8_t Whole = 7 << 1;
constexpr std::uint8_t ByteByByte = 0;
constexpr std::uint8_t Reseal = 1;

bool WriteSeed(const std::string& folder, const std::string& name, std::uint8_t mode,
               const std::vector<std::uint8_t>& stream) {
    // Returns false if the file could not be created or any write failed, since either leaves the
    // stream in a failed state.
    std::ofstream file(folder + "/" + name, std::ios::binary);
    file.put(static_cast<char>(mode));
    file.write(reinterpret_cast<const char*>(stream.data()),
               static_cast<std::streamsize>(stream.size()));
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    InkContent small;
    small.text = u"Call Ann\r\n";
    InkStroke stroke;
    stroke.points = {{10, 10}, {11, 12}, {13, 15}, {14, 19}, {14, 22}};
    stroke.width = 2;
    stroke.color = 0x00FF0000;
    small.strokes = {stroke, InkStroke{{{30, 8}}, 1, 0}};
    // The fixed seed makes the random notes the same on every run. The two RandomInkContent calls
    // below draw in turn, so random-1 and random-2 differ.
    std::mt19937 random(1);
    InkContent handwriting = SyntheticHandwriting(400, 2);
    handwriting.text = u"Plan";

    const std::vector<std::uint8_t> smallStream = EncodeInkContent(small);
    // Cuts the last 9 bytes; this and flipped[40] below need smallStream longer than 40 bytes.
    std::vector<std::uint8_t> truncated(smallStream.begin(), smallStream.end() - 9);
    std::vector<std::uint8_t> flipped = smallStream;
    flipped[40] ^= 0x10;
    std::vector<std::uint8_t> trailing = smallStream;
    trailing.push_back(0);

    // Using &= keeps writing the remaining seeds after a failure, and the exit code is 1 if any
    // seed failed.
    bool ok = true;
    ok &= WriteSeed(folder, "empty-note", Whole, EncodeInkContent({}));
    ok &= WriteSeed(folder, "text-only", ByteByByte, EncodeInkContent({u"Shopping list", {}}));
    ok &= WriteSeed(folder, "small-note", Whole, smallStream);
    ok &= WriteSeed(folder, "small-note-resealed", Whole | Reseal, smallStream);
    ok &= WriteSeed(folder, "handwriting", Whole | Reseal, EncodeInkContent(handwriting));
    ok &= WriteSeed(folder, "random-1", 2 << 1, EncodeInkContent(RandomInkContent(random)));
    ok &= WriteSeed(folder, "random-2", Whole | Reseal, EncodeInkContent(RandomInkContent(random)));
    ok &= WriteSeed(folder, "truncated", 1 << 1, truncated);
    ok &= WriteSeed(folder, "flipped-bit", Whole, flipped);
    ok &= WriteSeed(folder, "flipped-bit-resealed", Whole | Reseal, flipped);
    ok &= WriteSeed(folder, "trailing-byte", Whole, trailing);
    // Bytes that were never an encoded note, to test rejection of foreign input.
    ok &= WriteSeed(folder, "foreign", Whole, {'h', 'e', 'l', 'l', 'o'});
    return ok ? 0 : 1;
}
