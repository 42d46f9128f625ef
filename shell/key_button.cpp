#include "shell/key_button.h"

void KeyButton::Initialise(ButtonHost* host, ButtonKind buttonKind, int command, int buttonIndex,
                           int left, int top, int buttonWidth, int buttonHeight, int imageX,
                           int imageY, DeviceContext normal, DeviceContext pressedPicture) {
    owner = host;
    kind = buttonKind;
    commandId = command;
    index = buttonIndex;
    width = buttonWidth;
    height = buttonHeight;
    srcX = imageX;
    srcY = imageY;
    normalDC = normal;
    pressedDC = pressedPicture;
    SetPosition(left, top);
}

bool KeyButton::Contains(int px, int py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
}

void KeyButton::SetPressed(int state) {
    if (state == pressed) {
        return;
    }
    pressed = state;
    if (owner) {
        owner->RedrawButton(index);
    }
}

void KeyButton::SetPosition(int left, int top) {
    x = left < 0 ? -left - width : left;
    y = top;
}
