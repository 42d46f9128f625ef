// A screen reader's view of the running program, from another process: the client asks the
// main window for its accessible object, lists the children, reads names, roles, actions
// and values, presses keys by their default action and listens for the display's changes.
#include "shell/command_ids.h"
#include "tests/shell/accessible_reader_win.h"
#include "tests/shell/program_path_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Registry key of the program's settings. It is deleted before and after each test so every run
// starts from the same state.
constexpr wchar_t SettingsKey[] = L"Software\\Quorvane\\Flipsum";

// Dispatches this thread's messages for about the given time. The out-of-context hook delivers
// OnEvent through this thread's queue, so events arrive only while it pumps.
void PumpFor(DWORD milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
        // Waits at most 10 ms for new input instead of spinning between checks.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (GetTickCount() < end);
}

struct Event {
    HWND hwnd;
    LONG object;
    LONG child;
};
// Filled by OnEvent and cleared by SetUp. Every hooked event other than focus is filed in
// ValueChanges.
std::vector<Event> ValueChanges;
std::vector<Event> FocusChanges;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD,
                      DWORD) {
    (event == EVENT_OBJECT_FOCUS ? FocusChanges : ValueChanges).push_back({hwnd, object, child});
}

// The program started with fresh settings (the hint before folding already shown), and a
// screen reader's hold on its main window.
class Reader : public testing::Test, public AccessibleReader {
protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // Settings are reset before the program starts, so it reads them fresh.
        RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey);
        const DWORD shown = 0;
        RegSetKeyValueW(HKEY_CURRENT_USER, SettingsKey, L"HideMsg", REG_DWORD, &shown,
                        sizeof shown);
        std::wstring command = L"\"" + ProgramPath() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &process));
        // Polls for the window by its class up to 200 times, 50 ms apart, which is about 10
        // seconds.
        for (int i = 0; i < 200 && !window; ++i) {
            window = FindWindowW(L"QuorvaneCalc", nullptr);
            Sleep(50);
        }
        ASSERT_NE(window, nullptr) << "the program's window did not appear";
        // The window's client object. Its children are the keys and the display, addressed by
        // 1-based child ids.
        ASSERT_EQ(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                             __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&object)),
                  S_OK);
        // Limited to the program's process and delivered out of context, so OnEvent runs in this
        // process whenever it pumps messages.
        hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr, OnEvent,
                               process.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
        // Events raised while the program starts up are pumped and then discarded, so each test
        // counts only its own.
        PumpFor(100);
        ValueChanges.clear();
        FocusChanges.clear();
    }
    // Releases the accessible object before the program is closed. WM_CLOSE is posted, and the
    // program gets 10 seconds before it is terminated.
    void TearDown() override {
        if (hook) {
            UnhookWinEvent(hook);
        }
        if (object) {
            object->Release();
            object = nullptr;
        }
        if (process.hProcess) {
            PostMessageW(window, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
                TerminateProcess(process.hProcess, 1);
            }
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
        RegDeleteTreeW(HKEY_CURRENT_USER, SettingsKey);
        CoUninitialize();
    }

    // Returns the child id for a name, and fails the test when the reader's Find returns 0.
    LONG Find(const std::wstring& name) {
        const LONG id = AccessibleReader::Find(name);
        EXPECT_NE(id, 0) << "no child named " << std::string(name.begin(), name.end());
        return id;
    }
    // Invokes the named child's default action through the client object, as a screen reader
    // presses a key.
    void Press(const std::wstring& name) {
        EXPECT_EQ(object->accDoDefaultAction(Child(Find(name))), S_OK);
    }

    PROCESS_INFORMATION process{};
    HWND window = nullptr;
    HWINEVENTHOOK hook = nullptr;
};

