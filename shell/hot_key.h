#pragma once
// The hot key that gives the calculator the keyboard, as kept in the registry value
// "HotKey": the virtual-key code in the low byte and the modifiers in the next, as
// RegisterHotKey takes them (Alt 1, Ctrl 2, Shift 4, Windows key 8). 0 turns it off.
#include <cstdint>

struct HotKeyChoice {
    unsigned modifiers;
    unsigned virtualKey; // 0: no hot key
};

// Ctrl+Alt+Shift+C: no common program and no keyboard layout's AltGr (Ctrl+Alt) characters
// use Shift with both.
constexpr std::uint32_t DefaultHotKey = 0x0743;

// What a stored value asks for. A value that is not 0 and names no key, or has bits beyond
// the key and the four modifiers, is taken as the default.
HotKeyChoice DecodeHotKey(std::uint32_t stored);
