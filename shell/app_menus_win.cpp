// The application's popup menus: built once, opened by the "-", Edit and Tools buttons
// with their marks and enabling brought up to date, and the start-up option.
#include "shell/calc_app_win.h"

#include "ink/rich_ink.h"
#include "shell/button_table.h"
#include "shell/command_ids.h"
#include "shell/menus_win.h"

namespace {

RECT ClientRect() {
    RECT r{};
    GetClientRect(MainWindowHandle, &r);
    return r;
}

} // namespace

void CalcApp::BuildMenus() {
    optionsMenu = BuildPopupMenu(hInstance, OptionsMenuItems());
    toolsMenu = BuildPopupMenu(hInstance, ToolsMenuItems(), optionsMenu);
    editMenu = BuildPopupMenu(hInstance, EditMenuItems());
    appMenu = BuildPopupMenu(hInstance, AppMenuItems());
}

void CalcApp::OpenAppMenu() {
    RECT r = ClientRect();
    TrackMenuAt(appMenu, MainWindowHandle, AppMenuPlacement(r.right, r.top));
}

void CalcApp::OpenEditMenu() {
    PaneMessageQueries pane(NotePaneHandle);
    ApplyEditMenuEnabling(editMenu, ComputeEditMenuEnabling(pane));
    TrackMenuAt(editMenu, MainWindowHandle, EditMenuPlacement(ClientRect().bottom));
}

void CalcApp::OpenToolsMenu() {
    savedFocus = GetFocus();
    MarkZoom(toolsMenu, static_cast<int>(SendMessageW(NotePaneHandle, RIM_GETZOOM, 0, 0)));
    CheckMenuItem(optionsMenu, CmdLoadOnStartup, startupShortcut ? MF_CHECKED : MF_UNCHECKED);
    const int editWidth = buttons[EditButton].width;
    TrackMenuAt(toolsMenu, MainWindowHandle, ToolsMenuPlacement(ClientRect().bottom, editWidth));
    savedFocus = nullptr;
}
