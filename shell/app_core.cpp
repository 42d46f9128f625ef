#include "shell/app_core.h"

#include "calc/clipboard_transfer.h"
#include "resources/resource.h"
#include "shell/command_ids.h"

void AppCore::LoadSettings() {
    store.Load(settings);
    DropUnknownChoices(settings);
    ClampToWorkArea(settings, view.ScreenWorkArea(), view.ScreenScale());
}

void AppCore::SaveSettings() {
    store.Save(settings);
}

void AppCore::BuildButtons(ButtonHost* owner,
                           const std::array<DeviceContext, PictureCount>& pictures) {
    auto table = BuildButtonTable(CalcWidth, CalcHeight);
    // The decimal key shows the mark it types.
    table[DecimalButton].srcX = DecimalKeyImageX(calc.decimalSeparator);
    for (int i = 0; i < ButtonCount; ++i) {
        const ButtonSpec& b = table[i];
        buttons[i].Initialise(owner, b.kind, b.commandId, i, b.x, b.y, b.width, b.height, b.srcX,
                              b.srcY, pictures[NormalPicture(b.group)],
                              pictures[PressedPicture(b.group)]);
    }
}

// --- Buttons ---------------------------------------------------------------------------

bool AppCore::PressButtonAt(int px, int py) {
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
    if (hit->kind == MenuButton) {
        // Shown pressed for as long as its menu is open.
        hit->SetPressed(1);
        view.ShowChanges();
        view.SendCommand(hit->commandId);
        hit->SetPressed(0);
        return true;
    }
    heldButton = hit;
    view.CaptureStylus();
    if (hit->kind == StateButton) {
        view.SendCommand(hit->commandId);
    } else {
        hit->SetPressed(1);
    }
    return true;
}

void AppCore::TrackHeldButton(int px, int py) {
    if (heldButton->kind == PushButton) {
        heldButton->SetPressed(heldButton->Contains(px, py) ? 1 : 0);
    }
}

bool AppCore::ReleaseHeldButton(int px, int py) {
    KeyButton* button = heldButton;
    if (!button) {
        return false;
    }
    heldButton = nullptr;
    if (button->kind != StateButton) {
        button->SetPressed(0);
        if (button->Contains(px, py)) {
            view.SendCommand(button->commandId);
        }
    }
    return true;
}

// --- Stylus on the window ----------------------------------------------------------------

void AppCore::StylusDown(std::uint16_t x, std::uint16_t y) {
    if (PressButtonAt(x, y)) {
        return;
    }
    downTime = view.Now();
    const ClientSize size = ModeSize(settings.CalcMode);
    const bool open = !settings.Minimized;
    view.CaptureStylus();
    const ScreenPoint screen = view.ToScreen(x, y);
    if (open && !settings.CalcMode && InResizeCorner(x, y, size.width, size.height)) {
        resizeDrag = true;
        lastPoint = screen;
        return;
    }
    moveDrag = true;
    downPoint = lastPoint = screen;
    if (!open) {
        tapCandidate = true;
        return;
    }
    if (settings.CalcMode && InKeypadBand(y, size.height)) {
        moveDrag = false; // the press stays captured until it is lifted
    }
    if (InHeaderStrip(y)) {
        tapCandidate = true;
    }
}

