// Waits for and messages the top-level windows of other programs, by window class, so
// that a shell script can drive a running program without screen coordinates.
//   window_probe wait <class> [seconds]    until a visible window of the class exists
//   window_probe gone <class> [seconds]    until no visible window of the class exists
//   window_probe post <class> <msg> <wParam>   PostMessageW; returns at once
//   window_probe send <class> <msg> <wParam>   SendMessageW; returns once it is handled
// Numbers may be decimal or 0x-prefixed. Exit code 0 on success, 1 when the window did
// not come (or go) in time or does not exist, 2 on a usage error.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

constexpr DWORD PollMs = 20;

HWND VisibleWindow(const wchar_t* cls) {
    HWND window = FindWindowW(cls, nullptr);
    return window != nullptr && IsWindowVisible(window) ? window : nullptr;
}

bool WaitFor(const wchar_t* cls, bool present, double seconds) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    for (;;) {
        if ((VisibleWindow(cls) != nullptr) == present) {
            return true;
        }
        if (GetTickCount64() >= deadline) {
            return false;
        }
        Sleep(PollMs);
    }
}

unsigned long long Number(const wchar_t* text) {
    return std::wcstoull(text, nullptr, 0);
}

int Usage() {
    std::fputs("usage: window_probe wait|gone <class> [seconds]\n"
               "       window_probe post|send <class> <msg> <wParam>\n",
               stderr);
    return 2;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        return Usage();
    }
    const wchar_t* verb = argv[1];
    const wchar_t* cls = argv[2];
    if (std::wcscmp(verb, L"wait") == 0 || std::wcscmp(verb, L"gone") == 0) {
        const double seconds = argc > 3 ? std::wcstod(argv[3], nullptr) : 10.0;
        return WaitFor(cls, std::wcscmp(verb, L"wait") == 0, seconds) ? 0 : 1;
    }
    if ((std::wcscmp(verb, L"post") == 0 || std::wcscmp(verb, L"send") == 0) && argc == 5) {
        HWND window = FindWindowW(cls, nullptr);
        if (window == nullptr) {
            std::fprintf(stderr, "window_probe: no window of class %ls\n", cls);
            return 1;
        }
        const auto msg = static_cast<UINT>(Number(argv[3]));
        const auto wParam = static_cast<WPARAM>(Number(argv[4]));
        if (std::wcscmp(verb, L"post") == 0) {
            return PostMessageW(window, msg, wParam, 0) ? 0 : 1;
        }
        SendMessageW(window, msg, wParam, 0);
        return 0;
    }
    return Usage();
}
