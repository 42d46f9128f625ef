// The application's popup menus: built once, opened by the "-", Edit and Tools buttons
// with their marks and enabling brought up to date, and the start-up option.
#include "shell/calc_app_win.h"

#include "ink/rich_ink.h"
#include "shell/button_table.h"
#include "shell/command_ids.h"
#include "shell/menus_win.h"

namespace {

// The main window's client area in the art's pixels.
RECT ClientRect(int scale) {
    RECT r{};
    GetClientRect(MainWindowHandle, &r);
    return {0, 0, r.right / scale, r.bottom / scale};
}

MenuPlacement OnScreen(MenuPlacement place, int scale) {
    place.x *= scale;
    place.y *= scale;
    return place;
}

} // namespace

void CalcApp::BuildMenus() {
    optionsMenu = BuildPopupMenu(hInstance, OptionsMenuItems());
    toolsMenu = BuildPopupMenu(hInstance, ToolsMenuItems(), optionsMenu);
    editMenu = BuildPopupMenu(hInstance, EditMenuItems());
    appMenu = BuildPopupMenu(hInstance, AppMenuItems());
}

void CalcApp::OpenAppMenu() {
    RECT r = ClientRect(scale);
    TrackMenuAt(appMenu, MainWindowHandle, OnScreen(AppMenuPlacement(r.right, r.top), scale));
}

void CalcApp::OpenEditMenu() {
    PaneMessageQueries pane(notes.PaneWindow());
    ApplyEditMenuEnabling(editMenu, ComputeEditMenuEnabling(pane));
    TrackMenuAt(editMenu, MainWindowHandle,
                OnScreen(EditMenuPlacement(ClientRect(scale).bottom), scale));
}

void CalcApp::OpenToolsMenu() {
    // A command chosen from the menu runs before the menu returns, with the focus held.
    const FocusHold hold(notes);
    MarkZoom(toolsMenu, static_cast<int>(SendMessageW(notes.PaneWindow(), RIM_GETZOOM, 0, 0)));
    CheckMenuItem(optionsMenu, CommandId(Command::LoadOnStartup),
                  core.StartupShortcut() ? MF_CHECKED : MF_UNCHECKED);
    const int editWidth = core.Buttons()[EditButton].width;
    TrackMenuAt(toolsMenu, MainWindowHandle,
                OnScreen(ToolsMenuPlacement(ClientRect(scale).bottom, editWidth), scale));
}
