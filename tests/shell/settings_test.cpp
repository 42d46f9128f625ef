/*
 * Checks the settings table, the default values and the rules that rewrite loaded settings:
 * DropUnknownChoices for PenMode, and ClampToWorkArea for places and sizes. ClampCase and
 * ExpectClamped run each case on fresh default settings, so only one field differs from the
 * defaults. On the work areas used here, a calculator or note window keeps at least 10 pixels
 * across the work area at the left and right, may sit up to 6 pixels above its top, and keeps 6 at
 * its bottom. The folded button stays inside at the left and top and 15 and 17 pixels in from the
 * right and bottom.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <set>
#include <string>

namespace {

TEST(SettingsTable, SixteenDistinctNamesInStorageOrder) {
    const wchar_t* expected[] = {L"HideMsg",     L"CalcMode",      L"Minimized",     L"NoteSizeX",
                                 L"NoteSizeY",   L"MinimizedPosX", L"MinimizedPosY", L"MaxPosCalcX",
                                 L"MaxPosCalcY", L"MaxPosNoteX",   L"MaxPosNoteY",   L"NoteScale1",
                                 L"NoteScale2",  L"PenMode",       L"NoteName",      L"NoteDir"};
    // Number names come first, then the two texts, so one index walks both tables in storage
    // order.
    int i = 0;
    for (const auto& s : NumberSettings) {
        EXPECT_STREQ(s.name, expected[i++]);
    }
    for (const auto& s : TextSettings) {
        EXPECT_STREQ(s.name, expected[i++]);
    }
    // Each name reaches its own field.
    Settings settings;
    // A set of field addresses as large as the table proves that no two names share a field.
    std::set<std::int32_t*> fields;
    for (const auto& s : NumberSettings) {
        fields.insert(&(settings.*s.field));
    }
    EXPECT_EQ(fields.size(), NumberSettings.size());
    EXPECT_EQ(TextSettings[0].buffer(settings), settings.NoteName);
    EXPECT_EQ(TextSettings[1].text(settings), settings.NoteDir);
    EXPECT_EQ(TextSettings[0].capacity, 100u);
    EXPECT_EQ(TextSettings[1].capacity, 260u);
}

TEST(DropUnknownChoices, APenModeOutsideItsValuesIsReadAsTheDefault) {
    const struct {
        std::int32_t stored;
        std::int32_t used;
    } cases[] = {{0, 0}, {1, 1}, {2, 0}, {-1, 0}, {INT32_MIN, 0}, {INT32_MAX, 0}};
    for (const auto& c : cases) {
        Settings s;
        s.PenMode = c.stored;
        DropUnknownChoices(s);
        EXPECT_EQ(s.PenMode, c.used) << c.stored;
    }
}

TEST(SettingsDefaults, AreTheFirstStartValues) {
    const Settings s;
    EXPECT_EQ(s.HideMsg, 1);
    EXPECT_EQ(s.CalcMode, 1);
    EXPECT_EQ(s.Minimized, 0);
    EXPECT_EQ(s.NoteSizeX, 125);
    EXPECT_EQ(s.NoteSizeY, 128);
    EXPECT_EQ(s.MinimizedPosX, 190);
    EXPECT_EQ(s.MinimizedPosY, 285);
    EXPECT_EQ(s.MaxPosCalcX, 100);
    EXPECT_EQ(s.MaxPosCalcY, 65);
    EXPECT_EQ(s.MaxPosNoteX, 100);
    EXPECT_EQ(s.MaxPosNoteY, 65);
    EXPECT_EQ(s.NoteScale1, 100);
    EXPECT_EQ(s.NoteScale2, 200);
    EXPECT_EQ(s.PenMode, 0);
    EXPECT_STREQ(s.NoteName, L"Note");
}

TEST(ClampToWorkArea, DefaultsOnAHandheldScreen) {
    Settings s;
    ClampToWorkArea(s, {0, 26, 240, 294});
    // Only the folded button's Y moves on this area: 285 lies past 294 - 17, so it drops to 277,
    // while the other defaults already fit.
    EXPECT_EQ(s.MinimizedPosY, 277);
    EXPECT_EQ(s.MinimizedPosX, 190);
    EXPECT_EQ(s.MaxPosCalcX, 100);
    EXPECT_EQ(s.MaxPosCalcY, 65);
    EXPECT_EQ(s.MaxPosNoteX, 100);
    EXPECT_EQ(s.MaxPosNoteY, 65);
}

struct ClampCase {
    const char* what;
    // Pointer to the Settings field that a case stores into and checks.
    std::int32_t Settings::*field;
    int stored;
    int expected;
};

// Each case alone on default settings: the stored value and what the clamp makes of it.
template <std::size_t N> void ExpectClamped(const ClampCase (&cases)[N], const WorkArea& area) {
    for (const ClampCase& c : cases) {
        Settings s;
        // Only this field departs from the defaults, so each case tests one rule alone.
        s.*c.field = c.stored;
        ClampToWorkArea(s, area);
        EXPECT_EQ(s.*c.field, c.expected) << c.what;
    }
}

TEST(ClampToWorkArea, EachPlaceKeepsItsMargin) {
    const WorkArea area{0, 26, 240, 294};
    // Calculator X runs from -115, where its right edge sits 10 pixels inside the left, to 230, 10
    // pixels inside the right. A folded X of 230 drops to 225.
    const ClampCase cases[] = {
        {"calculator far left", &Settings::MaxPosCalcX, -200, -115},
        {"calculator 10 px inside left", &Settings::MaxPosCalcX, -115, -115},
        {"calculator far right", &Settings::MaxPosCalcX, 500, 230},
        {"calculator above top", &Settings::MaxPosCalcY, 0, 20},
        {"calculator below bottom", &Settings::MaxPosCalcY, 400, 288},
        {"note above top", &Settings::MaxPosNoteY, -50, 20},
        {"note far right", &Settings::MaxPosNoteX, 239, 230},
        {"folded above top", &Settings::MinimizedPosY, 0, 26},
        {"folded left of screen", &Settings::MinimizedPosX, -3, 0},
        {"folded right edge", &Settings::MinimizedPosX, 230, 225},
    };
    ExpectClamped(cases, area);
}

TEST(ClampToWorkArea, NoteWindowUsesItsOwnWidth) {
    Settings s;
    s.NoteSizeX = 200;
    s.MaxPosNoteX = -300;
    ClampToWorkArea(s, {0, 0, 240, 320});
    // The lower bound follows the note's own width: 10 - 200 gives -190.
    EXPECT_EQ(s.MaxPosNoteX, -190);
    EXPECT_EQ(s.NoteSizeX, 200);
}

// Whatever a 32-bit value holds, the window ends up reachable and no sum overflows (the
// sanitizer build would report one).
TEST(ClampToWorkArea, HostileStoredValuesEndInsideTheRules) {
    const WorkArea area{0, 26, 240, 294};
    // INT32_MIN and INT32_MAX land on the same bounds as the far values of the earlier cases.
    // Sizes rise to the 125 by 128 minimum and fall to the 240 by 268 work area.
    const ClampCase cases[] = {
        {"calculator x INT_MIN", &Settings::MaxPosCalcX, INT32_MIN, -115},
        {"calculator x INT_MAX", &Settings::MaxPosCalcX, INT32_MAX, 230},
        {"calculator y INT_MIN", &Settings::MaxPosCalcY, INT32_MIN, 20},
        {"calculator y INT_MAX", &Settings::MaxPosCalcY, INT32_MAX, 288},
        {"note x INT_MIN", &Settings::MaxPosNoteX, INT32_MIN, -115},
        {"note x INT_MAX", &Settings::MaxPosNoteX, INT32_MAX, 230},
        {"note y INT_MIN", &Settings::MaxPosNoteY, INT32_MIN, 20},
        {"folded x INT_MIN", &Settings::MinimizedPosX, INT32_MIN, 0},
        {"folded x INT_MAX", &Settings::MinimizedPosX, INT32_MAX, 225},
        {"folded y INT_MAX", &Settings::MinimizedPosY, INT32_MAX, 277},
        {"folded y 0", &Settings::MinimizedPosY, 0, 26},
        // Sizes: never below the calculator, never beyond the work area.
        {"width INT_MIN", &Settings::NoteSizeX, INT32_MIN, 125},
        {"width 0", &Settings::NoteSizeX, 0, 125},
        {"width INT_MAX", &Settings::NoteSizeX, INT32_MAX, 240},
        {"height INT_MIN", &Settings::NoteSizeY, INT32_MIN, 128},
        {"height 0", &Settings::NoteSizeY, 0, 128},
        {"height INT_MAX", &Settings::NoteSizeY, INT32_MAX, 268},
        {"height within", &Settings::NoteSizeY, 200, 200},
    };
    ExpectClamped(cases, area);
}

TEST(ClampToWorkArea, AHugeNoteWidthIsClampedBeforeItPlacesTheWindow) {
    Settings s;
    s.NoteSizeX = INT32_MAX;
    s.MaxPosNoteX = INT32_MIN;
    ClampToWorkArea(s, {0, 0, 240, 320});
    // The width is clamped first, so the left bound becomes 10 - 240 = -230 rather than being
    // worked out from INT32_MAX.
    EXPECT_EQ(s.NoteSizeX, 240);
    EXPECT_EQ(s.MaxPosNoteX, -230);
}

TEST(ClampToWorkArea, AWorkAreaSmallerThanTheCalculatorKeepsTheSmallestWindow) {
    Settings s;
    s.NoteSizeX = 50;
    s.NoteSizeY = 500;
    ClampToWorkArea(s, {0, 0, 100, 100});
    // Where the minimum and the work area disagree, the minimum of 125 by 128 wins in both
    // directions.
    EXPECT_EQ(s.NoteSizeX, 125);
    EXPECT_EQ(s.NoteSizeY, 128);
}

TEST(ClampToWorkArea, UpperBoundWinsOnATinyWorkArea) {
    Settings s;
    ClampToWorkArea(s, {0, 0, 10, 10});
    // The folded button's lower bound of 0 exceeds its upper bound of 10 - 15 = -5, and the upper
    // bound is kept; Y likewise gives 10 - 17 = -7.
    EXPECT_EQ(s.MinimizedPosX, -5);
    EXPECT_EQ(s.MinimizedPosY, -7);
    // The default 65 falls to the upper bound 10 - 6 = 4.
    EXPECT_EQ(s.MaxPosCalcY, 4);
}

} // namespace
