/*
 * Holds constant menu definitions for the options, tools, edit and application menus, exposes them
 * as spans, maps zoom percentages to commands, and computes which edit items are enabled and where
 * each menu opens. The tables are constexpr arrays, so the returned spans stay valid for the whole
 * run. In the tools menu the 100 percent zoom item starts checked, and the Submenu entry carries
 * no command, standing where the options items go.
 */
#include "shell/menu_tables.h"

#include "resources/resource.h"
#include "shell/command_ids.h"

namespace {

// A separator carries neither a string nor a command; both are 0.
constexpr MenuItemDef Separator{MenuEntry::Separator, 0, 0};

constexpr MenuItemDef OptionsMenu[] = {
    {MenuEntry::Item, IDS_OPTIONS_NOTE_FOLDER, CommandId(Command::NoteFolder)},
    {MenuEntry::Item, IDS_OPTIONS_LOAD_ON_STARTUP, CommandId(Command::LoadOnStartup)},
};

constexpr MenuItemDef ToolsMenu[] = {
    {MenuEntry::Item, IDS_TOOLS_RECOGNIZE, CommandId(Command::Recognize)},
    {MenuEntry::Item, IDS_TOOLS_ALTERNATES, CommandId(Command::Alternates)},
    {MenuEntry::Item, IDS_TOOLS_FORGET_HANDWRITING, CommandId(Command::ForgetHandwriting)},
    Separator,
    {MenuEntry::Item, IDS_ZOOM_75, CommandId(Command::Zoom75)},
    {MenuEntry::CheckedItem, IDS_ZOOM_100, CommandId(Command::Zoom100)},
    {MenuEntry::Item, IDS_ZOOM_150, CommandId(Command::Zoom150)},
    {MenuEntry::Item, IDS_ZOOM_200, CommandId(Command::Zoom200)},
    {MenuEntry::Item, IDS_ZOOM_300, CommandId(Command::Zoom300)},
    Separator,
    {MenuEntry::Submenu, IDS_TOOLS_OPTIONS, 0},
    Separator,
    {MenuEntry::Item, IDS_TOOLS_RENAME_NOTE, CommandId(Command::RenameNote)},
};

constexpr MenuItemDef EditMenu[] = {
    {MenuEntry::Item, IDS_EDIT_UNDO, CommandId(Command::Undo)},
    {MenuEntry::Item, IDS_EDIT_REDO, CommandId(Command::Redo)},
    Separator,
    {MenuEntry::Item, IDS_EDIT_CUT, CommandId(Command::Cut)},
    {MenuEntry::Item, IDS_EDIT_COPY, CommandId(Command::NoteCopy)},
    {MenuEntry::Item, IDS_EDIT_PASTE, CommandId(Command::NotePaste)},
    {MenuEntry::Item, IDS_EDIT_CLEAR, CommandId(Command::Clear)},
    {MenuEntry::Item, IDS_EDIT_SELECT_ALL, CommandId(Command::SelectAll)},
    Separator,
    {MenuEntry::Item, IDS_EDIT_CLEAR_ALL, CommandId(Command::ClearAll)},
};

constexpr MenuItemDef AppMenu[] = {
    {MenuEntry::Item, IDS_APP_HIDE, CommandId(Command::Hide)},
    {MenuEntry::Item, IDS_APP_EXIT, CommandId(Command::Exit)},
};

struct ZoomItem {
    int percent;
    int commandId;
};

// The percentages match the zoom items of the tools menu, one command each.
constexpr ZoomItem ZoomItems[] = {
    {75, CommandId(Command::Zoom75)},   {100, CommandId(Command::Zoom100)},
    {150, CommandId(Command::Zoom150)}, {200, CommandId(Command::Zoom200)},
    {300, CommandId(Command::Zoom300)},
};

// Height of the note toolbar plus the mode bar below it: the Edit and Tools menus open
// upwards from the toolbar's top edge.
constexpr int ToolbarTopFromBottom = 35;
constexpr int ToolbarLeft = 2;
constexpr int AppMenuDrop = 13;

} // namespace

std::span<const MenuItemDef> OptionsMenuItems() {
    return OptionsMenu;
}
std::span<const MenuItemDef> ToolsMenuItems() {
    return ToolsMenu;
}
std::span<const MenuItemDef> EditMenuItems() {
    return EditMenu;
}
std::span<const MenuItemDef> AppMenuItems() {
    return AppMenu;
}

// A linear search, e.g. 150 gives Zoom150's id.
int ZoomCommandFor(int percent) {
    for (const ZoomItem& item : ZoomItems) {
        if (item.percent == percent) {
            return item.commandId;
        }
    }
    // Any percent not in the table gives 0, e.g. 125.
    return 0;
}

EditMenuEnabling ComputeEditMenuEnabling(NotePaneQueries& pane) {
    bool selection = pane.HasSelection();
    // Undo is offered only while the pane reports a modification, even when CanUndo alone is true.
    bool undo = pane.IsModified() && pane.CanUndo();
    bool redo = pane.CanRedo();
    bool paste = pane.CanPaste();
    // Select All and Clear All are always enabled; Cut, Copy and Clear follow the selection and
    // Paste what the pane can paste.
    return {{
        {CommandId(Command::Undo), undo},
        {CommandId(Command::Redo), redo},
        {CommandId(Command::Cut), selection},
        {CommandId(Command::NoteCopy), selection},
        {CommandId(Command::NotePaste), paste},
        {CommandId(Command::Clear), selection},
        {CommandId(Command::SelectAll), true},
        {CommandId(Command::ClearAll), true},
    }};
}

MenuPlacement AppMenuPlacement(int clientRight, int clientTop) {
    // Opens at the client's right edge, 13 pixels below its top, with both flags the reverse of
    // the Edit and Tools menus'.
    return {clientRight, clientTop + AppMenuDrop, true, false};
}

MenuPlacement EditMenuPlacement(int clientBottom) {
    // E.g. a client bottom of 300 opens the Edit menu at (2, 265), the toolbar's top edge.
    return {ToolbarLeft, clientBottom - ToolbarTopFromBottom, false, true};
}

MenuPlacement ToolsMenuPlacement(int clientBottom, int editButtonWidth) {
    // Tools opens just past the Edit button: with an Edit button 30 wide and a bottom of 300, at
    // (32, 265).
    return {ToolbarLeft + editButtonWidth, clientBottom - ToolbarTopFromBottom, false, true};
}
