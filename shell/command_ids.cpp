/*
 * Maps a window message's id back to a Command. Keypad ids form one contiguous range and are cast
 * straight across. Every other command is found by a linear search of a fixed list, so an id with
 * no command, such as 131 or 152, gives none.
 */
#include "shell/command_ids.h"

namespace {

// Every command other than the keypad's keys.
constexpr Command Named[] = {
    Command::Copy,       Command::Paste,      Command::AppMenu,       Command::CalculatorMode,
    Command::NoteMode,   Command::NewNote,    Command::OpenNote,      Command::EditMenu,
    Command::ToolsMenu,  Command::PenMode,    Command::DeleteNote,    Command::Zoom75,
    Command::Zoom100,    Command::Zoom150,    Command::Zoom200,       Command::Zoom300,
    Command::Cut,        Command::NoteCopy,   Command::NotePaste,     Command::Clear,
    Command::SelectAll,  Command::NoteFolder, Command::Recognize,     Command::ClearAll,
    Command::Undo,       Command::Redo,       Command::LoadOnStartup, Command::Exit,
    Command::RenameNote, Command::Hide,       Command::Alternates,    Command::ForgetHandwriting,
};

} // namespace

std::optional<Command> CommandFromId(int id) {
    // Ids 101-123 match the enum values one to one, so no table is needed; for example, 105
    // becomes the same command as KeyCommand(4).
    if (id >= CommandId(Command::FirstKey) && id <= CommandId(Command::LastKey)) {
        return static_cast<Command>(id);
    }
    // Named must list every command that is not a key; one left out here is reported as none even
    // though the enum has it.
    for (const Command command : Named) {
        if (CommandId(command) == id) {
            return command;
        }
    }
    return std::nullopt;
}
