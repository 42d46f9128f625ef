#pragma once
// What the note pane benchmarks share: the pane's window style, a millisecond clock, and a
// saved note handed to the pane through its stream-in call.
#include "ink/rich_ink.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// A visible child pane with a vertical scroll bar, as the note window creates it.
inline constexpr DWORD PaneStyle = 0x50200104;

inline double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A note in the file format, read by the pane from its start.
struct NoteSource {
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
};

inline std::uint32_t RICH_INK_CALLBACK ReadNote(std::uintptr_t cookie, std::uint8_t* buffer,
                                                std::int32_t count, std::int32_t* done) {
    auto& s = *reinterpret_cast<NoteSource*>(cookie);
    const std::size_t n = std::min<std::size_t>(std::size_t(count), s.bytes.size() - s.at);
    std::memcpy(buffer, s.bytes.data() + s.at, n);
    s.at += n;
    *done = static_cast<std::int32_t>(n);
    return 0;
}

// Opens the note in the pane as a saved note is opened; whether the pane took all of it.
inline bool StreamIn(HWND pane, NoteSource& note) {
    EDITSTREAM stream{reinterpret_cast<std::uintptr_t>(&note), 0, ReadNote};
    SendMessageW(pane, EM_STREAMIN, 0x10802, reinterpret_cast<LPARAM>(&stream));
    return note.at == note.bytes.size() && stream.dwError == 0;
}

} // namespace bench
