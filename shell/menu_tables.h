#pragma once
// The four popup menus as data, and the rules that set their enabling and check marks
// each time they open. Item texts are string-table ids.
#include <span>

enum class MenuEntry { Item, CheckedItem, Separator, Submenu };

struct MenuItemDef {
    MenuEntry kind;
    int stringId;  // 0 for a separator
    int commandId; // 0 for a separator or a submenu
};

std::span<const MenuItemDef> OptionsMenuItems();
std::span<const MenuItemDef> ToolsMenuItems(); // its Submenu item takes the options menu
std::span<const MenuItemDef> EditMenuItems();
std::span<const MenuItemDef> AppMenuItems();

// The zoom command whose item carries the check mark at `percent`; 0 when none does.
int ZoomCommandFor(int percent);

// The answers the note pane gives when the Edit menu opens. `canUndo` is asked only
// when the note has changes, so an unchanged note never offers Undo.
struct NotePaneQueries {
    virtual bool HasSelection() = 0;
    virtual bool IsModified() = 0;
    virtual bool CanUndo() = 0;
    virtual bool CanRedo() = 0;
    virtual bool CanPaste() = 0;

protected:
    ~NotePaneQueries() = default;
};

struct MenuItemState {
    int commandId;
    bool enabled;
};

// Enabling of the Edit menu's items, in the order it is applied.
struct EditMenuEnabling {
    MenuItemState items[8];
};

EditMenuEnabling ComputeEditMenuEnabling(NotePaneQueries& pane);

// Points (client coordinates) and alignments at which the menus open, from the main
// window's client rectangle.
struct MenuPlacement {
    int x;
    int y;
    bool rightAlign;  // the point is the menu's top-right corner
    bool bottomAlign; // the point is the menu's bottom-left corner
};

MenuPlacement AppMenuPlacement(int clientRight, int clientTop);
MenuPlacement EditMenuPlacement(int clientBottom);
MenuPlacement ToolsMenuPlacement(int clientBottom, int editButtonWidth);
