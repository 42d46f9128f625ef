#pragma once
// The three off-screen pictures of the window, of which one is current: the block window
// shows the current one and buttons draw into it.
#include "shell/shell_view.h"

#include <windows.h>

#include <array>

class BackBuffers {
public:
    BackBuffers() = default;
    BackBuffers(const BackBuffers&) = delete;
    BackBuffers& operator=(const BackBuffers&) = delete;
    ~BackBuffers() { ReleaseAll(); }

    // Makes the slot anew, compatible with the window's screen. A given bitmap is used at its
    // own size and the slot owns it from then on; otherwise one of width x height is made.
    void CreateSlot(int slot, HWND window, int width, int height, HBITMAP bitmap);
    // Frees the slot; an empty slot may be released any number of times.
    void ReleaseSlot(int slot);
    void ReleaseAll();

    void SetCurrent(int slot) { current = slot; }
    int Current() const { return current; }
    HDC SlotDC(int slot) const { return dcs[slot]; }

    // Each does nothing while the slot it draws into or copies from has no device context.
    void BlitInto(int slot, HDC source, int x, int y, int width, int height, int srcX, int srcY,
                  DWORD rop);
    // Copies the part of the current picture that covers the screen rectangle `left`..`bottom`
    // of `target`, each of the picture's pixels a `scale` x `scale` block of equal pixels.
    void BlitFromCurrent(HDC target, int left, int top, int right, int bottom, int scale);

private:
    std::array<HBITMAP, 3> bitmaps{};
    std::array<HGDIOBJ, 3> prevObjects{};
    std::array<HDC, 3> dcs{};
    int current = CalcPicture;
};
