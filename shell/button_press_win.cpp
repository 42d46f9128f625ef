// How a stylus press on a button becomes a command.
#include "shell/calc_app_win.h"

void CalcApp::SendCommand(int commandId) {
    // SendMessageW runs the main window's command handler before it returns, so the command has
    // finished when this call ends.
    SendMessageW(MainWindowHandle, WM_COMMAND, static_cast<WPARAM>(commandId),
                 reinterpret_cast<LPARAM>(MainWindowHandle));
}

bool CalcApp::PressButtonAt(int px, int py) {
    KeyButton* hit = nullptr;
    for (KeyButton& button : buttons) {
        if (button.HitTest(px, py)) {
            hit = &button;
            break;
        }
    }
    if (!hit) {
        return false;
    }
    // A menu button is never held or captured, so nothing is left to do for it on release.
    if (hit->kind == MenuButton) {
        // Shown pressed for as long as its menu is open.
        hit->SetPressed(1);
        ShowChanges();
        SendCommand(hit->commandId);
        hit->SetPressed(0);
        return true;
    }
    heldButton = hit;
    // Capture keeps the moves and the lift coming to the main window even after the stylus leaves
    // it.
    SetCapture(MainWindowHandle);
    if (hit->kind == StateButton) {
        // A state button acts at once on the press and sends nothing on release.
        SendCommand(hit->commandId);
    } else {
        hit->SetPressed(1);
    }
    return true;
}

void CalcApp::TrackHeldButton(int px, int py) {
    if (heldButton->kind == PushButton) {
        heldButton->SetPressed(heldButton->Contains(px, py) ? 1 : 0);
    }
}

bool CalcApp::ReleaseHeldButton(int px, int py) {
    KeyButton* button = heldButton;
    if (!button) {
        return false;
    }
    // Cleared before the command is sent, so a command that runs from here finds no button held.
    heldButton = nullptr;
    if (button->kind != StateButton) {
        button->SetPressed(0);
        if (button->Contains(px, py)) {
            SendCommand(button->commandId);
        }
    }
    return true;
}
