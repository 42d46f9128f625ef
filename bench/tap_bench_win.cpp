// A key tap on the running calculator under the real window system, side by side with the
// repaint of a bare window of the calculator's size in the same run: the time from the
// stylus lifting off a key until the key and the display it changed are on the screen, and
// the time of the whole tap, press included.
#include "shell/calc_app_win.h"
#include "shell/command_ids.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Figures {
    double fastest;
    double median;
};

Figures Summarise(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

constexpr int Rounds = 1000;

// The bare window: its paint copies a picture of its size from a memory device context,
// as the calculator's block window does, and nothing else.
HDC barePicture = nullptr;

LRESULT CALLBACK BareProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        BitBlt(hdc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, barePicture, ps.rcPaint.left, ps.rcPaint.top,
               SRCCOPY);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (msg == WM_ERASEBKGND) {
        return 1;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// A bare window of the calculator's size on the screen, shown beside it.
class BareWindow {
public:
    BareWindow(int width, int height) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = BareProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"BareRepaintBench";
        RegisterClassW(&wc);
        hwnd = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, wc.lpszClassName, nullptr,
                               WS_POPUP | WS_VISIBLE, 400, 65, width, height, nullptr, nullptr,
                               wc.hInstance, nullptr);
        HDC screen = GetDC(hwnd);
        barePicture = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, width, height);
        previous = SelectObject(barePicture, bitmap);
        PatBlt(barePicture, 0, 0, width, height, WHITENESS);
        ReleaseDC(hwnd, screen);
        UpdateWindow(hwnd);
    }
    ~BareWindow() {
        DestroyWindow(hwnd);
        SelectObject(barePicture, previous);
        DeleteObject(bitmap);
        DeleteDC(barePicture);
    }
    BareWindow(const BareWindow&) = delete;
    BareWindow& operator=(const BareWindow&) = delete;

    double Repaint() const {
        const auto start = Clock::now();
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
        return Milliseconds(Clock::now() - start);
    }

private:
    HWND hwnd = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
};

// In screen pixels, on a screen of any scale.
LPARAM KeyCentre(const CalcApp& app, int commandId) {
    const int k = app.Scale();
    for (const KeyButton& b : app.core.Buttons()) {
        if (CommandId(b.command) == commandId) {
            return MAKELPARAM((b.x + b.width / 2) * k, (b.y + b.height / 2) * k);
        }
    }
    return MAKELPARAM(0, 0);
}

} // namespace

int main() {
    // The bench's own settings, and none left behind.
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyPath);
    std::vector<double> bare;
    std::vector<double> release;
    std::vector<double> whole;
    int width = 0;
    int height = 0;
    {
        CalcApp app;
        HWND hwnd = app.Init();
        if (!hwnd) {
            return 1;
        }
        UpdateWindow(app.blockHwnd);
        const int k = app.Scale();
        width = CalcWidth * k;
        height = CalcHeight * k;
        const BareWindow bareWindow(width, height);
        const LPARAM seven = KeyCentre(app, CommandId(Command::FirstKey) + 1);
        const LPARAM clear = KeyCentre(app, CommandId(Command::FirstKey));
        // The two are measured in turn, so that whatever else the machine does weighs on
        // both alike.
        for (int i = 0; i < Rounds; ++i) {
            bare.push_back(bareWindow.Repaint());
            // Each 7 follows a C, so every measured tap changes the display.
            SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, clear);
            SendMessageW(hwnd, WM_LBUTTONUP, 0, clear);
            const auto start = Clock::now();
            SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, seven);
            const auto lifted = Clock::now();
            SendMessageW(hwnd, WM_LBUTTONUP, 0, seven);
            const auto end = Clock::now();
            release.push_back(Milliseconds(end - lifted));
            whole.push_back(Milliseconds(end - start));
        }
        if (app.core.Calculator().displayText != u"7") {
            std::printf("the taps did not reach the calculator\n");
            return 1;
        }
        DestroyWindow(hwnd);
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKeyPath);
    const Figures b = Summarise(bare);
    const Figures r = Summarise(release);
    const Figures w = Summarise(whole);
    std::printf("bare %dx%d window repaint: fastest %.3f ms, median %.3f ms\n", width, height,
                b.fastest, b.median);
    std::printf("key release to key and display painted: fastest %.3f ms, median %.3f ms "
                "(%.2f times the bare repaint; goal: at most 2)\n",
                r.fastest, r.median, r.median / b.median);
    std::printf("whole key tap, press and release: fastest %.3f ms, median %.3f ms "
                "(%.2f times the bare repaint)\n",
                w.fastest, w.median, w.median / b.median);
    return 0;
}
