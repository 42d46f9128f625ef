// The main window's commands: each id or range of ids has one handler.
#include "shell/calc_app_win.h"

#include "calc/clipboard_win.h"
#include "shell/command_ids.h"

#include <array>

namespace {

struct CommandRoute {
    int firstId;
    int lastId;
    void (*handler)(CalcApp& app, int id);
};

void PressCalculatorKey(CalcApp& app, int id) {
    PressKey(app.calc, id);
}

// In the note window COPY and PASTE act on the note pane, through its own commands.
void Copy(CalcApp& app, int) {
    if (app.settings.CalcMode) {
        WindowsClipboard clipboard(MainWindowHandle);
        CopyDisplay(app.calc, clipboard);
    } else {
        SendMessageW(MainWindowHandle, WM_COMMAND, CmdNoteCopy, 0);
    }
}

void Paste(CalcApp& app, int) {
    if (app.settings.CalcMode) {
        WindowsClipboard clipboard(MainWindowHandle);
        PasteNumber(app.calc, clipboard);
    } else {
        SendMessageW(MainWindowHandle, WM_COMMAND, CmdNotePaste, 0);
    }
}

const std::array<CommandRoute, 3> CommandRoutes = {{
    {CmdFirstKey, CmdLastKey, PressCalculatorKey},
    {CmdCopy, CmdCopy, Copy},
    {CmdPaste, CmdPaste, Paste},
}};

} // namespace

void CalcApp::DispatchCommand(int id, LPARAM) {
    for (const CommandRoute& route : CommandRoutes) {
        if (id >= route.firstId && id <= route.lastId) {
            route.handler(*this, id);
            return;
        }
    }
}
