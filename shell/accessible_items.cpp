/*
 * Builds the list of things a screen reader finds in the window from the core's current settings
 * and buttons. ButtonNames pairs each button command with the string id of its spoken name.
 * ButtonNameId looks commands up in that table, and AccessibleItems uses it for each visible
 * button before adding the display or the note text. The list is built again on every call, so it
 * follows folding, mode changes and button visibility as they happen.
 */
#include "shell/accessible_items.h"

#include "calc/calc_engine.h"
#include "resources/resource.h"

#include <array>

namespace {

// One row of the name table: the command a button sends and the string id of its name.
struct ButtonName {
    Command command;
    int nameId;
};

// Rows run in the same order as the name ids, 310 to 343. CommandOfKey is used inside a constexpr
// initializer, so it must itself be usable at compile time.
constexpr std::array<ButtonName, ButtonCount> ButtonNames = {{
    {Command::Copy, IDS_NAME_COPY},
    {Command::Paste, IDS_NAME_PASTE},
    {Command::AppMenu, IDS_NAME_MENU},
    {Command::CalculatorMode, IDS_NAME_CALCULATOR},
    {Command::NoteMode, IDS_NAME_NOTE},
    {Command::NewNote, IDS_NAME_NEW},
    {Command::OpenNote, IDS_NAME_OPEN},
    {CommandOfKey(KeyClear), IDS_NAME_CLEAR},
    {CommandOfKey(Key7), IDS_NAME_SEVEN},
    {CommandOfKey(Key8), IDS_NAME_EIGHT},
    {CommandOfKey(Key9), IDS_NAME_NINE},
    {CommandOfKey(KeyDivide), IDS_NAME_DIVIDE},
    {CommandOfKey(KeyBackspace), IDS_NAME_BACKSPACE},
    {CommandOfKey(KeyMemoryClear), IDS_NAME_MEMORY_CLEAR},
    {CommandOfKey(Key4), IDS_NAME_FOUR},
    {CommandOfKey(Key5), IDS_NAME_FIVE},
    {CommandOfKey(Key6), IDS_NAME_SIX},
    {CommandOfKey(KeyMultiply), IDS_NAME_MULTIPLY},
    {CommandOfKey(KeyPercent), IDS_NAME_PERCENT},
    {CommandOfKey(KeyMemoryRecall), IDS_NAME_MEMORY_RECALL},
    {CommandOfKey(Key1), IDS_NAME_ONE},
    {CommandOfKey(Key2), IDS_NAME_TWO},
    {CommandOfKey(Key3), IDS_NAME_THREE},
    {CommandOfKey(KeyAdd), IDS_NAME_PLUS},
    {CommandOfKey(KeySubtract), IDS_NAME_MINUS},
    {CommandOfKey(KeyMemoryAdd), IDS_NAME_MEMORY_ADD},
    {CommandOfKey(Key0), IDS_NAME_ZERO},
    {CommandOfKey(KeyDecimal), IDS_NAME_DECIMAL},
    {CommandOfKey(KeySign), IDS_NAME_CHANGE_SIGN},
    {CommandOfKey(KeyEquals), IDS_NAME_EQUALS},
    {Command::EditMenu, IDS_NAME_EDIT},
    {Command::ToolsMenu, IDS_NAME_TOOLS},
    {Command::PenMode, IDS_NAME_PEN},
    {Command::DeleteNote, IDS_NAME_DELETE},
}};

} // namespace

// Linear search in table order, where the first matching row wins. A command with no row, such as
// a menu-only command, gives 0.
int ButtonNameId(Command command) {
    for (const ButtonName& name : ButtonNames) {
        if (name.command == command) {
            return name.nameId;
        }
    }
    return 0;
}

std::vector<AccessibleItem> AccessibleItems(const AppCore& core) {
    std::vector<AccessibleItem> items;
    const Settings& settings = core.CurrentSettings();
    // Folded, the window holds a single item: the folded button at the window's origin with the
    // folded size. Its button index is -1 because it is not one of the core's KeyButtons. Nothing
    // else is listed.
    if (settings.Minimized) {
        items.push_back({AccessibleKind::Folded, -1, IDS_NAME_FOLDED, IDS_ACTION_PRESS, 0, 0,
                         FoldedWidth, FoldedHeight});
        return items;
    }
    for (const KeyButton& b : core.Buttons()) {
        // Hidden buttons are skipped, so child ids depend on what is shown. The same button can
        // have one id in calculator mode and a different one in note mode.
        if (!b.visible) {
            continue;
        }
        const bool menu = b.kind == MenuButton;
        items.push_back({menu ? AccessibleKind::MenuButton : AccessibleKind::Button, b.index,
                         ButtonNameId(b.command), menu ? IDS_ACTION_OPEN : IDS_ACTION_PRESS, b.x,
                         b.y, b.width, b.height});
    }
    // The display and the note text come after every button and have action id 0, meaning no
    // default action. The note pane's place comes from NotePanePlace at the note mode's size, the
    // same rule LayoutButtons uses to place the pane.
    if (settings.CalcMode) {
        items.push_back({AccessibleKind::Display, -1, IDS_NAME_DISPLAY, 0, DisplayPlace.left,
                         DisplayPlace.top, DisplayPlace.width, DisplayPlace.height});
    } else {
        const ClientSize size = core.ModeSize(Mode::Note);
        const PanePlace pane = NotePanePlace(size.width, size.height);
        items.push_back({AccessibleKind::NoteText, -1, IDS_NAME_NOTE_TEXT, 0, pane.left, pane.top,
                         pane.width, pane.height});
    }
    return items;
}
