#include "shell/menu_tables.h"

#include "shell/command_ids.h"

namespace {

constexpr MenuItemDef Separator{MenuEntry::Separator, 0, 0};

constexpr MenuItemDef OptionsMenu[] = {
    {MenuEntry::Item, 12, CmdNoteFolder},    // "Note folder..."
    {MenuEntry::Item, 21, CmdLoadOnStartup}, // "Load on startup"
};

constexpr MenuItemDef ToolsMenu[] = {
    {MenuEntry::Item, 13, CmdRecognize}, // "Recognize"
    Separator,
    {MenuEntry::Item, 1, CmdZoom75},
    {MenuEntry::CheckedItem, 2, CmdZoom100},
    {MenuEntry::Item, 3, CmdZoom150},
    {MenuEntry::Item, 4, CmdZoom200},
    {MenuEntry::Item, 5, CmdZoom300},
    Separator,
    {MenuEntry::Submenu, 25, 0}, // "Options"
    Separator,
    {MenuEntry::Item, 24, CmdRenameNote}, // "Rename Note..."
};

constexpr MenuItemDef EditMenu[] = {
    {MenuEntry::Item, 15, CmdUndo},
    {MenuEntry::Item, 16, CmdRedo},
    Separator,
    {MenuEntry::Item, 6, CmdCut},
    {MenuEntry::Item, 7, CmdNoteCopy},
    {MenuEntry::Item, 8, CmdNotePaste},
    {MenuEntry::Item, 9, CmdClear},
    {MenuEntry::Item, 10, CmdSelectAll},
    Separator,
    {MenuEntry::Item, 14, CmdClearAll},
};

constexpr MenuItemDef AppMenu[] = {
    {MenuEntry::Item, 27, CmdHide},
    {MenuEntry::Item, 23, CmdExit},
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
