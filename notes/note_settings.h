#pragma once
// The notes' settings, kept between runs with the program's other settings. Field names are
// the names of the stored values.
#include <cstdint>

constexpr int NoteNameCapacity = 100;
constexpr int NoteDirCapacity = 260;

struct NoteSettings {
    std::int32_t NoteScale1 = 100;                // zoom in percent while typing
    std::int32_t NoteScale2 = 200;                // zoom in percent while writing
    std::int32_t PenMode = 0;                     // 0 writing, 1 typing
    wchar_t NoteName[NoteNameCapacity] = L"Note"; // base name of untitled notes
    wchar_t NoteDir[NoteDirCapacity] = L"";       // the documents folder, filled in at start-up
};
