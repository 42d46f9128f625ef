// The calculator for the keyboard and for screen readers: the hot key, the activations that
// give the window the keyboard, the keys, and the accessible object of the main window.
#include "shell/accessible_window_win.h"
#include "shell/calc_app_win.h"
#include "shell/key_commands.h"
#include "shell/main_window_win.h"
#include "shell/screen_scale.h"

namespace {

bool IsKeypadButton(int index) {
    return index >= FirstKeypadButton && index <= LastKeypadButton;
}

} // namespace

void CalcApp::ToggleKeyboard() {
    const HWND foreground = GetForegroundWindow();
    if (foreground == MainWindowHandle) {
        keyboardWanted = false;
        if (keyboardGivenBy && IsWindow(keyboardGivenBy) && IsWindowVisible(keyboardGivenBy)) {
            SetForegroundWindow(keyboardGivenBy);
        } else {
            ::HandOffForeground();
        }
        keyboardGivenBy = nullptr;
        return;
    }
    keyboardGivenBy = foreground;
    core.Restore();
    // Wholly on the screen: the window may have been left partly outside, or the screens
    // may have changed since it was placed.
    core.ScreenChanged(WhollyShown(WindowRect(), ScreenWorkArea()));
    ShowChanges();
    keyboardWanted = true;
    SetForegroundWindow(MainWindowHandle);
    // Already active without the keyboard (a tap never takes it): the focus is set here.
    FocusGained();
}

void CalcApp::Activated(WORD state) {
    if (state == WA_INACTIVE) {
        keyboardWanted = false;
        return;
    }
    // Alt is held while Alt+Tab chooses a window.
    if (state == WA_ACTIVE && GetAsyncKeyState(VK_MENU) < 0) {
        keyboardWanted = true;
    }
    if (keyboardWanted) {
        KillTimer(MainWindowHandle, HandOffTimer);
        SetFocus(MainWindowHandle);
        return;
    }
    if (state == WA_ACTIVE) {
        SetTimer(MainWindowHandle, HandOffTimer, HandOffDelay, nullptr);
    }
}

LRESULT CalcApp::MouseActivation() {
    const DWORD at = GetMessagePos();
    POINT p{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    ScreenToClient(MainWindowHandle, &p);
    const bool onDisplay =
        TakesCalculatorKeys() && InDisplay(ToDesignPixels(p.x, scale), ToDesignPixels(p.y, scale));
    if (!onDisplay) {
        return MA_NOACTIVATE;
    }
    keyboardWanted = true;
    return MA_ACTIVATE;
}

void CalcApp::FocusGained() {
    const Settings& settings = core.CurrentSettings();
    if (!settings.CalcMode && !settings.Minimized && notes.PaneWindow()) {
        SetFocus(notes.PaneWindow());
        return;
    }
    if (GetFocus() != MainWindowHandle) {
        SetFocus(MainWindowHandle);
        return; // the focus message that follows announces it
    }
    NotifyWinEvent(EVENT_OBJECT_FOCUS, MainWindowHandle, OBJID_CLIENT, DisplayChildId(*this));
}

bool CalcApp::TakesCalculatorKeys() const {
    const Settings& settings = core.CurrentSettings();
    return settings.CalcMode && !settings.Minimized;
}

bool CalcApp::Typed(wchar_t character) {
    return PressKeyOf(CommandForCharacter(static_cast<char16_t>(character)));
}

bool CalcApp::KeyDown(WPARAM virtualKey) {
    return PressKeyOf(CommandForKey(static_cast<int>(virtualKey)));
}

bool CalcApp::PressKeyOf(std::optional<Command> command) {
    if (!command || !TakesCalculatorKeys()) {
        return false;
    }
    for (const KeyButton& b : core.Buttons()) {
        if (b.visible && b.command == *command) {
            PressBriefly(b.index);
            return true;
        }
    }
    return false;
}

void CalcApp::PressBriefly(int index) {
    EndBriefPress();
    KeyButton& button = core.ButtonAt(index);
    switch (button.kind) {
    case PushButton:
        button.SetPressed(1);
        ShowChanges();
        briefPress = index;
        SetTimer(MainWindowHandle, BriefPressTimer, BriefPressDelay, nullptr);
        SendCommand(button.command);
        break;
    // Shown pressed for as long as its menu is open, as under the stylus.
    case MenuButton:
        button.SetPressed(1);
        ShowChanges();
        SendCommand(button.command);
        button.SetPressed(0);
        ShowChanges();
        break;
    // The program sets its look.
    case StateButton: SendCommand(button.command); break;
    }
}

void CalcApp::EndBriefPress() {
    if (briefPress < 0) {
        return;
    }
    KillTimer(MainWindowHandle, BriefPressTimer);
    core.ButtonAt(briefPress).SetPressed(0);
    briefPress = -1;
    ShowChanges();
}

// The keypad's keys only compute, so they act at once and the reader finds their result at
// its next question; anything else is posted.
void CalcApp::PressForScreenReader(int index) {
    if (index < 0) {
        PostMessageW(MainWindowHandle, WM_CALC_RESTORE, 0, 0);
    } else if (IsKeypadButton(index)) {
        PressBriefly(index);
    } else {
        PostMessageW(MainWindowHandle, WM_PRESS_BUTTON, static_cast<WPARAM>(index), 0);
    }
}

LRESULT CalcApp::AccessibleObject(WPARAM flags, LPARAM objectId) {
    if (static_cast<LONG>(objectId) != OBJID_CLIENT) {
        return DefWindowProcW(MainWindowHandle, WM_GETOBJECT, flags, objectId);
    }
    if (!accessible) {
        accessible = new AccessibleWindow(*this, MainWindowHandle);
    }
    return LresultFromObject(__uuidof(IAccessible), flags, accessible);
}

void CalcApp::AnnounceDisplay() {
    const std::u16string& shown = core.Calculator().displayText;
    if (shown == announcedDisplay || !TakesCalculatorKeys()) {
        return;
    }
    announcedDisplay = shown;
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, MainWindowHandle, OBJID_CLIENT, DisplayChildId(*this));
}
