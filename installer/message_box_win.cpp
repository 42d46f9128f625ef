/*
 * Shows a message box captioned with the program's name, owned by the main window when there is
 * one, else by none.
 */
#include "installer/message_box_win.h"

#include "installer/application_win.h"
#include "installer/dialog_win.h"

int ShowMessage(const AnsiString& text, UINT type) {
    HWND owner = nullptr;
    if (Application* app = Application::Current(); app != nullptr && app->mainWindow != nullptr) {
        owner = app->mainWindow->Handle();
    }
    const AnsiString caption = ApplicationName();
    return MessageBoxA(owner, text.c_str(), caption.c_str(), type);
}
