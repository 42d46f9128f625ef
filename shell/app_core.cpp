/*
 * Keeps the window's settings, its buttons and the note keeper, and turns stylus input and
 * commands into changes of mode, place and picture through the window, picture, platform and
 * note-view interfaces passed in as ShellViews. Stylus input runs StylusDown, then StylusMove,
 * then StylusUp. A press lands on a button first; otherwise it starts a move, or a resize in the
 * note window's corner. A quick, short press on the header strip or the folded window toggles
 * folding. The calculator, the note window and the folded window each keep their own position
 * fields in Settings, and SetMode, Fold and Unfold switch between them.
 */
#include "shell/app_core.h"

#include "calc/clipboard_transfer.h"
#include "notes/note_naming.h"
#include "resources/resource.h"

AppCore::AppCore(ShellViews views, SettingsStore& store, NoteParts notes)
    : window(views.window), pictures(views.pictures), platform(views.platform),
      noteView(views.notes), store(store),
      keeper(settings, notes.files, notes.pane, notes.user, notes.places) {
    // Sets the note folder to the documents folder as its starting value. LoadSettings runs later
    // and reads the stored settings over it.
    StoreSetting(settings.NoteDir, notes.places.documents);
}

// Order matters here: load the settings, drop choices that are not known, reset an unusable note
// name to the default from Settings{}, and only then clamp the positions to the screen's work area
// at its scale.
void AppCore::LoadSettings() {
    store.Load(settings);
    DropUnknownChoices(settings);
    // A base name with path parts or characters no file name holds would put notes outside
    // the note folder, or nowhere.
    if (!IsUsableNoteName(SettingText(settings.NoteName))) {
        StoreSetting(settings.NoteName, SettingText(Settings{}.NoteName));
    }
    ClampToWorkArea(settings, window.ScreenWorkArea(), window.ScreenScale());
}

void AppCore::SaveSettings() {
    store.Save(settings);
}

// Buttons must exist before they are laid out. Stale temporaries are removed before any recovery
// copy is restored. A restored copy switches the settings to note mode, so the SetMode or Fold
// below shows that note. Both modes are laid out and drawn so that both pictures exist before
// either is shown.
void AppCore::Start(ButtonHost* owner) {
    BuildButtons(owner);
    keeper.RemoveStaleTemporaries();
    if (keeper.RestoreRecoveryCopy()) {
        settings.CalcMode = static_cast<std::int32_t>(Mode::Note); // show the note that came back
    }
    for (Mode mode : {Mode::Calculator, Mode::Note}) {
        LayoutButtons(mode);
        pictures.DrawPicture(mode);
    }
    if (settings.Minimized) {
        Fold();
    } else {
        SetMode(CurrentMode());
    }
}

void AppCore::BuildButtons(ButtonHost* owner) {
    // The table is built at the calculator's size, and LayoutButtons later moves the buttons that
    // follow the note window's size. The decimal key's picture offset depends on the engine's
    // decimal separator.
    auto table = BuildButtonTable(CalcWidth, CalcHeight);
    // The decimal key shows the mark it types.
    table[DecimalButton].srcX = DecimalKeyImageX(calc.decimalSeparator);
    for (int i = 0; i < ButtonCount; ++i) {
        const ButtonSpec& b = table[i];
        // Each button gets its index i, which the accessible items report as their button index.
        buttons[i].Initialise(owner, b.group, b.kind, b.command, i, b.x, b.y, b.width, b.height,
                              b.srcX, b.srcY);
    }
}

// --- Buttons ---------------------------------------------------------------------------

