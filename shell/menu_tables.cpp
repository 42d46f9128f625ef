#include "shell/menu_tables.h"

#include "resources/resource.h"
#include "shell/command_ids.h"

namespace {

constexpr MenuItemDef Separator{MenuEntry::Separator, 0, 0};

constexpr MenuItemDef OptionsMenu[] = {
    {MenuEntry::Item, IDS_OPTIONS_NOTE_FOLDER, CmdNoteFolder},
    {MenuEntry::Item, IDS_OPTIONS_LOAD_ON_STARTUP, CmdLoadOnStartup},
};

constexpr MenuItemDef ToolsMenu[] = {
    {MenuEntry::Item, IDS_TOOLS_RECOGNIZE, CmdRecognize},
    Separator,
    {MenuEntry::Item, IDS_ZOOM_75, CmdZoom75},
    {MenuEntry::CheckedItem, IDS_ZOOM_100, CmdZoom100},
    {MenuEntry::Item, IDS_ZOOM_150, CmdZoom150},
    {MenuEntry::Item, IDS_ZOOM_200, CmdZoom200},
    {MenuEntry::Item, IDS_ZOOM_300, CmdZoom300},
    Separator,
    {MenuEntry::Submenu, IDS_TOOLS_OPTIONS, 0},
    Separator,
    {MenuEntry::Item, IDS_TOOLS_RENAME_NOTE, CmdRenameNote},
};

constexpr MenuItemDef EditMenu[] = {
    {MenuEntry::Item, IDS_EDIT_UNDO, CmdUndo},
    {MenuEntry::Item, IDS_EDIT_REDO, CmdRedo},
    Separator,
    {MenuEntry::Item, IDS_EDIT_CUT, CmdCut},
    {MenuEntry::Item, IDS_EDIT_COPY, CmdNoteCopy},
    {MenuEntry::Item, IDS_EDIT_PASTE, CmdNotePaste},
    {MenuEntry::Item, IDS_EDIT_CLEAR, CmdClear},
    {MenuEntry::Item, IDS_EDIT_SELECT_ALL, CmdSelectAll},
    Separator,
    {MenuEntry::Item, IDS_EDIT_CLEAR_ALL, CmdClearAll},
};

constexpr MenuItemDef AppMenu[] = {
    {MenuEntry::Item, IDS_APP_HIDE, CmdHide},
    {MenuEntry::Item, IDS_APP_EXIT, CmdExit},
};

struct ZoomItem {
    int percent;
    int commandId;
};

constexpr ZoomItem ZoomItems[] = {
    {75, CmdZoom75}, {100, CmdZoom100}, {150, CmdZoom150}, {200, CmdZoom200}, {300, CmdZoom300},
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

int ZoomCommandFor(int percent) {
    for (const ZoomItem& item : ZoomItems) {
        if (item.percent == percent) {
            return item.commandId;
        }
    }
    return 0;
}

EditMenuEnabling ComputeEditMenuEnabling(NotePaneQueries& pane) {
    bool selection = pane.HasSelection();
    bool undo = pane.IsModified() && pane.CanUndo();
    bool redo = pane.CanRedo();
    bool paste = pane.CanPaste();
    return {{
        {CmdUndo, undo},
        {CmdRedo, redo},
        {CmdCut, selection},
        {CmdNoteCopy, selection},
        {CmdNotePaste, paste},
        {CmdClear, selection},
        {CmdSelectAll, true},
        {CmdClearAll, true},
    }};
}

MenuPlacement AppMenuPlacement(int clientRight, int clientTop) {
    return {clientRight, clientTop + AppMenuDrop, true, false};
}

MenuPlacement EditMenuPlacement(int clientBottom) {
    return {ToolbarLeft, clientBottom - ToolbarTopFromBottom, false, true};
}

MenuPlacement ToolsMenuPlacement(int clientBottom, int editButtonWidth) {
    return {ToolbarLeft + editButtonWidth, clientBottom - ToolbarTopFromBottom, false, true};
}
