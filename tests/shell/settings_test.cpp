#include "shell/settings.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <set>
#include <string>

namespace {

TEST(SettingsTable, SixteenDistinctNamesInStorageOrder) {
    const wchar_t* expected[] = {L"HideMsg",     L"CalcMode",      L"Minimized",     L"NoteSizeX",
                                 L"NoteSizeY",   L"MinimizedPosX", L"MinimizedPosY", L"MaxPosCalcX",
                                 L"MaxPosCalcY", L"MaxPosNoteX",   L"MaxPosNoteY",   L"NoteScale1",
                                 L"NoteScale2",  L"PenMode",       L"NoteName",      L"NoteDir"};
    int i = 0;
    for (const auto& s : NumberSettings) {
        EXPECT_STREQ(s.name, expected[i++]);
    }
    for (const auto& s : TextSettings) {
        EXPECT_STREQ(s.name, expected[i++]);
    }
    // Each name reaches its own field.
    Settings settings;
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
    EXPECT_EQ(s.MinimizedPosY, 277);
    EXPECT_EQ(s.MinimizedPosX, 190);
    EXPECT_EQ(s.MaxPosCalcX, 100);
    EXPECT_EQ(s.MaxPosCalcY, 65);
    EXPECT_EQ(s.MaxPosNoteX, 100);
    EXPECT_EQ(s.MaxPosNoteY, 65);
}

struct ClampCase {
    const char* what;
    std::int32_t Settings::*field;
    int stored;
    int expected;
};

TEST(ClampToWorkArea, EachPlaceKeepsItsMargin) {
    const WorkArea area{0, 26, 240, 294};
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
    for (const ClampCase& c : cases) {
        Settings s;
        s.*c.field = c.stored;
        ClampToWorkArea(s, area);
        EXPECT_EQ(s.*c.field, c.expected) << c.what;
    }
}

TEST(ClampToWorkArea, NoteWindowUsesItsOwnWidthAndSizesStay) {
    Settings s;
    s.NoteSizeX = 200;
    s.NoteSizeY = 900;
    s.MaxPosNoteX = -300;
    ClampToWorkArea(s, {0, 0, 240, 320});
    EXPECT_EQ(s.MaxPosNoteX, -190);
    EXPECT_EQ(s.NoteSizeX, 200);
    EXPECT_EQ(s.NoteSizeY, 900);
}

TEST(ClampToWorkArea, UpperBoundWinsOnATinyWorkArea) {
    Settings s;
    ClampToWorkArea(s, {0, 0, 10, 10});
    EXPECT_EQ(s.MinimizedPosX, -5);
    EXPECT_EQ(s.MinimizedPosY, -7);
    EXPECT_EQ(s.MaxPosCalcY, 4);
}

} // namespace