TEST_F(Reader, FindsEveryShownKeyByNameThenTheDisplay) {
    const std::vector<std::wstring> expected = {
        L"Copy",        L"Paste",        L"Menu",      L"Calculator",
        L"Note",        L"New note",     L"Open note", L"Clear",
        L"Seven",       L"Eight",        L"Nine",      L"Divide",
        L"Backspace",   L"Memory clear", L"Four",      L"Five",
        L"Six",         L"Multiply",     L"Percent",   L"Memory recall",
        L"One",         L"Two",          L"Three",     L"Plus",
        L"Minus",       L"Memory add",   L"Zero",      L"Decimal separator",
        L"Change sign", L"Equals",       L"Display"};
    EXPECT_EQ(Names(), expected);

    // The raw child list gives each key as a VT_I4 child id. The ninth entry, Seven, has id 9.
    VARIANT children[31];
    LONG got = 0;
    ASSERT_EQ(AccessibleChildren(object, 0, 31, children, &got), S_OK);
    ASSERT_EQ(got, 31);
    EXPECT_EQ(children[8].vt, VT_I4);
    EXPECT_EQ(children[8].lVal, 9);

    const LONG seven = Find(L"Seven");
    EXPECT_EQ(Role(seven), ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(Action(seven), L"Press");
    EXPECT_EQ(Role(Find(L"Menu")), ROLE_SYSTEM_BUTTONMENU);
    EXPECT_EQ(Action(Find(L"Menu")), L"Open");
    const LONG display = Find(L"Display");
    EXPECT_EQ(Role(display), ROLE_SYSTEM_STATICTEXT);
    EXPECT_EQ(Value(display), L"0");
    EXPECT_EQ(Action(display), L"(none)");

    // The places are on the screen, where the window shows each key.
    RECT client{};
    GetClientRect(window, &client);
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    LONG left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(object->accLocation(&left, &top, &width, &height, Child(seven)), S_OK);
    // The keys are laid out in a 125-unit client width, scaled by a whole factor. With a 250-pixel
    // client the scale is 2, which puts Seven at (44, 58) in client space, 40 by 40.
    const int scale = client.right / 125;
    EXPECT_EQ((std::vector<LONG>{left - corner.x, top - corner.y, width, height}),
              (std::vector<LONG>{22 * scale, 29 * scale, 20 * scale, 20 * scale}));
    VARIANT hit;
    // A point just inside Seven's screen rectangle must hit-test back to Seven.
    ASSERT_EQ(object->accHitTest(left + 1, top + 1, &hit), S_OK);
    EXPECT_EQ(hit.lVal, seven);
}

TEST_F(Reader, PressingKeysComputesAndTheDisplayAnnouncesEachChange) {
    const LONG display = Find(L"Display");
    Press(L"Seven");
    Press(L"Plus");
    Press(L"Three");
    Press(L"Equals");
    EXPECT_EQ(Value(display), L"10");
    // The display's value is read right after the presses, while its events are collected only
    // during this pump.
    PumpFor(300);
    ASSERT_FALSE(ValueChanges.empty());
    for (const Event& e : ValueChanges) {
        EXPECT_EQ(e.hwnd, window);
        EXPECT_EQ(e.object, OBJID_CLIENT);
        EXPECT_EQ(e.child, display);
    }
    // 7, 3 and 10: the plus leaves the display as it was.
    EXPECT_EQ(ValueChanges.size(), 3u);

    // Dividing by zero leaves the display showing Error.
    Press(L"Divide");
    Press(L"Zero");
    Press(L"Equals");
    EXPECT_EQ(Value(display), L"Error");
}

TEST_F(Reader, TheKeyboardsFocusIsTheDisplay) {
    const LONG display = Find(L"Display");
    // The client's own window has the keyboard when the hot key is pressed.
    HWND own = CreateWindowExW(0, L"STATIC", L"Reader", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300,
                               200, 100, nullptr, nullptr, nullptr, nullptr);
    // Another window takes the foreground first, so any focus that moves to the display comes from
    // the hot key and not from the program already being in front.
    SetForegroundWindow(own);
    PumpFor(100);
    ASSERT_NE(GetForegroundWindow(), window);
    // Posts the hot key message with id 1 directly instead of pressing a key combination.
    PostMessageW(window, WM_HOTKEY, 1, 0);
    // Polls up to 100 times 20 ms, about 2 seconds, for the focus event.
    for (int i = 0; i < 100 && FocusChanges.empty(); ++i) {
        PumpFor(20);
    }
    ASSERT_FALSE(FocusChanges.empty());
    EXPECT_EQ(FocusChanges.back().hwnd, window);
    EXPECT_EQ(FocusChanges.back().object, OBJID_CLIENT);
    EXPECT_EQ(FocusChanges.back().child, display);
    VARIANT focus;
    ASSERT_EQ(object->get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.lVal, display);
    DestroyWindow(own);
}

TEST_F(Reader, TheFoldedWindowIsOneButtonThatUnfolds) {
    // SendMessageW returns once the program has handled the fold command, so the single child is
    // already there.
    SendMessageW(window, WM_COMMAND, CommandId(Command::Hide), 0);
    ASSERT_EQ(Count(), 1);
    EXPECT_EQ(Name(1), L"Flipsum");
    EXPECT_EQ(Role(1), ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(object->accDoDefaultAction(Child(1)), S_OK);
    // The unfold may finish after the default action returns, so the count is polled for up to
    // about 2 seconds.
    for (int i = 0; i < 100 && Count() == 1; ++i) {
        PumpFor(20);
    }
    EXPECT_EQ(Count(), 31);
    RECT shown{};
    GetWindowRect(window, &shown);
    EXPECT_GT(shown.right - shown.left, 15);
}

TEST_F(Reader, TheNoteWindowShowsItsTextAsAValue) {
    SendMessageW(window, WM_COMMAND, CommandId(Command::NoteMode), 0);
    // The note pane is a child window of class RichInk, and its text is set directly.
    HWND pane = FindWindowExW(window, nullptr, L"RichInk", nullptr);
    ASSERT_NE(pane, nullptr);
    SendMessageW(pane, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Rent 750"));
    const LONG text = Find(L"Note text");
    EXPECT_EQ(Role(text), ROLE_SYSTEM_TEXT);
    EXPECT_EQ(Value(text), L"Rent 750");
    const std::vector<std::wstring> names = Names();
    EXPECT_EQ(names.front(), L"Copy");
    // Seven and Display stand for the calculator's children, which must be absent in note mode.
    for (const wchar_t* keypad : {L"Seven", L"Display"}) {
        EXPECT_EQ(std::count(names.begin(), names.end(), keypad), 0);
    }
}

} // namespace