bool AppCore::PressButtonAt(int px, int py) {
    KeyButton* hit = nullptr;
    // Buttons are tested in table order, and the first one hit takes the press.
    for (KeyButton& button : buttons) {
        if (button.HitTest(px, py)) {
            hit = &button;
            break;
        }
    }
    if (!hit) {
        return false;
    }
    // A menu button is never held: there is no capture and heldButton stays null. StylusUp
    // therefore treats the later lift as neither a button release nor a drag.
    if (hit->kind == MenuButton) {
        // Shown pressed for as long as its menu is open.
        hit->SetPressed(1);
        pictures.ShowChanges();
        platform.SendCommand(hit->command);
        hit->SetPressed(0);
        return true;
    }
    // Other buttons are held with the stylus captured until it is lifted. A state button sends its
    // command at once, and its release sends nothing. A push button only looks pressed now and
    // sends its command on release.
    heldButton = hit;
    window.CaptureStylus();
    if (hit->kind == StateButton) {
        platform.SendCommand(hit->command);
    } else {
        hit->SetPressed(1);
    }
    return true;
}

void AppCore::TrackHeldButton(int px, int py) {
    // Called only while heldButton is set. Only push buttons follow the stylus: they look pressed
    // while it is inside them and up when it is dragged out.
    if (heldButton->kind == PushButton) {
        heldButton->SetPressed(heldButton->Contains(px, py) ? 1 : 0);
    }
}

// Returns false when nothing is held. heldButton is cleared before any command is sent, and a
// release outside the button sends nothing.
bool AppCore::ReleaseHeldButton(int px, int py) {
    KeyButton* button = heldButton;
    if (!button) {
        return false;
    }
    heldButton = nullptr;
    if (button->kind != StateButton) {
        button->SetPressed(0);
        if (button->Contains(px, py)) {
            platform.SendCommand(button->command);
        }
    }
    return true;
}

// --- Stylus on the window ----------------------------------------------------------------

void AppCore::StylusDown(std::uint16_t x, std::uint16_t y) {
    if (PressButtonAt(x, y)) {
        return;
    }
    // The stylus is captured even when no button is hit, so moves outside the window still reach
    // the drag code.
    downTime = window.Now();
    const ClientSize size = ModeSize(CurrentMode());
    const bool open = !settings.Minimized;
    window.CaptureStylus();
    const ScreenPoint screen = window.ToScreen(x, y);
    // A resize is possible only in the open note window's corner. It never sets tapCandidate, so
    // it cannot fold the window.
    if (open && !settings.CalcMode && InResizeCorner(x, y, size.width, size.height)) {
        resizeDrag = true;
        lastPoint = screen;
        return;
    }
    moveDrag = true;
    downPoint = lastPoint = screen;
    // On the folded window every press both drags and may be a tap that unfolds it.
    if (!open) {
        tapCandidate = true;
        return;
    }
    // Keypad presses neither move the window nor count as taps. With moveDrag false, StylusMove
    // and StylusUp return at once.
    if (settings.CalcMode && InKeypadBand(y, size.height)) {
        moveDrag = false; // the press stays captured until it is lifted
    }
    // Only a press on the header strip can fold the open window with a tap.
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
        window.ToScreen(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    // Once the stylus has gone beyond tap distance from where it came down, the press stays a drag
    // even if the stylus comes back.
    if (MovedBeyondTap(downPoint, stylus, window.ScreenScale())) {
        tapCandidate = false;
    }
    // A repeated point would move or resize by nothing, so it is skipped.
    if (stylus == lastPoint) {
        return;
    }
    if (moveDrag) {
        MoveBy(window.WindowRect(), stylus);
    } else {
        ResizeBy(stylus);
    }
}

void AppCore::MoveBy(const ScreenRect& place, ScreenPoint stylus) {
    const WorkArea area = window.ScreenWorkArea();
    const int scale = window.ScreenScale();
    // The new top-left is the window's place plus the stylus movement since the last point. For
    // example, with the window at (100,50), the last point at (120,60) and the stylus at (130,58),
    // it becomes (110,48) before the move rules adjust it. lastPoint takes the adjusted stylus, so
    // the next step counts from where the window actually went.
    MoveStep step{place.left + stylus.x - lastPoint.x, place.top + stylus.y - lastPoint.y, stylus};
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
        // The note window's width is its stored width, not the calculator's.
        step = MoveOpenWindow(step, s.NoteSizeX, area, scale);
        s.MaxPosNoteX = step.left;
        s.MaxPosNoteY = step.top;
    }
    window.MoveWindowTo(step.left, step.top);
    lastPoint = step.stylus;
}

