#pragma once
// The device program's state and rules, apart from any window system: the 34 buttons and
// how a tap on one becomes a command, the calculator and note modes, folding, where each
// appearance lies and which buttons it shows, the drags that move and resize the window and
// the taps that fold and unfold it, and where each command goes. It reports through a
// ShellView and keeps its settings through a SettingsStore.
#include "calc/calc_engine.h"
#include "shell/button_host.h"
#include "shell/button_table.h"
#include "shell/drag_rules.h"
#include "shell/key_button.h"
#include "shell/settings.h"
#include "shell/settings_store.h"
#include "shell/shell_view.h"

#include <array>
#include <cstdint>

constexpr int NoteMode = 0;
constexpr int CalculatorMode = 1;

struct ClientSize {
    int width;
    int height;
};

class AppCore {
public:
    AppCore(ShellView& view, SettingsStore& store) : view(view), store(store) {}
    AppCore(const AppCore&) = delete;
    AppCore& operator=(const AppCore&) = delete;

    // The stored settings over the defaults, the window places brought onto the work area.
    void LoadSettings();
    void SaveSettings();

    // Fills the 34 buttons from the table; `owner` draws them from the eight pictures.
    void BuildButtons(ButtonHost* owner, const std::array<DeviceContext, PictureCount>& pictures);

    // A tap on a button becomes a command: the stylus is pressed, moved and lifted. The
    // points are client coordinates taken as unsigned.
    bool PressButtonAt(int px, int py);
    void TrackHeldButton(int px, int py);
    bool ReleaseHeldButton(int px, int py);

    // The stylus on the main window, its coordinates as the window system packs them
    // (16 bits each): on a button it presses it; elsewhere it moves the window, resizes the
    // note window from its corner, or taps to fold and unfold.
    void StylusDown(std::uint16_t x, std::uint16_t y);
    void StylusMove(std::uint16_t x, std::uint16_t y);
    void StylusUp(std::uint16_t x, std::uint16_t y);

    // A second copy of the program was started: a folded window unfolds.
    void Restore();
    // The work area changed: the stored places are brought onto it, for the next move.
    void WorkAreaChanged();
    // The window went to a screen of another scale, at `place` there: that becomes the shown
    // appearance's place, brought onto the work area, and the window is shown anew.
    void ScreenChanged(ScreenPoint place);

    void DispatchCommand(int id);

    // The window's three appearances.
    void SetMode(int mode);
    void Fold();
    void Unfold();
    void ApplyVisibility();
    void LayoutButtons(int mode);
    // Client size of the open window in `mode`.
    ClientSize ModeSize(int mode) const;

    // Everything kept between runs.
    Settings settings;
    CalcEngine calc;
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

    // Whether the start-up shortcut exists.
    std::int32_t startupShortcut = 0;

private:
    void MoveBy(const ScreenRect& window, ScreenPoint stylus);
    void ResizeBy(ScreenPoint stylus);

    ShellView& view;
    SettingsStore& store;
};
