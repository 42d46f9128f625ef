// The note pane's two input modes, its zoom per mode, its edit commands and its focus
// handling, in the running program.
#include "tests/notes/note_app_fixture_win.h"

#include "shell/command_ids.h"
#include "shell/menu_tables.h"
#include "shell/menus_win.h"

namespace {

using NotePane = NoteApp;

// A clipboard that cannot be opened gives a text no test expects, so the failure shows in the
// comparison. Only CF_UNICODETEXT is read; without it the result is empty.
std::wstring ClipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr)) {
        return L"<no clipboard>";
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

bool Checked(HMENU menu, int command) {
    return (GetMenuState(menu, command, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// Writing mode, with the pencil pressed, shows 200 %. Typing (PenMode 1) shows 100 % with style
// 0x10 and input mode 1. A zoom chosen in typing mode is stored in NoteScale1 only, leaving
// NoteScale2 at 200, and each toggle restores its own mode's zoom.
TEST_F(NotePane, EachModeKeepsItsOwnZoom) {
    const HMENU tools = App().toolsMenu;
    const KeyButton& pencil = App().core.Buttons()[PencilButton];
    EXPECT_EQ(ToPane(RIM_GETZOOM), 200);
    EXPECT_EQ(pencil.pressed, 1) << "writing shows the pencil pressed";

    Notes().TogglePenMode();
    EXPECT_EQ(App().core.CurrentSettings().PenMode, 1);
    EXPECT_EQ(ToPane(RIM_GETZOOM), 100);
    EXPECT_EQ(ToPane(RIM_GETSTYLE), 0x10);
    EXPECT_EQ(ToPane(RIM_GETINPUTMODE), 1);
    EXPECT_EQ(pencil.pressed, 0);

    SendMessageW(running->hwnd, WM_COMMAND, CommandId(Command::Zoom150), 0);
    EXPECT_EQ(ToPane(RIM_GETZOOM), 150);
    EXPECT_EQ(App().core.CurrentSettings().NoteScale1, 150);
    EXPECT_EQ(App().core.CurrentSettings().NoteScale2, 200);
    EXPECT_TRUE(Checked(tools, CommandId(Command::Zoom150)));
    EXPECT_FALSE(Checked(tools, CommandId(Command::Zoom100)));

    Notes().TogglePenMode();
    EXPECT_EQ(ToPane(RIM_GETZOOM), 200);
    EXPECT_EQ(ToPane(RIM_GETSTYLE), 2);
    EXPECT_EQ(ToPane(RIM_GETINPUTMODE), 0);
    Notes().TogglePenMode();
    EXPECT_EQ(ToPane(RIM_GETZOOM), 150);
}

// The lambda saves before reading the bytes, so the reference is taken from a saved file. Two
// toggles must then save byte for byte the same note, text and ink alike.
TEST_F(NotePane, SwitchingModesKeepsTheContent) {
    Type(L"typed words");
    DrawStroke(10, 10, 60, 30);
    const std::string before = [&] {
        EXPECT_TRUE(Notes().SaveNote());
        return Bytes(Notes().NotePath());
    }();
    Notes().TogglePenMode();
    Notes().TogglePenMode();
    ASSERT_TRUE(Notes().SaveNote());
    EXPECT_EQ(Bytes(Notes().NotePath()), before);
}

// With an empty selection at 3 the whole text is copied and the caret stays at 3; with a real
// selection only it is copied.
TEST_F(NotePane, CopyWithNothingSelectedCopiesTheWholeNoteAndKeepsTheCaret) {
    Type(L"all of it");
    ToPane(EM_SETSEL, 3, 3);
    Notes().EditCommand(NoteEdit::Copy);
    EXPECT_EQ(ClipboardText(), L"all of it");
    DWORD start = 0, end = 0;
    ToPane(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 3u);

    ToPane(EM_SETSEL, 0, 3);
    Notes().EditCommand(NoteEdit::Copy);
    EXPECT_EQ(ClipboardText(), L"all");
}

// ClearAll removes the ink as well as the text, and the bytes saved then are the empty reference.
// After SelectAll and Cut the save must equal that reference, which proves the selection took the
// stroke too.
TEST_F(NotePane, EditCommandsActOnThePane) {
    Type(L"cut me");
    DrawStroke(10, 10, 60, 30);
    Notes().EditCommand(NoteEdit::ClearAll);
    EXPECT_EQ(PaneText(), L"");
    ASSERT_TRUE(Notes().SaveNote());
    const std::string empty = Bytes(Notes().NotePath());

    Notes().EditCommand(NoteEdit::Undo);
    EXPECT_EQ(PaneText(), L"cut me");
    Notes().EditCommand(NoteEdit::Redo);
    EXPECT_EQ(PaneText(), L"");
    Notes().EditCommand(NoteEdit::Undo);

    Notes().EditCommand(NoteEdit::SelectAll);
    Notes().EditCommand(NoteEdit::Cut);
    EXPECT_EQ(ClipboardText(), L"cut me");
    ASSERT_TRUE(Notes().SaveNote());
    EXPECT_EQ(Bytes(Notes().NotePath()), empty) << "select all takes the ink too";
    Notes().EditCommand(NoteEdit::Paste);
    EXPECT_EQ(PaneText(), L"cut me");
}

// Recognize must not leave the pane in typing input when the program is in writing mode.
TEST_F(NotePane, RecognizeLeavesThePaneInTheProgramsMode) {
    App().core.NoteOptions().PenMode = 0;
    Notes().NewNote(false);
    DrawStroke(10, 10, 60, 30);
    Notes().EditCommand(NoteEdit::Recognize);
    EXPECT_EQ(ToPane(RIM_GETINPUTMODE), 0);
}

// A titled window of another program, under ours, to take the foreground.
class OtherWindow {
public:
    // SW_SHOWNOACTIVATE shows the window without activating it, so only the code under test can
    // give it the foreground.
    OtherWindow() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"OtherProgram";
        RegisterClassW(&wc);
        hwnd = CreateWindowExW(0, wc.lpszClassName, L"Other program", WS_OVERLAPPEDWINDOW, 300, 300,
                               200, 100, nullptr, nullptr, wc.hInstance, nullptr);
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    }
    ~OtherWindow() { DestroyWindow(hwnd); }
    HWND hwnd;
};

// With a FocusHold alive the pane is remembered as the saved focus and the foreground stays ours.
// Without one, losing focus passes the foreground to the other window. In both cases the
// remembered focus is cleared afterwards.
TEST_F(NotePane, LosingTheFocusHandsTheForegroundOnUnlessAMenuOrTheListHoldsIt) {
    OtherWindow other;
    for (const bool held : {true, false}) {
        SetForegroundWindow(running->hwnd);
        SetFocus(Pane());
        ASSERT_EQ(GetForegroundWindow(), running->hwnd);
        {
            std::optional<FocusHold> hold;
            if (held) {
                hold.emplace(Notes());
                EXPECT_EQ(Notes().SavedFocus(), Pane());
            }
            SetFocus(nullptr);
        }
        EXPECT_EQ(Notes().SavedFocus(), nullptr);
        EXPECT_EQ(GetForegroundWindow() == other.hwnd, !held) << held;
    }
}

// Only the switch into writing mode gives up the foreground; the switch into typing keeps it.
TEST_F(NotePane, SwitchingFromTypingToWritingHandsTheForegroundOn) {
    OtherWindow other;
    App().core.NoteOptions().PenMode = 0;
    SetForegroundWindow(running->hwnd);
    Notes().TogglePenMode();
    EXPECT_EQ(GetForegroundWindow(), running->hwnd) << "writing to typing keeps it";
    Notes().TogglePenMode();
    EXPECT_EQ(GetForegroundWindow(), other.hwnd);
}

} // namespace
