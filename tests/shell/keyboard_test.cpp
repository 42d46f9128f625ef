// The calculator from the keyboard and for screen readers, in-process: typed keys through
// the command path of a tap, the hot key's hand-over of the keyboard, and the accessible
// object's places and values at a larger scale.
#include "app_fixture_win.h"
#include "command_recorder_win.h"
#include "shell/accessible_window_win.h"
#include "shell/command_ids.h"
#include "shell/settings_store_win.h"
#include "tests/notes/note_app_fixture_win.h"
#include "tests/shell/accessible_reader_win.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Ids = std::vector<int>;

// Each character is sent as WM_CHAR and handled before SendMessageW returns, so checks after Type
// see every key already done; lParam 0 gives no repeat count or scan code.
void Type(HWND hwnd, std::wstring_view keys) {
    for (wchar_t key : keys) {
        SendMessageW(hwnd, WM_CHAR, key, 0);
    }
}

TEST(Keyboard, TypedKeysSendTheCommandsOfTheirButtons) {
    RunningApp run;
    CommandRecorder commands;
    // Each typed character records the same command id a tap on its button would.
    Type(run.hwnd, L"12*3\r");
    EXPECT_EQ(commands.TakeIds(), (Ids{Key1, Key2, KeyMultiply, Key3, KeyEquals}));
    EXPECT_EQ(run.Display(), u"36");
    SendMessageW(run.hwnd, WM_KEYDOWN, VK_F9, 0);
    EXPECT_EQ(run.Display(), u"-36");
    // Ctrl+C and Esc stand for commands, while "a" and space stand for none, so only three ids
    // follow the sign change and Esc returns the display to 0.
    Type(run.hwnd, L"\x03\x1B"
                   L"a ");
    EXPECT_EQ(commands.TakeIds(), (Ids{KeySign, CommandId(Command::Copy), KeyClear}));
    EXPECT_EQ(run.Display(), u"0");
}

TEST(Keyboard, AKeyShowsItsButtonPressedForAMoment) {
    RunningApp run;
    const int seven = FirstKeypadButton + 1;
    const int eight = FirstKeypadButton + 2;
    // The pressed look is set by the key and later cleared by BriefPressTimer.
    Type(run.hwnd, L"7");
    EXPECT_EQ(run.app->core.Buttons()[seven].pressed, 1);
    // The next key releases the first at once.
    Type(run.hwnd, L"8");
    EXPECT_EQ(run.app->core.Buttons()[seven].pressed, 0);
    EXPECT_EQ(run.app->core.Buttons()[eight].pressed, 1);
    // Sending the timer message directly runs the tick at once. KillTimer then returns FALSE
    // because no such timer is left: the tick stopped its own timer.
    SendMessageW(run.hwnd, WM_TIMER, BriefPressTimer, 0);
    EXPECT_EQ(run.app->core.Buttons()[eight].pressed, 0);
    EXPECT_FALSE(KillTimer(run.hwnd, BriefPressTimer));
    EXPECT_EQ(run.Display(), u"78");
}

TEST(Keyboard, TheNoteWindowAndTheFoldedButtonTakeNoCalculatorKeys) {
    RunningApp run;
    CommandRecorder commands;
    SendMessageW(run.hwnd, WM_COMMAND, CommandId(Command::NoteMode), 0);
    // Drops the NoteMode id so that the final check sees only what came after it.
    commands.TakeIds();
    Type(run.hwnd, L"7");
    SendMessageW(run.hwnd, WM_KEYDOWN, VK_F9, 0);
    SendMessageW(run.hwnd, WM_COMMAND, CommandId(Command::CalculatorMode), 0);
    // Folded, the window ignores calculator keys too, so the display stays 0 and only the switch
    // back to the calculator is recorded.
    run.app->core.Fold();
    Type(run.hwnd, L"8");
    EXPECT_EQ(commands.TakeIds(), Ids{CommandId(Command::CalculatorMode)});
    EXPECT_EQ(run.Display(), u"0");
}

