#pragma once
// What a button or a menu item asks the program to do. The values are the WM_COMMAND ids the
// windows carry; the keypad's 101-123 are the calculator's key codes. 131 and 152 are unused.
#include <cstdint>
#include <optional>

enum class Command : std::uint16_t {
    FirstKey = 101,
    LastKey = 123,
    Copy = 124,
    Paste = 125,
    AppMenu = 126,
    CalculatorMode = 127,
    NoteMode = 128,
    NewNote = 129,
    OpenNote = 130,
    EditMenu = 132,
    ToolsMenu = 133,
    PenMode = 134,
    DeleteNote = 135,
    Zoom75 = 136,
    Zoom100 = 137,
    Zoom150 = 138,
    Zoom200 = 139,
    Zoom300 = 140,
    Cut = 141,
    NoteCopy = 142,
    NotePaste = 143,
    Clear = 144,
    SelectAll = 145,
    NoteFolder = 146,
    Recognize = 147,
    ClearAll = 148,
    Undo = 149,
    Redo = 150,
    LoadOnStartup = 151,
    Exit = 153,
    RenameNote = 154,
    Hide = 155,
    Alternates = 157,
    ForgetHandwriting = 158,
};

// The id a window message carries for `command`.
constexpr int CommandId(Command command) {
    return static_cast<int>(command);
}

// The command of the calculator's key `keyCode` (a KeyCode, 101-123).
constexpr Command CommandOfKey(int keyCode) {
    return static_cast<Command>(keyCode);
}

// The key of the calculator's keypad `offset` places after the first.
constexpr Command KeyCommand(int offset) {
    return static_cast<Command>(CommandId(Command::FirstKey) + offset);
}

constexpr bool IsKey(Command command) {
    return command >= Command::FirstKey && command <= Command::LastKey;
}

// The command a window message's id stands for; none for an id no button or item sends.
std::optional<Command> CommandFromId(int id);
