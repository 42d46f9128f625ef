#pragma once
// The device program's state and rules, apart from any window system: the 34 buttons and
// how a tap on one becomes a command, the calculator and note modes, folding, where each
// appearance lies and which buttons it shows, the drags that move and resize the window and
// the taps that fold and unfold it, the current note's keeper, and where each command goes.
// It reports through the ShellViews and keeps its settings through a SettingsStore.
#include "calc/calc_engine.h"
#include "notes/note_keeper.h"
#include "shell/button_host.h"
#include "shell/button_table.h"
#include "shell/command_ids.h"
#include "shell/drag_rules.h"
#include "shell/key_button.h"
#include "shell/settings.h"
#include "shell/settings_store.h"
#include "shell/shell_view.h"

#include <array>
#include <cstdint>

struct ClientSize {
    int width;
    int height;
};

// What the note keeper works through: the files, the pane, the user and the folders.
struct NoteParts {
    NoteFiles& files;
    NotePaneContent& pane;
    NoteUser& user;
    NotePlaces places;
};

class AppCore {
public:
    AppCore(ShellViews views, SettingsStore& store, NoteParts notes);
    AppCore(const AppCore&) = delete;
    AppCore& operator=(const AppCore&) = delete;

    // The stored settings over the defaults (the note folder defaulting to the documents
    // folder), unusable values dropped, the window places brought onto the work area.
    void LoadSettings();
    void SaveSettings();

    // Builds the buttons, clears what unfinished writes left, brings back a note left in the
    // recovery copy (in the note window), draws the pictures and shows the stored
    // appearance. `owner` draws the buttons.
    void Start(ButtonHost* owner);

    void SendCommand(Command command);

    // The stylus on the main window, its coordinates as the window system packs them
    // (16 bits each): on a button it presses it; elsewhere it moves the window, resizes the
    // note window from its corner, or taps to fold and unfold.
    void StylusDown(std::uint16_t x, std::uint16_t y);
    void StylusMove(std::uint16_t x, std::uint16_t y);
    void StylusUp(std::uint16_t x, std::uint16_t y);
    // Whether a stylus press holds a button until it is lifted.
    bool HoldsButton() const { return heldButton != nullptr; }
    // Whether the stylus is moving or resizing the window, or may yet tap it.
    bool Dragging() const { return moveDrag || resizeDrag || tapCandidate; }

    // A second copy of the program was started: a folded window unfolds.
    void Restore();
    // The work area changed: the stored places are brought onto it, for the next move.
    void WorkAreaChanged();
    // The window went to a screen of another scale, at `place` there: that becomes the shown
    // appearance's place, brought onto the work area, and the window is shown anew.
    void ScreenChanged(ScreenPoint place);

    // The window's three appearances.
    void SetMode(Mode mode);
    void Fold();
    void Unfold();
    Mode CurrentMode() const;
    // Client size of the open window in `mode`.
    ClientSize ModeSize(Mode mode) const;

    // The pencil button shows the input mode: pressed while writing (`penMode` 0).
    void ShowPenMode(int penMode);
    // A note was opened from the list: the note window shows it.
    void ShowNoteWindow();

    // Whether the start-up shortcut exists; the front end tells at start.
    bool StartupShortcut() const { return startupShortcut; }
    void SetStartupShortcut(bool exists) { startupShortcut = exists; }

    const Settings& CurrentSettings() const { return settings; }
    // The notes' part of the settings, which the note pane changes (input mode, zoom) and
    // the keeper reads.
    NoteSettings& NoteOptions() { return settings; }
    NoteKeeper& Keeper() { return keeper; }
    const CalcEngine& Calculator() const { return calc; }
    // The engine, for the front end to give it the display's measures and the locale.
    CalcEngine& CalculatorSetup() { return calc; }
    const std::array<KeyButton, ButtonCount>& Buttons() const { return buttons; }
    // A button's look, which the front end sets where the core does not (a menu's mark).
    KeyButton& ButtonAt(int index) { return buttons[index]; }

private:
    void BuildButtons(ButtonHost* owner);
    bool PressButtonAt(int px, int py);
    void TrackHeldButton(int px, int py);
    bool ReleaseHeldButton(int px, int py);
    void ApplyVisibility();
    void LayoutButtons(Mode mode);
    void MoveBy(const ScreenRect& place, ScreenPoint stylus);
    void ResizeBy(ScreenPoint stylus);
    void NoteCommand(Command command);

    WindowView& window;
    PictureView& pictures;
    PlatformView& platform;
    NoteView& noteView;
    SettingsStore& store;

    // Everything kept between runs.
    Settings settings;
    CalcEngine calc;
    NoteKeeper keeper;
    std::array<KeyButton, ButtonCount> buttons{};
    // The button a stylus press is holding, or null.
    KeyButton* heldButton = nullptr;

    // Drag state, in screen coordinates.
    bool moveDrag = false;
    bool resizeDrag = false;
    bool tapCandidate = false;
    std::uint32_t downTime = 0;
    ScreenPoint downPoint{};
    ScreenPoint lastPoint{};

    bool startupShortcut = false;
};