// A titled window that the hot key takes the keyboard from.
struct OtherWindow {
    // The window is made foreground, and messages are pumped so that its activation is handled
    // before the test goes on.
    OtherWindow() {
        hwnd = CreateWindowExW(0, L"STATIC", L"Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300,
                               200, 100, nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(hwnd);
        PumpMessages();
    }
    ~OtherWindow() { DestroyWindow(hwnd); }
    HWND hwnd;
};

TEST(Keyboard, TheHotKeyGivesTheKeyboardAndTakesItBack) {
    RunningApp run;
    // Starting folded shows that the hot key also unfolds the window.
    run.app->core.Fold();
    OtherWindow other;
    ASSERT_EQ(GetForegroundWindow(), other.hwnd);

    SendMessageW(run.hwnd, WM_HOTKEY, HotKeyId, 0);
    PumpMessages();
    EXPECT_EQ(run.app->core.CurrentSettings().Minimized, 0);
    EXPECT_EQ(GetForegroundWindow(), run.hwnd);
    EXPECT_EQ(GetFocus(), run.hwnd);
    // Given on purpose, the keyboard stays: no hand-off of the foreground follows.
    EXPECT_FALSE(KillTimer(run.hwnd, HandOffTimer));

    // A second press gives the foreground back to the window that had it before.
    SendMessageW(run.hwnd, WM_HOTKEY, HotKeyId, 0);
    PumpMessages();
    EXPECT_EQ(GetForegroundWindow(), other.hwnd);
}

TEST(Keyboard, TheHotKeyShowsTheWholeWindow) {
    RunningApp run;
    OtherWindow other;
    const WorkArea area = SystemWorkArea();
    const struct {
        int left, top;
        int expectedLeft, expectedTop;
    } cases[] = {
        {5000, 4000, area.right - CalcWidth, area.bottom - CalcHeight},
        {-60, -3, area.left, area.top},
        {200, 150, 200, 150}, // already shown: stays
    };
    for (const auto& c : cases) {
        // Each case moves the window without activating it and hands the foreground back to the
        // other window, so every hot key starts from the same state.
        SetWindowPos(run.hwnd, nullptr, c.left, c.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetForegroundWindow(other.hwnd);
        SendMessageW(run.hwnd, WM_HOTKEY, HotKeyId, 0);
        RECT window{};
        GetWindowRect(run.hwnd, &window);
        EXPECT_EQ(window.left, c.expectedLeft) << c.left;
        EXPECT_EQ(window.top, c.expectedTop) << c.top;
        EXPECT_EQ(run.app->core.CurrentSettings().MaxPosCalcX, c.expectedLeft);
    }
}

TEST(Keyboard, TheNoteWindowGivesTheKeyboardToItsPane) {
    RunningApp run;
    SendMessageW(run.hwnd, WM_COMMAND, CommandId(Command::NoteMode), 0);
    OtherWindow other;
    SendMessageW(run.hwnd, WM_HOTKEY, HotKeyId, 0);
    // In the note window the hot key gives the focus to the note pane rather than to the main
    // window.
    EXPECT_EQ(GetFocus(), run.app->notes.PaneWindow());
}

// Whether this thread can take a hot key, that is whether no one holds it.
bool HotKeyIsFree(UINT modifiers, UINT key) {
    // With a null window the hot key is registered for this thread; registration fails if anyone,
    // this program included, already holds it. The id 0x7000 is used only here and is removed at
    // once, so the check leaves nothing held.
    if (!RegisterHotKey(nullptr, 0x7000, modifiers, key)) {
        return false;
    }
    UnregisterHotKey(nullptr, 0x7000);
    return true;
}

// Reads the HotKey DWORD from the program's settings key; the value starts at 0.
DWORD StoredHotKeyValue() {
    DWORD value = 0;
    DWORD size = sizeof value;
    RegGetValueW(HKEY_CURRENT_USER, SettingsKeyPath, L"HotKey", RRF_RT_REG_DWORD, nullptr, &value,
                 &size);
    return value;
}

TEST(Keyboard, TheHotKeyIsTheStoredOneOrTheDefaultWhichIsThenStored) {
    constexpr UINT Default = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
    {
        RunningApp run;
        EXPECT_FALSE(HotKeyIsFree(Default, 'C'));
        // The default is stored as 0x0743: the high byte 0x07 holds the modifier bits (Alt 1, Ctrl
        // 2, Shift 4), and the low byte 0x43 is 'C'. Ctrl+F9 is stored as 0x0278 in the same
        // layout.
        EXPECT_EQ(StoredHotKeyValue(), 0x0743u);
    }
    // Once the program is gone its hot key can be registered again.
    EXPECT_TRUE(HotKeyIsFree(Default, 'C')); // given back with the window
    // Ctrl+F9 is stored before this run starts, so the program registers it and leaves the default
    // free.
    RunningApp ctrlF9([] {
        const DWORD value = 0x0278;
        RegSetKeyValueW(HKEY_CURRENT_USER, SettingsKeyPath, L"HotKey", REG_DWORD, &value,
                        sizeof value);
    });
    EXPECT_FALSE(HotKeyIsFree(MOD_CONTROL, VK_F9));
    EXPECT_TRUE(HotKeyIsFree(Default, 'C'));
}

TEST(Keyboard, AHotKeyHeldByAnotherProgramIsToldOnce) {
    // The test holds the default first, so the program's own registration fails.
    ASSERT_TRUE(RegisterHotKey(nullptr, 0x7001, MOD_CONTROL | MOD_ALT | MOD_SHIFT, 'C'));
    BoxAnswers boxes;
    {
        RunningApp run;
        ASSERT_NE(run.hwnd, nullptr);
        PumpMessages();
        // Exactly one message box is captured, and its text names the key by its ending "+C ".
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].find(L"is held by another program"), std::wstring::npos);
        EXPECT_NE(boxes.texts[0].find(L"+C "), std::wstring::npos) << "names the key";
        // Keys still work once the window has the keyboard by another way.
        Type(run.hwnd, L"2+2=");
        EXPECT_EQ(run.Display(), u"4");
    }
    UnregisterHotKey(nullptr, 0x7001);
    // Closing the program adds no second box.
    EXPECT_EQ(boxes.texts.size(), 1u);
}

