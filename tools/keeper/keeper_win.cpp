// Keeps one Wine process alive with a window for the length of a test session, so
// that Wine's desktop process starts here, with our output sent nowhere, rather than in
// the first test, where it would hold CTest's output pipe after the test ends.
// Usage: keeper.exe <ready-file>; the file is created once the window exists.
// Ends on WM_CLOSE or when the session kills it.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.lpszClassName = L"FlipsumTestKeeper";
    RegisterClassW(&wc);
    CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, instance,
                    nullptr);
    if (commandLine && *commandLine) {
        CloseHandle(CreateFileW(commandLine, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        DispatchMessageW(&msg);
    }
    return 0;
}