void AppCore::StylusMove(std::uint16_t x, std::uint16_t y) {
    if (heldButton) {
        TrackHeldButton(x, y);
        return;
    }
    if (!moveDrag && !resizeDrag) {
        return;
    }
    // Dragged past the window's left or top edge, the client coordinates are negative.
    const ScreenPoint stylus =
        view.ToScreen(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    if (MovedBeyondTap(downPoint, stylus, view.ScreenScale())) {
        tapCandidate = false;
    }
    if (stylus == lastPoint) {
        return;
    }
    if (moveDrag) {
        MoveBy(view.WindowRect(), stylus);
    } else {
        ResizeBy(stylus);
    }
}

void AppCore::MoveBy(const ScreenRect& window, ScreenPoint stylus) {
    const WorkArea area = view.ScreenWorkArea();
    const int scale = view.ScreenScale();
    MoveStep step{window.left + stylus.x - lastPoint.x, window.top + stylus.y - lastPoint.y,
                  stylus};
    Settings& s = settings;
    if (s.Minimized) {
        step = MoveFoldedButton(step, lastPoint, s.MinimizedPosX, area, scale);
        s.MinimizedPosX = step.left;
        s.MinimizedPosY = step.top;
    } else if (s.CalcMode) {
        step = MoveOpenWindow(step, CalcWidth, area, scale);
        s.MaxPosCalcX = step.left;
        s.MaxPosCalcY = step.top;
    } else {
        step = MoveOpenWindow(step, s.NoteSizeX, area, scale);
        s.MaxPosNoteX = step.left;
        s.MaxPosNoteY = step.top;
    }
    view.MoveWindowTo(step.left, step.top);
    lastPoint = step.stylus;
}

void AppCore::ResizeBy(ScreenPoint stylus) {
    const ResizeStep step = ResizeNoteWindow(settings.NoteSizeX, settings.NoteSizeY, stylus,
                                             lastPoint, view.ScreenScale());
    lastPoint = step.last;
    settings.NoteSizeX = step.width;
    settings.NoteSizeY = step.height;
    LayoutButtons(NoteMode);
    view.RemakeNotePicture();
    view.ResizeWindow(step.width, step.height);
    view.RepaintAll();
}

void AppCore::StylusUp(std::uint16_t x, std::uint16_t y) {
    if (heldButton) {
        ReleaseHeldButton(x, y);
        return;
    }
    if (!moveDrag && !resizeDrag) {
        return;
    }
    moveDrag = resizeDrag = false;
    if (tapCandidate && QuickEnoughForTap(downTime, view.Now())) {
        if (settings.Minimized) {
            Unfold();
        } else {
            Fold();
        }
    } else {
        view.RefreshDesktopBelow();
    }
    tapCandidate = false;
    SaveSettings();
}

void AppCore::Restore() {
    if (settings.Minimized) {
        Unfold();
    }
}

void AppCore::WorkAreaChanged() {
    ClampToWorkArea(settings, view.ScreenWorkArea(), view.ScreenScale());
}

// --- Appearances -------------------------------------------------------------------------

namespace {

// The window's three appearances: where each lies, the picture it shows, whether the note
// pane shows, and which groups of buttons take taps (the bars are the title strip and the
// bottom bar).
struct Appearance {
    std::int32_t Settings::*left;
    std::int32_t Settings::*top;
    BufferSlot picture;
    bool pane;
    bool bars;
    bool keypad;
    bool toolbar;
};

constexpr Appearance Calculator{
    &Settings::MaxPosCalcX, &Settings::MaxPosCalcY, CalcPicture, false, true, true, false};
constexpr Appearance NoteWindow{
    &Settings::MaxPosNoteX, &Settings::MaxPosNoteY, NotePicture, true, true, false, true};
constexpr Appearance Folded{
    &Settings::MinimizedPosX, &Settings::MinimizedPosY, FoldedPicture, false, false, false, false};

const Appearance& OpenAppearance(int mode) {
    return mode ? Calculator : NoteWindow;
}

const Appearance& Current(const Settings& s) {
    return s.Minimized ? Folded : OpenAppearance(s.CalcMode);
}

} // namespace

ClientSize AppCore::ModeSize(int mode) const {
    if (mode) {
        return {CalcWidth, CalcHeight};
    }
    return {settings.NoteSizeX, settings.NoteSizeY};
}

void AppCore::SetMode(int mode) {
    const bool changing = (settings.CalcMode != 0) != (mode != 0);
    const bool noteHasCalcSize =
        settings.NoteSizeX == CalcWidth && settings.NoteSizeY == CalcHeight;
    const Appearance& to = OpenAppearance(mode);
    // A note window of the calculator's size takes the calculator's place and back, so
    // switching modes leaves it where it is.
    if (changing && noteHasCalcSize) {
        const Appearance& from = OpenAppearance(settings.CalcMode);
        settings.*to.left = settings.*from.left;
        settings.*to.top = settings.*from.top;
    }
    const ClientSize size = ModeSize(mode);
    settings.CalcMode = mode;
    store.SaveCalcMode(settings);
    view.ShowPicture(to.picture);
    view.PlaceWindow(settings.*to.left, settings.*to.top, size.width, size.height);
    LayoutButtons(mode);
    ApplyVisibility();
    view.RepaintAll();
}

void AppCore::Fold() {
    settings.Minimized = 1;
    view.ShowPicture(Folded.picture);
    ApplyVisibility();
    view.PlaceWindow(settings.*Folded.left, settings.*Folded.top, FoldedWidth, FoldedHeight);
}

void AppCore::Unfold() {
    settings.Minimized = 0;
    const Appearance& open = OpenAppearance(settings.CalcMode);
    view.ShowPicture(open.picture);
    view.MoveWindowTo(settings.*open.left, settings.*open.top);
    SetMode(settings.CalcMode);
}

void AppCore::ScreenChanged(ScreenPoint place) {
    const Appearance& shown = Current(settings);
    settings.*shown.left = place.x;
    settings.*shown.top = place.y;
    WorkAreaChanged();
    if (settings.Minimized) {
        Fold();
        view.RepaintAll();
    } else {
        SetMode(settings.CalcMode);
    }
}

void AppCore::ApplyVisibility() {
    const Appearance& shown = Current(settings);
    view.ShowNotePane(shown.pane);
    for (int i = 0; i < ButtonCount; ++i) {
        const bool keypad = i >= FirstKeypadButton && i <= LastKeypadButton;
        const bool toolbar = i >= EditButton;
        const bool takesTaps = keypad ? shown.keypad : toolbar ? shown.toolbar : shown.bars;
        buttons[i].SetVisible(takesTaps ? 1 : 0);
    }
    // The mode icons show the mode; folded, they keep their look for the next unfold.
    if (!settings.Minimized) {
        const bool calculator = settings.CalcMode != 0;
        buttons[CalculatorIconButton].SetPressed(calculator ? 1 : 0);
        buttons[NoteIconButton].SetPressed(calculator ? 0 : 1);
    }
}

void AppCore::LayoutButtons(int mode) {
    const ClientSize size = ModeSize(mode);
    const PanePlace pane = NotePanePlace(size.width, size.height);
    view.PlaceNotePane(pane.left, pane.top, pane.width, pane.height);
    // The same rules that built the buttons place the ones that follow the window's size.
    const auto table = BuildButtonTable(size.width, size.height);
    for (int i : {AppMenuButton, CalculatorIconButton, NoteIconButton, NewButton, OpenButton,
                  EditButton, ToolsButton, PencilButton, DeleteButton}) {
        buttons[i].SetPosition(table[i].x, table[i].y);
    }
}

// --- Commands ----------------------------------------------------------------------------

void AppCore::DispatchCommand(int id) {
    if (id >= CmdFirstKey && id <= CmdLastKey) {
        PressKey(calc, id);
        return;
    }
    switch (id) {
    // In the note window COPY and PASTE act on the note pane, through its own commands.
    case CmdCopy:
        if (settings.CalcMode) {
            CopyDisplay(calc, view.Clipboard());
        } else {
            view.SendCommand(CmdNoteCopy);
        }
        return;
    case CmdPaste:
        if (settings.CalcMode) {
            PasteNumber(calc, view.Clipboard());
        } else {
            view.SendCommand(CmdNotePaste);
        }
        return;
    case CmdAppMenu:
    case CmdEditMenu:
    case CmdToolsMenu: view.OpenMenu(id); return;
    // The mode icons act only when they change the mode.
    case CmdCalculatorMode:
        if (!settings.CalcMode) {
            SetMode(CalculatorMode);
        }
        return;
    case CmdNoteMode:
        if (settings.CalcMode) {
            SetMode(NoteMode);
        }
        return;
    // NEW saves a changed note, starts an empty one and shows the note window.
    case CmdNewNote:
        view.NoteCommand(id);
        DispatchCommand(CmdNoteMode);
        return;
    case CmdLoadOnStartup:
        startupShortcut = startupShortcut ? 0 : 1;
        view.ApplyStartupShortcut(startupShortcut != 0);
        return;
    case CmdExit: view.Close(); return;
    // Shows where the window can also be folded, once, then folds it.
    case CmdHide:
        if (settings.HideMsg) {
            view.Tell(IDS_HIDE_HINT);
            settings.HideMsg = 0;
        }
        Fold();
        return;
    // DELETE asks first, naming the note: the notes know its name.
    case CmdDeleteNote:
    case CmdOpenNote:
    case CmdPenMode:
    case CmdZoom75:
    case CmdZoom100:
    case CmdZoom150:
    case CmdZoom200:
    case CmdZoom300:
    case CmdCut:
    case CmdNoteCopy:
    case CmdNotePaste:
    case CmdClear:
    case CmdSelectAll:
    case CmdNoteFolder:
    case CmdRecognize:
    case CmdClearAll:
    case CmdUndo:
    case CmdRedo:
    case CmdRenameNote: view.NoteCommand(id); return;
    default: return; // 131, 152 and unknown ids
    }
}