// The accessible object, asked directly as a screen reader's proxy would ask it.
class Accessible : public AccessibleReader {
public:
    // Builds the accessible object directly over the running program and its window, as
    // WM_GETOBJECT would hand it out.
    explicit Accessible(RunningApp& run)
        : AccessibleReader(new AccessibleWindow(*run.app, run.hwnd)) {}
};

TEST(ScreenReaders, PlacesAreScreenPixelsAtTheWindowsScale) {
    RunningApp run(nullptr, 192);
    Accessible reader(run);
    ASSERT_EQ(reader.Name(9), L"Seven");
    POINT corner{0, 0};
    ClientToScreen(run.hwnd, &corner);
    LONG left = 0, top = 0, width = 0, height = 0;
    // Child 9, the 7 key, is located in screen pixels: the client corner moved by 44 and 58, and
    // 40 pixels square.
    ASSERT_EQ(reader.object->accLocation(&left, &top, &width, &height, Child(9)), S_OK);
    EXPECT_EQ((std::vector<LONG>{left, top, width, height}),
              (std::vector<LONG>{corner.x + 44, corner.y + 58, 40, 40}));
    VARIANT hit;
    // left + 39 is the key's last column and still hits child 9; left + 40 is already the next
    // key. A point left of the client area hits nothing and gives S_FALSE.
    ASSERT_EQ(reader.object->accHitTest(left + 39, top + 39, &hit), S_OK);
    EXPECT_EQ(hit.lVal, 9);
    ASSERT_EQ(reader.object->accHitTest(left + 40, top + 39, &hit), S_OK);
    EXPECT_EQ(reader.Name(hit.lVal), L"Eight");
    EXPECT_EQ(reader.object->accHitTest(corner.x - 1, corner.y, &hit), S_FALSE);
}

