#pragma once
// The whole number of screen pixels that stand for one of the window's own pixels on a
// screen of a given resolution. The window is pixel art: at a whole-number factor every
// pixel becomes a square block and stays crisp, where a fractional one would blur it.

// The resolution at which one pixel of the art is one screen pixel.
constexpr int DesignDpi = 96;

// The nearest whole number to dpi / 96, halves rounded up, never below 1: 100 % and 125 %
// give 1, 150 % and 175 % give 2, 250 % and 300 % give 3.
constexpr int ScaleForDpi(int dpi) {
    if (dpi <= 0) {
        return 1;
    }
    const int scale = dpi / DesignDpi + (dpi % DesignDpi >= DesignDpi / 2 ? 1 : 0);
    return scale < 1 ? 1 : scale;
}

// A screen-pixel offset from the window's corner to the art's pixel it falls in; rounds
// towards minus infinity, so that a point just left of or above the window is outside it.
constexpr int ToDesignPixels(int screenPixels, int scale) {
    return screenPixels >= 0 ? screenPixels / scale : -((-screenPixels + scale - 1) / scale);
}
