/*
 * Checks that starting the program while a copy is already running hands over to the running
 * window: the second copy unfolds it, exits with zero and adds no main window. RunSecondCopy
 * starts the program at ProgramPath and pumps this thread's messages while it waits, because the
 * second copy messages the running window synchronously and would block otherwise.
 * CountMainWindows counts the top-level windows of MainWindowClass.
 */
#include "app_fixture_win.h"
#include "program_path_win.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the program and keeps handling this thread's messages until it ends, since it
// talks to our window synchronously. Returns its exit code.
DWORD RunSecondCopy() {
    std::wstring command = L"\"" + ProgramPath() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        ADD_FAILURE() << "cannot start " << std::string(command.begin(), command.end());
        return 1;
    }
    // Bounds the wait at 20 seconds so a second copy that hangs fails the test instead of stalling
    // it.
    const DWORD deadline = GetTickCount() + 20000;
    // Wakes every 200 ms, or as soon as input arrives for this thread, so pending messages are
    // pumped until the process handle is signalled.
    while (MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 200, QS_ALLINPUT) !=
               WAIT_OBJECT_0 &&
           GetTickCount() < deadline) {
        PumpMessages();
    }
    // Stays 1 if GetExitCodeProcess fails; a copy still running at the deadline reports
    // STILL_ACTIVE, which is nonzero, so the test fails either way.
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

int CountMainWindows() {
    int count = 0;
    for (HWND w = FindWindowExW(nullptr, nullptr, MainWindowClass, nullptr); w;
         w = FindWindowExW(nullptr, w, MainWindowClass, nullptr)) {
        ++count;
    }
    return count;
}

TEST(SingleInstance, ASecondCopyUnfoldsTheRunningWindowAndExitsWithZero) {
    RunningApp run;
    // Folds the window first, so the checks below show that the second copy unfolded it.
    run.app->core.Fold();
    EXPECT_EQ(RunSecondCopy(), 0u);
    EXPECT_EQ(run.app->core.CurrentSettings().Minimized, 0);
    RECT window{};
    GetWindowRect(run.hwnd, &window);
    EXPECT_EQ(window.right - window.left, CalcWidth);
    EXPECT_EQ(CountMainWindows(), 1);
}

TEST(SingleInstance, RestoreLeavesAnOpenWindowAsItIs) {
    RunningApp run;
    SendMessageW(run.hwnd, WM_CALC_RESTORE, 0, 0);
    EXPECT_EQ(run.app->core.CurrentSettings().Minimized, 0);
    RECT window{};
    GetWindowRect(run.hwnd, &window);
    EXPECT_EQ(window.left, 100);
    EXPECT_EQ(window.top, 65);
}

} // namespace
