// The window's three appearances: calculator, note window and folded button.
#include "shell/calc_app_win.h"

#include "shell/settings_store_win.h"

void CalcApp::SetMode(int mode) {
    // Only a switch between calculator and note mode counts; any nonzero mode is the calculator,
    // so 1 to 2 is no change.
    const bool changing = (settings.CalcMode != 0) != (mode != 0);
    const bool noteHasCalcSize =
        settings.NoteSizeX == CalcWidth && settings.NoteSizeY == CalcHeight;
    // A note window of the calculator's size takes the calculator's place and back, so
    // switching modes leaves it where it is.
    if (changing && noteHasCalcSize) {
        if (mode) {
            settings.MaxPosCalcX = settings.MaxPosNoteX;
            settings.MaxPosCalcY = settings.MaxPosNoteY;
        } else {
            settings.MaxPosNoteX = settings.MaxPosCalcX;
            settings.MaxPosNoteY = settings.MaxPosCalcY;
        }
    }
    const SIZE size = ModeSize(mode);
    const POINT place = mode ? POINT{settings.MaxPosCalcX, settings.MaxPosCalcY}
                             : POINT{settings.MaxPosNoteX, settings.MaxPosNoteY};

    // The mode is stored before the layout calls, as ApplyVisibility reads settings.CalcMode to
    // choose which buttons to show.
    settings.CalcMode = mode;
    SaveCalcMode(settings);
    backBuffers.SetCurrent(mode ? CalcPicture : NotePicture);
    // Moves and resizes without activating, so a mode switch does not take the foreground.
    SetWindowPos(MainWindowHandle, nullptr, place.x, place.y, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    LayoutButtons(mode);
    ApplyVisibility();
    // The child block window is invalidated and painted at once, so the new back buffer shows
    // without waiting for a queued WM_PAINT.
    InvalidateRect(blockHwnd, nullptr, FALSE);
    UpdateWindow(blockHwnd);
}

void CalcApp::Fold() {
    settings.Minimized = 1;
    backBuffers.SetCurrent(FoldedPicture);
    // Buttons are hidden before the window shrinks to the folded size, at the folded button's own
    // saved position rather than either mode's place.
    ApplyVisibility();
    SetWindowPos(MainWindowHandle, nullptr, settings.MinimizedPosX, settings.MinimizedPosY,
                 FoldedWidth, FoldedHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CalcApp::Unfold() {
    settings.Minimized = 0;
    const bool calculator = settings.CalcMode != 0;
    backBuffers.SetCurrent(calculator ? CalcPicture : NotePicture);
    const POINT place = calculator ? POINT{settings.MaxPosCalcX, settings.MaxPosCalcY}
                                   : POINT{settings.MaxPosNoteX, settings.MaxPosNoteY};
    // Moves without resizing; SetMode then resizes to the mode's size at the same place and lays
    // out and shows the buttons.
    SetWindowPos(MainWindowHandle, nullptr, place.x, place.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetMode(settings.CalcMode);
}

void CalcApp::ApplyVisibility() {
    if (settings.Minimized) {
        ShowWindow(NotePaneHandle, SW_HIDE);
        for (KeyButton& button : buttons) {
            button.SetVisible(0);
        }
        return;
    }
    const bool calculator = settings.CalcMode != 0;
    ShowWindow(NotePaneHandle, calculator ? SW_HIDE : SW_SHOWNORMAL);
    for (int i = 0; i < ButtonCount; ++i) {
        // Keypad buttons show only in calculator mode, those from EditButton on only in note mode,
        // and all others in both; e.g. in note mode a keypad button gets 0 and a toolbar button 1.
        const bool keypad = i >= FirstKeypadButton && i <= LastKeypadButton;
        const bool toolbar = i >= EditButton;
        buttons[i].SetVisible(keypad ? calculator : toolbar ? !calculator : 1);
    }
    // The two mode icons are shown pressed to mark the current mode.
    buttons[CalculatorIconButton].SetPressed(calculator ? 1 : 0);
    buttons[NoteIconButton].SetPressed(calculator ? 0 : 1);
}

void CalcApp::LayoutButtons(int mode) {
    const SIZE size = ModeSize(mode);
    if (NotePaneHandle) {
        // The pane fills the window less 2 pixels each side, 15 above and 36 below; e.g. a width
        // of 200 gives a pane 196 wide.
        MoveWindow(NotePaneHandle, 2, 15, size.cx - 4, size.cy - 51, TRUE);
    }
    // The same rules that built the buttons place the ones that follow the window's size.
    const auto table = BuildButtonTable(size.cx, size.cy);
    // Only these buttons are moved here; the others are left where they were placed.
    for (int i : {AppMenuButton, CalculatorIconButton, NoteIconButton, NewButton, OpenButton,
                  EditButton, ToolsButton, PencilButton, DeleteButton}) {
        buttons[i].SetPosition(table[i].x, table[i].y);
    }
}
