// The calculator's keyboard: which key is which command, typed through the engine as the
// window hands keys to it; and the stored hot key.
#include "shell/key_commands.h"

#include "calc/calc_engine.h"
#include "shell/hot_key.h"
#include "tests/calc/calc_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The command id a key stands for, 0 for none.
int IdOf(std::optional<Command> command) {
    return command ? CommandId(*command) : 0;
}
constexpr int CopyId = CommandId(Command::Copy);
constexpr int PasteId = CommandId(Command::Paste);

TEST(KeyCommands, EachTypedCharacterIsItsKey) {
    const struct {
        char16_t typed;
        int command;
    } cases[] = {
        {u'0', Key0},
        {u'5', Key5},
        {u'9', Key9},
        // Both marks are the decimal key, whatever the locale shows.
        {u'.', KeyDecimal},
        {u',', KeyDecimal},
        {u'+', KeyAdd},
        {u'-', KeySubtract},
        {u'*', KeyMultiply},
        {u'x', KeyMultiply},
        {u'X', KeyMultiply},
        {u'/', KeyDivide},
        {u'%', KeyPercent},
        {u'=', KeyEquals},
        {u'\r', KeyEquals}, // Enter and the keypad's Enter
        {u'\x1B', KeyClear},
        {u'\b', KeyBackspace}, // Esc, Backspace
        {u'\x0C', KeyMemoryClear},
        {u'\x12', KeyMemoryRecall},
        {u'\x10', KeyMemoryAdd},
        {u'\x03', CopyId},
        {u'\x16', PasteId}, // Ctrl+C, Ctrl+V
        // Characters that are no key: letters, a plain "c" and "v", space, line feed.
        {u'a', 0},
        {u'c', 0},
        {u'v', 0},
        {u' ', 0},
        {u'\n', 0},
        {u'(', 0},
        {u'\0', 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IdOf(CommandForCharacter(c.typed)), c.command) << "character " << int(c.typed);
    }
}

TEST(KeyCommands, F9ChangesTheSignAndOtherKeysAreNothing) {
    EXPECT_EQ(IdOf(CommandForKey(0x78)), KeySign);
    for (int key : {0x77, 0x79, 0x43, 0x0D, 0x1B}) {
        EXPECT_EQ(IdOf(CommandForKey(key)), 0) << "virtual key " << key;
    }
}

// Typed text through the engine, display after the last key.
std::string Typed(std::u16string_view text) {
    CalcEngine engine = CommaEngine();
    for (char16_t c : text) {
        if (const std::optional<Command> command = CommandForCharacter(c);
            command && IsKey(*command)) {
            PressKey(engine, CommandId(*command));
        }
    }
    return Narrow(engine.displayText);
}

TEST(KeyCommands, TypedSumsComputeAsTappedOnes) {
    const struct {
        std::u16string_view typed;
        const char* display;
    } cases[] = {
        {u"12*3=", "36"},  {u"12x3\r", "36"},   {u"7.5+0,5=", "8"},         {u"123\b\b", "1"},
        {u"9-4\x1B", "0"}, {u"200+10%", "220"}, {u"5\x10\x1B\x12+1=", "6"}, // M+, C, MR
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Typed(c.typed), c.display) << Narrow(c.typed);
    }
}

TEST(HotKey, StoredValuesAreReadOrReplacedByTheDefault) {
    const HotKeyChoice fallback = DecodeHotKey(DefaultHotKey);
    EXPECT_EQ(fallback.virtualKey, unsigned('C'));
    EXPECT_EQ(fallback.modifiers, 7u); // Alt, Ctrl, Shift
    const struct {
        std::uint32_t stored;
        unsigned modifiers;
        unsigned key;
    } cases[] = {
        {0, 0, 0},         // turned off
        {0x0278, 2, 0x78}, // Ctrl+F9
        {0x0841, 8, 'A'},  // Windows key+A
        {0x0700, 7, 'C'},  // modifiers without a key
        {0x1043, 7, 'C'},  // an unknown modifier
        {0x10743, 7, 'C'}, // bits above the two bytes
        {0xFFFFFFFF, 7, 'C'},
    };
    for (const auto& c : cases) {
        const HotKeyChoice choice = DecodeHotKey(c.stored);
        EXPECT_EQ(choice.modifiers, c.modifiers) << std::hex << c.stored;
        EXPECT_EQ(choice.virtualKey, c.key) << std::hex << c.stored;
    }
}

} // namespace
