#pragma once
// The sixteen values the program keeps between runs, their defaults, the order in which
// they are stored, and the clamp that keeps the stored window places on the screen.
#include "notes/note_settings.h"
#include "shell/window_geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>

// Field names are the names of the stored values; the notes' own come from NoteSettings.
struct Settings : NoteSettings {
    std::int32_t HideMsg = 1;
    std::int32_t CalcMode = 1;
    std::int32_t Minimized = 0;
    std::int32_t NoteSizeX = 125;
    std::int32_t NoteSizeY = 128;
    std::int32_t MinimizedPosX = 190;
    std::int32_t MinimizedPosY = 285;
    std::int32_t MaxPosCalcX = 100;
    std::int32_t MaxPosCalcY = 65;
    std::int32_t MaxPosNoteX = 100;
    std::int32_t MaxPosNoteY = 65;
};

struct NumberSetting {
    const wchar_t* name;
    std::int32_t Settings::*field;
};

struct TextSetting {
    const wchar_t* name;
    wchar_t* (*buffer)(Settings&);
    const wchar_t* (*text)(const Settings&);
    std::size_t capacity; // in characters, the terminating zero included
};

// Stored in this order: every number, then the two texts.
extern const std::array<NumberSetting, 14> NumberSettings;
extern const std::array<TextSetting, 2> TextSettings;

// Brings the stored note window size within the smallest window and the work area, keeps the
// folded button wholly inside the work area and at least 10 pixels of an open window inside
// it on the left and right; an open window may stick out 6 pixels at the top and keeps 6
// pixels inside at the bottom. Any stored 32-bit value is handled without overflow. Places
// are screen pixels; sizes and margins are the window's own pixels, `scale` screen pixels
// each, so a note window keeps its size in them from one screen to another.
void ClampToWorkArea(Settings& settings, const WorkArea& area, int scale = 1);

// A stored choice outside the values it can take is read as its default: a PenMode other
// than writing (0) or typing (1) would leave a pane that takes neither.
void DropUnknownChoices(Settings& settings);
