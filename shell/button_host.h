#pragma once
#include "shell/device_context.h"

// What the buttons and the block window need from the application: copy a part of the
// current picture to the screen, and draw one button in its current state.
class ButtonHost {
public:
    virtual void PaintRect(DeviceContext hdc, int left, int top, int right, int bottom) = 0;
    virtual void RedrawButton(int index) = 0;

protected:
    ~ButtonHost() = default;
};
