/*
 * Keeps the process's one Application in a file-level pointer that its constructor sets and its
 * destructor clears. Run calls InitInstance and then, if asked, runs a standard GetMessage loop.
 * The object owns the solid brush that dialogs use for their colours, and the file also derives
 * the program's name from its module path.
 */
#include "installer/application_win.h"

#include <commctrl.h>

namespace {
Application* currentApplication = nullptr;
}

Application::Application() {
    currentApplication = this;
}

Application::~Application() {
    if (dialogBrush != nullptr) {
        DeleteObject(dialogBrush);
    }
    // The pointer is cleared only if it still names this object, so destroying an older object
    // after a newer one has registered leaves the newer one current.
    if (currentApplication == this) {
        currentApplication = nullptr;
    }
}

Application* Application::Current() {
    return currentApplication;
}

int Application::Run() {
    if (!InitInstance()) {
        return 0;
    }
    MSG msg;
    // GetMessageW returns 0 for WM_QUIT and -1 on error, and either ends the loop; after WM_QUIT,
    // its wParam is the exit code.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

void Application::SetDialogBkColor(COLORREF background, COLORREF text) {
    // The previous brush is deleted before it is replaced, so repeated calls don't pile up GDI
    // objects.
    if (dialogBrush != nullptr) {
        DeleteObject(dialogBrush);
    }
    dialogBrush = CreateSolidBrush(background);
    dialogBackground = background;
    dialogTextColor = text;
}

void Application::Enable3dControls() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

AnsiString ApplicationName() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string_view name = path;
    if (const auto slash = name.find_last_of("\\/"); slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    // Example: C:\Setup\setup.exe becomes setup.
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos) {
        name = name.substr(0, dot);
    }
    return AnsiString(name);
}