TEST(ScreenReaders, TheNoteTextIsAnEditableTextsValue) {
    RunningApp run;
    SendMessageW(run.hwnd, WM_COMMAND, CommandId(Command::NoteMode), 0);
    SendMessageW(run.app->notes.PaneWindow(), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(L"Milk 2,40"));
    Accessible reader(run);
    // The note text is the last child; its value is the pane's text, while a button's value reads
    // as "(none)".
    const LONG last = reader.Count();
    EXPECT_EQ(reader.Role(last), ROLE_SYSTEM_TEXT);
    EXPECT_EQ(reader.Name(last), L"Note text");
    EXPECT_EQ(reader.Value(last), L"Milk 2,40");
    EXPECT_EQ(reader.Value(1), L"(none)"); // a button has no value
}

TEST(ScreenReaders, AnObjectKeptPastTheProgramAnswersThatItIsGone) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    auto run = std::make_unique<RunningApp>();
    // A positive result means the window handed out its object, which the app then holds in
    // accessible.
    EXPECT_GT(SendMessageW(run->hwnd, WM_GETOBJECT, 0, OBJID_CLIENT), 0);
    AccessibleWindow* kept = run->app->accessible;
    ASSERT_NE(kept, nullptr);
    // The test's own reference keeps the object alive after the program is destroyed.
    kept->AddRef();
    LONG count = 0;
    EXPECT_EQ(kept->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, 31);
    run.reset();
    // Once the program is gone, every call answers CO_E_OBJNOTCONNECTED instead of reaching the
    // destroyed window or core.
    EXPECT_EQ(kept->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    BSTR name = nullptr;
    EXPECT_EQ(kept->get_accName(Child(1), &name), CO_E_OBJNOTCONNECTED);
    kept->Release();
    CoUninitialize();
}

TEST(ScreenReaders, KeysActAtOnceAndOtherButtonsOnceTheReaderIsAnswered) {
    RunningApp run;
    Accessible reader(run);
    CommandRecorder commands;
    ASSERT_EQ(reader.Name(9), L"Seven");
    // A key's default action runs its command at once and shows the button pressed, just as a tap
    // does.
    EXPECT_EQ(reader.object->accDoDefaultAction(Child(9)), S_OK);
    EXPECT_EQ(commands.TakeIds(), Ids{Key7});
    EXPECT_EQ(run.app->core.Buttons()[FirstKeypadButton + 1].pressed, 1);
    // NEW may ask about the note or show a message: it runs after the call has returned.
    ASSERT_EQ(reader.Name(6), L"New note");
    // The New note button only queues its command: nothing is recorded until messages are pumped,
    // then the program switches to the note window.
    EXPECT_EQ(reader.object->accDoDefaultAction(Child(6)), S_OK);
    EXPECT_EQ(commands.TakeIds(), Ids{});
    PumpMessages();
    EXPECT_EQ(commands.TakeIds(), Ids{CommandId(Command::NewNote)});
    EXPECT_EQ(run.app->core.CurrentMode(), Mode::Note);
}

TEST(ScreenReaders, BadChildIdsAreRefused) {
    RunningApp run;
    Accessible reader(run);
    BSTR name = nullptr;
    // There are 31 children, so 32 and -1 are out of range, and a VARIANT that is not an integer
    // id is refused too.
    EXPECT_EQ(reader.object->get_accName(Child(32), &name), E_INVALIDARG);
    EXPECT_EQ(reader.object->get_accName(Child(-1), &name), E_INVALIDARG);
    VARIANT text;
    text.vt = VT_BSTR;
    text.bstrVal = nullptr;
    EXPECT_EQ(reader.object->get_accName(text, &name), E_INVALIDARG);
    // Child 31 is in range but has no default action, so the refusal uses a different code.
    EXPECT_EQ(reader.object->accDoDefaultAction(Child(31)), DISP_E_MEMBERNOTFOUND);
}

} // namespace
