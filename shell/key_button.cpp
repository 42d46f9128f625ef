/*
 * Stores a button's geometry and picture offsets, tests points against its rectangle, and tracks
 * its pressed state, asking its host to redraw it by index whenever that state changes.
 */
#include "shell/key_button.h"

void KeyButton::Initialise(ButtonHost* host, ButtonGroup pictureGroup, ButtonKind buttonKind,
                           Command buttonCommand, int buttonIndex, int left, int top,
                           int buttonWidth, int buttonHeight, int imageX, int imageY) {
    owner = host;
    group = pictureGroup;
    kind = buttonKind;
    command = buttonCommand;
    index = buttonIndex;
    width = buttonWidth;
    height = buttonHeight;
    srcX = imageX;
    srcY = imageY;
    // Width is stored before this call because SetPosition reads it.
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
    // A negative left right-aligns: left -100 with width 20 gives x 80, so the right edge sits at
    // 100.
    x = left < 0 ? -left - width : left;
    y = top;
}
