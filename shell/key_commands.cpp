#include "shell/key_commands.h"

#include "calc/calc_engine.h"

#include <array>

namespace {

struct CharacterBinding {
    char16_t typed;
    Command command;
};

constexpr Command Key(KeyCode code) {
    return static_cast<Command>(code);
}

// Both marks type the decimal key, whichever the locale shows, as the numeric keypad's
// decimal key types the layout's own. Enter types a carriage return, Esc an escape and
// Backspace a backspace.
constexpr std::array<CharacterBinding, 30> CharacterBindings = {{
    {u'0', Key(Key0)},
    {u'1', Key(Key1)},
    {u'2', Key(Key2)},
    {u'3', Key(Key3)},
    {u'4', Key(Key4)},
    {u'5', Key(Key5)},
    {u'6', Key(Key6)},
    {u'7', Key(Key7)},
    {u'8', Key(Key8)},
    {u'9', Key(Key9)},
    {u'.', Key(KeyDecimal)},
    {u',', Key(KeyDecimal)},
    {u'+', Key(KeyAdd)},
    {u'-', Key(KeySubtract)},
    {u'*', Key(KeyMultiply)},
    {u'x', Key(KeyMultiply)},
    {u'X', Key(KeyMultiply)},
    {u'/', Key(KeyDivide)},
    {u'=', Key(KeyEquals)},
    {u'\r', Key(KeyEquals)},
    {u'%', Key(KeyPercent)},
    {u'\x1B', Key(KeyClear)},
    {u'\b', Key(KeyBackspace)},
    {u'\x0C', Key(KeyMemoryClear)},  // Ctrl+L
    {u'\x12', Key(KeyMemoryRecall)}, // Ctrl+R
    {u'\x10', Key(KeyMemoryAdd)},    // Ctrl+P
    {u'\x03', Command::Copy},        // Ctrl+C
    {u'\x16', Command::Paste},       // Ctrl+V
    {u'\x2212', Key(KeySubtract)},   // the minus sign some layouts type
    {u'\xD7', Key(KeyMultiply)},     // the multiplication sign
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
        return Key(KeySign);
    }
    return std::nullopt;
}
