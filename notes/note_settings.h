#pragma once
// The notes' settings, kept between runs with the program's other settings. Field names are
// the names of the stored values.
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int NoteNameCapacity = 100;
constexpr int NoteDirCapacity = 260;

struct NoteSettings {
    std::int32_t NoteScale1 = 100;                // zoom in percent while typing
    std::int32_t NoteScale2 = 200;                // zoom in percent while writing
    std::int32_t PenMode = 0;                     // 0 writing, 1 typing
    wchar_t NoteName[NoteNameCapacity] = L"Note"; // base name of untitled notes
    wchar_t NoteDir[NoteDirCapacity] = L"";       // the documents folder, filled in at start-up
};

// A text setting as UTF-16.
template <std::size_t N> std::u16string SettingText(const wchar_t (&text)[N]) {
    std::u16string value;
    for (std::size_t i = 0; i < N && text[i]; ++i) {
        value += static_cast<char16_t>(text[i]);
    }
    return value;
}

// Copies `value` into a fixed settings buffer when it fits with its terminator.
template <std::size_t N> void StoreSetting(wchar_t (&text)[N], const std::u16string& value) {
    if (value.size() < N) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            text[i] = static_cast<wchar_t>(value[i]);
        }
        text[value.size()] = L'\0';
    }
}
