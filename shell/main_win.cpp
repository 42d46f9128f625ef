// The program's entry: one application object for the whole run.
#include "shell/calc_app_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    CalcApp app;
    if (!app.Init()) {
        return 0;
    }
    return RunMessageLoop();
}
