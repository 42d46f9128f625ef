#include "shell/back_buffers_win.h"

void BackBuffers::CreateSlot(int slot, HWND window, int width, int height, HBITMAP bitmap) {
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

void BackBuffers::BlitFromCurrent(HDC target, int x, int y, int width, int height) {
    if (dcs[current]) {
        BitBlt(target, x, y, width, height, dcs[current], x, y, SRCCOPY);
    }
}
