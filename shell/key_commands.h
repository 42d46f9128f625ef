#pragma once
// The keyboard of the calculator: which command each key stands for. A key does exactly
// what a tap on that command's button does.
#include "shell/command_ids.h"

#include <optional>

// A character as the keyboard layout types it; Ctrl with a letter types that letter's
// control character (Ctrl+C is 3). None when the character is no key of the calculator.
std::optional<Command> CommandForCharacter(char16_t typed);

// A key that types no character, by its virtual-key code (F9 is 0x78).
std::optional<Command> CommandForKey(int virtualKey);
