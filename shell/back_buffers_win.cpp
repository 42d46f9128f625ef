/*
 * Keeps three off-screen pictures, each a bitmap held selected in its own memory device context
 * under the same slot index in the three arrays. CreateSlot fills a slot, BlitInto draws into one,
 * and BlitFromCurrent copies the slot chosen by SetCurrent to a screen, enlarged by a whole-number
 * factor.
 */
#include "shell/back_buffers_win.h"

void BackBuffers::CreateSlot(int slot, HWND window, int width, int height, HBITMAP bitmap) {
    // Releasing first frees what the slot held, so making a filled slot again does not leak its
    // bitmap or context.
    ReleaseSlot(slot);
    HDC screen = GetDC(window);
    bitmaps[slot] = bitmap ? bitmap : CreateCompatibleBitmap(screen, width, height);
    dcs[slot] = CreateCompatibleDC(screen);
    if (dcs[slot]) {
        prevObjects[slot] = SelectObject(dcs[slot], bitmaps[slot]);
    }
    ReleaseDC(window, screen);
}

void BackBuffers::ReleaseSlot(int slot) {
    if (dcs[slot]) {
        // Putting back the context's first object unselects the bitmap, which GDI will not delete
        // while it is selected.
        SelectObject(dcs[slot], prevObjects[slot]);
        DeleteDC(dcs[slot]);
        dcs[slot] = nullptr;
        prevObjects[slot] = nullptr;
    }
    if (bitmaps[slot]) {
        DeleteObject(bitmaps[slot]);
        bitmaps[slot] = nullptr;
    }
}

void BackBuffers::ReleaseAll() {
    for (int slot = 0; slot < 3; ++slot) {
        ReleaseSlot(slot);
    }
}

void BackBuffers::BlitInto(int slot, HDC source, int x, int y, int width, int height, int srcX,
                           int srcY, DWORD rop) {
    if (dcs[slot]) {
        BitBlt(dcs[slot], x, y, width, height, source, srcX, srcY, rop);
    }
}

void BackBuffers::BlitFromCurrent(HDC target, int left, int top, int right, int bottom, int scale) {
    if (!dcs[current]) {
        return;
    }
    if (scale == 1) {
        BitBlt(target, left, top, right - left, bottom - top, dcs[current], left, top, SRCCOPY);
        return;
    }
    // Whole pixels of the picture: a block is never cut, so none is drawn narrower.
    const int x0 = left / scale;
    const int y0 = top / scale;
    // Rounding up: at scale 2, screen columns 3 to 8 give picture columns 1 to 3, drawn on screen
    // columns 2 to 7.
    const int x1 = (right + scale - 1) / scale;
    const int y1 = (bottom + scale - 1) / scale;
    // At a whole-number factor this mode repeats each pixel; the other modes blend them.
    const int previousMode = SetStretchBltMode(target, COLORONCOLOR);
    StretchBlt(target, x0 * scale, y0 * scale, (x1 - x0) * scale, (y1 - y0) * scale, dcs[current],
               x0, y0, x1 - x0, y1 - y0, SRCCOPY);
    SetStretchBltMode(target, previousMode);
}