void AppCore::ResizeBy(ScreenPoint stylus) {
    // The new size is stored and the buttons and note picture are remade at that size before the
    // window is resized and repainted. lastPoint takes the point the resize rule returns.
    const ResizeStep step = ResizeNoteWindow(settings.NoteSizeX, settings.NoteSizeY, stylus,
                                             lastPoint, window.ScreenScale());
    lastPoint = step.last;
    settings.NoteSizeX = step.width;
    settings.NoteSizeY = step.height;
    LayoutButtons(Mode::Note);
    pictures.RemakeNotePicture();
    window.ResizeWindow(step.width, step.height);
    pictures.RepaintAll();
}

void AppCore::StylusUp(std::uint16_t x, std::uint16_t y) {
    if (heldButton) {
        ReleaseHeldButton(x, y);
        return;
    }
    if (!moveDrag && !resizeDrag) {
        return;
    }
    // A tap needs both a tap candidate and a quick enough lift, and toggles folding. Any other
    // drag ends by refreshing the desktop under the window. The settings are saved at the end of
    // every move, resize or tap.
    moveDrag = resizeDrag = false;
    if (tapCandidate && QuickEnoughForTap(downTime, window.Now())) {
        if (settings.Minimized) {
            Unfold();
        } else {
            Fold();
        }
    } else {
        window.RefreshDesktopBelow();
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
    ClampToWorkArea(settings, window.ScreenWorkArea(), window.ScreenScale());
}

// --- Appearances -------------------------------------------------------------------------

namespace {

// The window's three appearances: where each lies, the picture it shows, whether the note
// pane shows, and which groups of buttons take taps (the bars are the title strip and the
// bottom bar).
struct Appearance {
    // Pointers to members choose which pair of Settings fields holds an appearance's position.
    std::int32_t Settings::*left;
    std::int32_t Settings::*top;
    BufferSlot picture;
    bool pane;
    bool bars;
    bool keypad;
    bool toolbar;
};

// The calculator shows the bars and the keypad; the note window shows the bars, the toolbar and
// the note pane; the folded window shows none of them.
constexpr Appearance Calculator{
    &Settings::MaxPosCalcX, &Settings::MaxPosCalcY, CalcPicture, false, true, true, false};
constexpr Appearance NoteWindow{
    &Settings::MaxPosNoteX, &Settings::MaxPosNoteY, NotePicture, true, true, false, true};
constexpr Appearance Folded{
    &Settings::MinimizedPosX, &Settings::MinimizedPosY, FoldedPicture, false, false, false, false};

const Appearance& OpenAppearance(Mode mode) {
    return mode == Mode::Calculator ? Calculator : NoteWindow;
}

const Appearance& Current(const Settings& s) {
    // Folded overrides the mode: the mode is kept, ready for the next unfold.
    return s.Minimized ? Folded : OpenAppearance(s.CalcMode ? Mode::Calculator : Mode::Note);
}

} // namespace

Mode AppCore::CurrentMode() const {
    return settings.CalcMode ? Mode::Calculator : Mode::Note;
}

ClientSize AppCore::ModeSize(Mode mode) const {
    if (mode == Mode::Calculator) {
        return {CalcWidth, CalcHeight};
    }
    return {settings.NoteSizeX, settings.NoteSizeY};
}

void AppCore::SetMode(Mode mode) {
    const bool changing = CurrentMode() != mode;
    // Example: a note window sized exactly CalcWidth by CalcHeight copies the current mode's
    // position into the new mode's fields, so a switch does not move it. A note window of any
    // other size goes to its own stored place.
    const bool noteHasCalcSize =
        settings.NoteSizeX == CalcWidth && settings.NoteSizeY == CalcHeight;
    const Appearance& to = OpenAppearance(mode);
    // A note window of the calculator's size takes the calculator's place and back, so
    // switching modes leaves it where it is.
    if (changing && noteHasCalcSize) {
        const Appearance& from = OpenAppearance(CurrentMode());
        settings.*to.left = settings.*from.left;
        settings.*to.top = settings.*from.top;
    }
    const ClientSize size = ModeSize(mode);
    // CalcMode stores the Mode value, and CurrentMode reads any nonzero value as the calculator.
    // The mode is saved before the picture, place, layout and visibility are applied.
    settings.CalcMode = static_cast<std::int32_t>(mode);
    store.SaveCalcMode(settings);
    pictures.ShowPicture(to.picture);
    window.PlaceWindow(settings.*to.left, settings.*to.top, size.width, size.height);
    LayoutButtons(mode);
    ApplyVisibility();
    pictures.RepaintAll();
}

void AppCore::Fold() {
    // Only the folded position fields are used, so each open mode's position is kept for
    // unfolding.
    settings.Minimized = 1;
    pictures.ShowPicture(Folded.picture);
    ApplyVisibility();
    window.PlaceWindow(settings.*Folded.left, settings.*Folded.top, FoldedWidth, FoldedHeight);
}

void AppCore::Unfold() {
    settings.Minimized = 0;
    // The picture and position of the open mode are set first. SetMode with the unchanged mode
    // then copies no position, but places the window at full size, lays out the buttons, sets
    // visibility and repaints.
    const Appearance& open = OpenAppearance(CurrentMode());
    pictures.ShowPicture(open.picture);
    window.MoveWindowTo(settings.*open.left, settings.*open.top);
    SetMode(CurrentMode());
}

void AppCore::ScreenChanged(ScreenPoint place) {
    const Appearance& shown = Current(settings);
    // The given place is stored in the shown appearance's fields. All positions are then clamped
    // to the new work area before that appearance is applied again.
    settings.*shown.left = place.x;
    settings.*shown.top = place.y;
    WorkAreaChanged();
    if (settings.Minimized) {
        Fold();
        pictures.RepaintAll();
    } else {
        SetMode(CurrentMode());
    }
}

void AppCore::ApplyVisibility() {
    const Appearance& shown = Current(settings);
    pictures.ShowNotePane(shown.pane);
    for (int i = 0; i < ButtonCount; ++i) {
        // Buttons are grouped by index: the keypad range, the toolbar from EditButton on, and the
        // bars for the rest. For example, a keypad key in the note window takes its group's false
        // flag and is hidden.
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

void AppCore::LayoutButtons(Mode mode) {
    const ClientSize size = ModeSize(mode);
    const PanePlace pane = NotePanePlace(size.width, size.height);
    // The note pane is placed first. Only the listed buttons move with the window's size; the
    // keypad keys keep the places they were built with.
    pictures.PlaceNotePane(pane.left, pane.top, pane.width, pane.height);
    // The same rules that built the buttons place the ones that follow the window's size.
    const auto table = BuildButtonTable(size.width, size.height);
    for (int i : {AppMenuButton, CalculatorIconButton, NoteIconButton, NewButton, OpenButton,
                  EditButton, ToolsButton, PencilButton, DeleteButton}) {
        buttons[i].SetPosition(table[i].x, table[i].y);
    }
}

// --- Commands ----------------------------------------------------------------------------

namespace {

// The note pane's edit commands.
constexpr struct {
    Command command;
    NoteEdit edit;
} NoteEdits[] = {
    {Command::Cut, NoteEdit::Cut},
    {Command::NoteCopy, NoteEdit::Copy},
    {Command::NotePaste, NoteEdit::Paste},
    {Command::Clear, NoteEdit::Clear},
    {Command::SelectAll, NoteEdit::SelectAll},
    {Command::Recognize, NoteEdit::Recognize},
    {Command::Alternates, NoteEdit::Alternates},
    {Command::ForgetHandwriting, NoteEdit::ForgetHandwriting},
    {Command::ClearAll, NoteEdit::ClearAll},
    {Command::Undo, NoteEdit::Undo},
    {Command::Redo, NoteEdit::Redo},
};

constexpr struct {
    Command command;
    int percent;
} Zooms[] = {
    {Command::Zoom75, 75},   {Command::Zoom100, 100}, {Command::Zoom150, 150},
    {Command::Zoom200, 200}, {Command::Zoom300, 300},
};

} // namespace

void AppCore::SendCommand(Command command) {
    if (IsKey(command)) {
        // Calculator keys go straight to the engine with their key id and never reach the switch.
        PressKey(calc, CommandId(command));
        return;
    }
    const bool calculator = CurrentMode() == Mode::Calculator;
    switch (command) {
    // In the note window COPY and PASTE act on the note pane, through its own commands.
    case Command::Copy:
        if (calculator) {
            CopyDisplay(calc, platform.Clipboard());
        } else {
            platform.SendCommand(Command::NoteCopy);
        }
        return;
    case Command::Paste:
        if (calculator) {
            PasteNumber(calc, platform.Clipboard());
        } else {
            platform.SendCommand(Command::NotePaste);
        }
        return;
    case Command::AppMenu:
    case Command::EditMenu:
    case Command::ToolsMenu: platform.OpenMenu(command); return;
    // The mode icons act only when they change the mode.
    case Command::CalculatorMode:
        if (!calculator) {
            SetMode(Mode::Calculator);
        }
        return;
    case Command::NoteMode:
        if (calculator) {
            SetMode(Mode::Note);
        }
        return;
    case Command::LoadOnStartup:
        // Flips the remembered choice and asks the platform to apply it.
        startupShortcut = !startupShortcut;
        platform.ApplyStartupShortcut(startupShortcut);
        return;
    case Command::Exit: platform.Close(); return;
    // Shows where the window can also be folded, once, then folds it.
    case Command::Hide:
        if (settings.HideMsg) {
            platform.Tell(IDS_HIDE_HINT);
            settings.HideMsg = 0;
        }
        Fold();
        return;
    // Commands not handled here go to the note commands.
    default: NoteCommand(command); return;
    }
}

void AppCore::NoteCommand(Command command) {
    switch (command) {
    // NEW saves a changed note, starts an empty one and shows the note window.
    case Command::NewNote:
        keeper.New(true);
        // NoteMode switches only when the calculator is shown, so NEW from the note window stays
        // where it is.
        SendCommand(Command::NoteMode);
        return;
    // DELETE asks first, naming the note.
    case Command::DeleteNote: keeper.Delete(); return;
    case Command::OpenNote: noteView.ShowNoteList(); return;
    case Command::PenMode: noteView.TogglePenMode(); return;
    case Command::NoteFolder: noteView.ChooseNoteFolder(); return;
    case Command::RenameNote: noteView.RenameNote(); return;
    default: break;
    }
    // Zoom commands are checked before edit commands. A command found in neither table does
    // nothing.
    for (const auto& zoom : Zooms) {
        if (zoom.command == command) {
            noteView.SetZoom(zoom.percent);
            return;
        }
    }
    for (const auto& edit : NoteEdits) {
        if (edit.command == command) {
            noteView.EditNote(edit.edit);
            return;
        }
    }
}

void AppCore::ShowPenMode(int penMode) {
    // The pencil button looks pressed when penMode is 0 and up otherwise.
    buttons[PencilButton].SetPressed(penMode ? 0 : 1);
}

void AppCore::ShowNoteWindow() {
    // Switching to the note window only from the calculator avoids a second SetMode that would
    // place, lay out and repaint the window again.
    if (CurrentMode() == Mode::Calculator) {
        SetMode(Mode::Note);
    }
}
