/*
 * Turns the menu tables into popup menus, refreshes their marks and enabling before each opening,
 * and runs a menu until it closes. BuildPopupMenu loads each item's text from the string table,
 * and a ready-made submenu takes the place of the table's Submenu item. ApplyEditMenuEnabling and
 * MarkZoom restate every item they cover on each call, so nothing from an earlier opening lingers.
 * TrackMenuAt takes the chosen command back rather than letting it be posted, then sends it to the
 * owner. PaneMessageQueries answers the Edit menu's questions by sending messages to the note
 * pane.
 */
#include "shell/menus_win.h"

#include "ink/rich_ink.h"
#include "shell/command_ids.h"

namespace {

constexpr int MenuTextLength = 100;
// The five items MarkZoom walks; each one gets its mark either set or cleared.
constexpr int ZoomCommands[] = {CommandId(Command::Zoom75), CommandId(Command::Zoom100),
                                CommandId(Command::Zoom150), CommandId(Command::Zoom200),
                                CommandId(Command::Zoom300)};

} // namespace

HMENU BuildPopupMenu(HINSTANCE instance, std::span<const MenuItemDef> items, HMENU submenu) {
    HMENU menu = CreatePopupMenu();
    for (const MenuItemDef& item : items) {
        if (item.kind == MenuEntry::Separator) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        wchar_t text[MenuTextLength] = {};
        // A text longer than MenuTextLength - 1 characters is cut to fit.
        LoadStringW(instance, item.stringId, text, MenuTextLength);
        switch (item.kind) {
        case MenuEntry::Item: AppendMenuW(menu, MF_STRING, item.commandId, text); break;
        case MenuEntry::CheckedItem:
            AppendMenuW(menu, MF_STRING | MF_CHECKED, item.commandId, text);
            break;
        case MenuEntry::Submenu:
            // The submenu's handle goes in the slot where other items carry their command id.
            AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), text);
            break;
        case MenuEntry::Separator: break;
        }
    }
    return menu;
}

void ApplyEditMenuEnabling(HMENU menu, const EditMenuEnabling& enabling) {
    for (const MenuItemState& item : enabling.items) {
        EnableMenuItem(menu, item.commandId, item.enabled ? MF_ENABLED : MF_GRAYED);
    }
}

void MarkZoom(HMENU toolsMenu, int percent) {
    int marked = ZoomCommandFor(percent);
    for (int command : ZoomCommands) {
        CheckMenuItem(toolsMenu, command, command == marked ? MF_CHECKED : MF_UNCHECKED);
    }
}

void TrackMenuAt(HMENU menu, HWND owner, const MenuPlacement& placement) {
    POINT point{placement.x, placement.y};
    // The placement is in client coordinates, but the menu call needs screen coordinates.
    ClientToScreen(owner, &point);
    UINT flags = TPM_RETURNCMD | (placement.rightAlign ? TPM_RIGHTALIGN : 0) |
                 (placement.bottomAlign ? TPM_BOTTOMALIGN : 0);
    // Left to itself the platform would post the command, to arrive after this returns.
    if (int command = TrackPopupMenuEx(menu, flags, point.x, point.y, owner, nullptr)) {
        // A zero result means the menu closed with no choice, so nothing is sent.
        SendMessageW(owner, WM_COMMAND, static_cast<WPARAM>(command), 0);
    }
}

bool PaneMessageQueries::Ask(UINT message) const {
    return SendMessageW(pane, message, 0, 0) != 0;
}
bool PaneMessageQueries::HasSelection() {
    return Ask(RIM_HASSELECTION);
}
bool PaneMessageQueries::IsModified() {
    return Ask(EM_GETMODIFY);
}
bool PaneMessageQueries::CanUndo() {
    return Ask(EM_CANUNDO);
}
bool PaneMessageQueries::CanRedo() {
    return Ask(RIM_CANREDO);
}
bool PaneMessageQueries::CanPaste() {
    return Ask(EM_CANPASTE);
}
