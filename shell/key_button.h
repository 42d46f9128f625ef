#pragma once
#include "shell/button_host.h"
#include "shell/command_ids.h"

#include <cstdint>

enum ButtonKind : std::int32_t {
    PushButton = 0,  // acts when the stylus is lifted over it
    StateButton = 1, // acts at once when pressed; the program sets its look
    MenuButton = 2,  // acts at once and shows pressed while its menu is open
};

// The four groups of buttons; each has a normal and a pressed picture of its buttons.
enum ButtonGroup : int { TitleStrip, ModeBar, Keypad, NoteToolbar };

// Indices into the eight button pictures: each group has a normal and a pressed picture.
constexpr int NormalPicture(ButtonGroup group) {
    return 2 * group;
}
constexpr int PressedPicture(ButtonGroup group) {
    return 2 * group + 1;
}

// One button of the window: the rectangle it covers, where its image lies in its group's
// normal and pressed pictures, and how a tap on it is handled.
struct KeyButton {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t srcX = 0;
    std::int32_t srcY = 0;
    std::int32_t visible = 0;
    std::int32_t pressed = 0;
    ButtonGroup group = TitleStrip;
    ButtonKind kind = PushButton;
    Command command = Command::FirstKey;
    std::int32_t index = 0;
    ButtonHost* owner = nullptr;

    // Stores everything but `visible` and `pressed`; a negative x right-aligns as SetPosition.
    void Initialise(ButtonHost* host, ButtonGroup pictureGroup, ButtonKind buttonKind,
                    Command buttonCommand, int buttonIndex, int left, int top, int buttonWidth,
                    int buttonHeight, int imageX, int imageY);

    // Whether the point lies on the button: left and top edges inside, right and bottom
    // edges outside.
    bool Contains(int px, int py) const;
    // Contains, for a button that takes part in hit testing.
    bool HitTest(int px, int py) const { return visible != 0 && Contains(px, py); }

    // Redraws through the owner only when the state changes.
    void SetPressed(int state);
    void SetVisible(int flag) { visible = flag; }
    // A negative x puts the button's right edge at -x.
    void SetPosition(int left, int top);
    // The picture the button's image is taken from in its current state.
    int Picture() const { return pressed ? PressedPicture(group) : NormalPicture(group); }
};
