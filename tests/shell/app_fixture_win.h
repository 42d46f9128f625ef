#pragma once
// A running application object for in-process tests: fresh settings, a real main window,
// and helpers that tap it and read its pictures back.
#include "notes/note_recovery_win.h"
#include "shell/calc_app_win.h"
#include "shell/settings_store_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

inline void DeleteSettingsKey() {
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyPath);
}

// The recovery copy lives outside the settings; each test starts and ends without one.
inline void DeleteRecoveryCopy() {
    for (const wchar_t* name : {L"\\Unsaved note.pwi", L"\\Unsaved note.path"}) {
        DeleteFileW((RecoveryFolder() + name).c_str());
    }
}

// Handles what is queued, so that posted work (and a quit message) does not leak into the
// next step.
inline void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The screen resolution a test's application is made for.
inline UINT FakeDpi = USER_DEFAULT_SCREEN_DPI;
inline UINT ReadFakeDpi(HWND) {
    return FakeDpi;
}

class RunningApp {
public:
    // `prepare` runs on the fresh settings key before the application object reads it. A
    // `dpi` makes the windows for a screen of that resolution; without one they take the
    // screen's own.
    explicit RunningApp(void (*prepare)() = nullptr, UINT dpi = 0) {
        DeleteSettingsKey();
        DeleteRecoveryCopy();
        if (prepare) {
            prepare();
        }
        app = std::make_unique<CalcApp>();
        if (dpi) {
            FakeDpi = dpi;
            app->windowDpi = ReadFakeDpi;
        }
        hwnd = app->Init();
    }
    ~RunningApp() {
        if (IsWindow(hwnd)) {
            DestroyWindow(hwnd);
        }
        PumpMessages();
        app.reset();
        DeleteSettingsKey();
        DeleteRecoveryCopy();
    }

    LRESULT Send(UINT msg, int x, int y) { return SendMessageW(hwnd, msg, 0, MAKELPARAM(x, y)); }
    void Tap(int x, int y) {
        Send(WM_LBUTTONDOWN, x, y);
        Send(WM_LBUTTONUP, x, y);
    }
    void TapButton(int index) {
        const KeyButton& b = app->core.Buttons()[index];
        Tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    std::u16string Display() const { return app->core.Calculator().displayText; }

    std::unique_ptr<CalcApp> app;
    HWND hwnd = nullptr;
};

// A picture's pixels as 0x00RRGGBB, row by row from the top.
class Pixels {
public:
    Pixels(HDC source, int width, int height) : columns(width), pixels(width * height) {
        HDC screen = GetDC(nullptr);
        HDC copy = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
        HGDIOBJ previous = SelectObject(copy, bitmap);
        BitBlt(copy, 0, 0, width, height, source, 0, 0, SRCCOPY);
        SelectObject(copy, previous);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        GetDIBits(copy, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
        DeleteObject(bitmap);
        DeleteDC(copy);
        ReleaseDC(nullptr, screen);
    }
    // As COLORREF (0x00BBGGRR), to compare with the drawing colours.
    COLORREF At(int x, int y) const {
        const unsigned p = pixels[y * columns + x] & 0xFFFFFF;
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

private:
    int columns;
    std::vector<unsigned> pixels;
};

// Each button's image, from the picture of its current state, lies at its place.
inline void ExpectButtonsDrawn(const RunningApp& run, const Pixels& picture, int first, int last) {
    for (int i = first; i <= last; ++i) {
        const KeyButton& b = run.app->core.Buttons()[i];
        const Pixels source(run.app->PictureDC(b.Picture()), b.srcX + b.width, b.srcY + b.height);
        int differing = 0;
        for (int y = 0; y < b.height; ++y) {
            for (int x = 0; x < b.width; ++x) {
                differing += picture.At(b.x + x, b.y + y) != source.At(b.srcX + x, b.srcY + y);
            }
        }
        EXPECT_EQ(differing, 0) << "button " << i;
    }
}
