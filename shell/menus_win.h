#pragma once
// Builds the popup menus from their tables and applies the marks and enabling that
// change each time a menu opens.
#include "shell/menu_tables.h"

#include <windows.h>

// A popup menu filled from `items`, texts loaded from `instance`'s string table.
// `submenu` stands in for the table's Submenu item.
HMENU BuildPopupMenu(HINSTANCE instance, std::span<const MenuItemDef> items,
                     HMENU submenu = nullptr);

void ApplyEditMenuEnabling(HMENU menu, const EditMenuEnabling& enabling);

// Moves the zoom check mark to the item of `percent`; no item is marked for other values.
void MarkZoom(HMENU toolsMenu, int percent);

// Opens `menu` at a client point of `owner`, returns when it closes, and then sends the
// chosen item to `owner` as WM_COMMAND. The command is carried out before this returns, so
// state kept for the menu's commands can be cleared afterwards.
void TrackMenuAt(HMENU menu, HWND owner, const MenuPlacement& placement);

// The note pane's answers, asked by message.
class PaneMessageQueries final : public NotePaneQueries {
public:
    explicit PaneMessageQueries(HWND pane) : pane(pane) {}
    bool HasSelection() override;
    bool IsModified() override;
    bool CanUndo() override;
    bool CanRedo() override;
    bool CanPaste() override;

private:
    bool Ask(UINT message) const;
    HWND pane;
};
