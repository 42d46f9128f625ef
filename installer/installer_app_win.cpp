/*
 * Shows the installer dialog modally as the main window; returning false then ends the program.
 */
#include "installer/installer_app_win.h"

#include "installer/installer_dialog_win.h"

bool InstallerApp::InitInstance() {
    SetDialogBkColor(RGB(255, 255, 255), RGB(0, 0, 0));
    Enable3dControls();
    InstallerDialog dialog;
    mainWindow = &dialog;
    dialog.DoModal();
    mainWindow = nullptr;
    return false;
}
