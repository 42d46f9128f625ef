#pragma once
#include "shell/button_host.h"
#include "shell/device_context.h"

#include <cstdint>

enum ButtonKind : std::int32_t {
    PushButton = 0,  // acts when the stylus is lifted over it
    StateButton = 1, // acts at once when pressed; the program sets its look
    MenuButton = 2,  // acts at once and shows pressed while its menu is open
};

// One button of the window: where it lies, where its image lies in its group's normal and
// pressed pictures, and how a tap on it is handled.
struct KeyButton {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t srcX = 0;
    std::int32_t srcY = 0;
    std::int32_t visible = 0;
    std::int32_t pressed = 0;
    ButtonKind kind = PushButton;
    std::int32_t commandId = 0;
    std::int32_t index = 0;
    ButtonHost* owner = nullptr;
    DeviceContext normalDC = nullptr;  // not owned
    DeviceContext pressedDC = nullptr; // not owned

    // Stores everything but `visible` and `pressed`; a negative x right-aligns as SetPosition.
    void Initialise(ButtonHost* host, ButtonKind buttonKind, int command, int buttonIndex, int left,
                    int top, int buttonWidth, int buttonHeight, int imageX, int imageY,
                    DeviceContext normal, DeviceContext pressedPicture);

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
    DeviceContext CurrentDC() const { return pressed ? pressedDC : normalDC; }
};
