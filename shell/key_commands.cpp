#include "shell/key_commands.h"

#include "calc/calc_engine.h"

#include <array>

namespace {

struct CharacterBinding {
    char16_t typed;
    Command command;
};

// Both marks type the decimal key, whichever the locale shows, as the numeric keypad's
// decimal key types the layout's own. Enter types a carriage return, Esc an escape and
// Backspace a backspace.
constexpr std::array<CharacterBinding, 30> CharacterBindings = {{
    {u'0', CommandOfKey(Key0)},
    {u'1', CommandOfKey(Key1)},
    {u'2', CommandOfKey(Key2)},
    {u'3', CommandOfKey(Key3)},
    {u'4', CommandOfKey(Key4)},
    {u'5', CommandOfKey(Key5)},
    {u'6', CommandOfKey(Key6)},
    {u'7', CommandOfKey(Key7)},
    {u'8', CommandOfKey(Key8)},
    {u'9', CommandOfKey(Key9)},
    {u'.', CommandOfKey(KeyDecimal)},
    {u',', CommandOfKey(KeyDecimal)},
    {u'+', CommandOfKey(KeyAdd)},
    {u'-', CommandOfKey(KeySubtract)},
    {u'*', CommandOfKey(KeyMultiply)},
    {u'x', CommandOfKey(KeyMultiply)},
    {u'X', CommandOfKey(KeyMultiply)},
    {u'/', CommandOfKey(KeyDivide)},
    {u'=', CommandOfKey(KeyEquals)},
    {u'\r', CommandOfKey(KeyEquals)},
    {u'%', CommandOfKey(KeyPercent)},
    {u'\x1B', CommandOfKey(KeyClear)},
    {u'\b', CommandOfKey(KeyBackspace)},
    {u'\x0C', CommandOfKey(KeyMemoryClear)},  // Ctrl+L
    {u'\x12', CommandOfKey(KeyMemoryRecall)}, // Ctrl+R
    {u'\x10', CommandOfKey(KeyMemoryAdd)},    // Ctrl+P
    {u'\x03', Command::Copy},                 // Ctrl+C
    {u'\x16', Command::Paste},                // Ctrl+V
    {u'\x2212', CommandOfKey(KeySubtract)},   // the minus sign some layouts type
    {u'\xD7', CommandOfKey(KeyMultiply)},     // the multiplication sign
}};

constexpr int VirtualKeyF9 = 0x78;

} // namespace

std::optional<Command> CommandForCharacter(char16_t typed) {
    for (const CharacterBinding& binding : CharacterBindings) {
        if (binding.typed == typed) {
            return binding.command;
        }
    }
    return std::nullopt;
}

std::optional<Command> CommandForKey(int virtualKey) {
    if (virtualKey == VirtualKeyF9) {
        return CommandOfKey(KeySign);
    }
    return std::nullopt;
}
