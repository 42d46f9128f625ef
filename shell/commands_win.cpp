// The main window's commands: each id or range of ids has one handler.
#include "shell/calc_app_win.h"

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

const std::array<CommandRoute, 1> CommandRoutes = {{
    {CmdFirstKey, CmdLastKey, PressCalculatorKey},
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
