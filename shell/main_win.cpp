// The program's entry: one application object for the whole run.
#include "shell/calc_app_win.h"

#include <objbase.h>

// COM carries the accessible object to screen readers.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int exitCode = 0;
    {
        CalcApp app;
        if (app.Init()) {
            exitCode = RunMessageLoop();
        }
    }
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return exitCode;
}
