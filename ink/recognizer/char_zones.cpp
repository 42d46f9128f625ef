#include "ink/recognizer/char_zones.h"

#include <string_view>

namespace recognizer {
namespace {

constexpr float XHeight = 0.6f;
constexpr float Descender = -0.35f;

struct ZoneClass {
    std::u16string_view characters;
    Zone zone;
};

constexpr ZoneClass Zones[] = {
    {u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZbdhkl%", {1.0f, 0.0f}},
    // Many write the f down through the baseline: halfway suits both ways.
    {u"f", {1.0f, Descender / 2}},
    {u"acemnorsuvwxz", {XHeight, 0.0f}},
    {u"gpqy", {XHeight, Descender}},
    {u"it", {0.85f, 0.0f}},
    {u"j", {0.85f, Descender}},
    // Operators as written beside digits: a + about two thirds of a digit's height and
    // an = two fifths, both low, a minus a little below the digits' middle.
    {u"+", {0.77f, 0.1f}},
    {u"-", {0.43f, 0.37f}},
    {u"=", {0.52f, 0.1f}},
    {u"*", {0.85f, 0.3f}},
    {u"/", {1.05f, -0.05f}},
    {u"()", {1.1f, -0.15f}},
    {u",", {0.1f, -0.25f}},
    {u".", {0.07f, 0.0f}},
};

// The zone of every ASCII character, looked up once: the line reader asks for zones in
// its innermost loops.
struct ZoneTable {
    std::optional<Zone> zones[128];
    constexpr ZoneTable() {
        for (const ZoneClass& zone : Zones)
            for (char16_t c : zone.characters)
                zones[c] = zone.zone;
    }
};

constexpr ZoneTable AsciiZones;

} // namespace

std::optional<Zone> ZoneOf(char16_t character) {
    return character < 128 ? AsciiZones.zones[character] : std::nullopt;
}

std::u16string_view SameShapes(char16_t character) {
    static constexpr std::u16string_view Groups[] = {u"cC", u"oO0", u"1lI", u"sS", u"uU", u"vV", u"xX",
                                                      u"wW", u"zZ", u"pP", u"kK", u"yY"};
    for (std::u16string_view group : Groups)
        if (group.find(character) != std::u16string_view::npos)
            return group;
    return {};
}

} // namespace recognizer
