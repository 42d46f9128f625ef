// The note commands as the buttons and menus send them to the main window.
#include "tests/notes/note_app_fixture_win.h"

#include "shell/command_ids.h"

namespace {

using NoteCommand = NoteApp;

// SendMessageW returns only after the main window has handled the command, so each test can check
// the pane, files and settings on the next line; wParam carries the command id with a zero high
// word and lParam 0, as a menu command arrives.
void SendCommand(HWND main, int id) {
    SendMessageW(main, WM_COMMAND, id, 0);
}

// The typed text is a changed note whose first line becomes its title, so NewNote must save it as
// "Written before.pwi" before emptying the pane; CalcMode moving from 1 to 0 goes with the note
// window being shown.
TEST_F(NoteCommand, NewInTheCalculatorSavesStartsAnEmptyNoteAndShowsTheNoteWindow) {
    Type(L"Written before");
    ASSERT_EQ(App().core.CurrentSettings().CalcMode, 1);
    SendCommand(running->hwnd, CommandId(Command::NewNote));
    EXPECT_TRUE(Exists(Path(L"Written before.pwi")));
    EXPECT_EQ(PaneText(), L"");
    EXPECT_EQ(App().core.CurrentSettings().CalcMode, 0);
    EXPECT_TRUE(IsWindowVisible(Pane()));
}

TEST_F(NoteCommand, DeleteAsksFirstAndOnlyYesDeletes) {
    SaveNoteAs(L"Asked.pwi", L"asked");
    // NO runs first so the note still exists for the YES round; each BoxAnswers lives for one
    // round only, so its hook is removed before the next one is set.
    for (int answer : {IDNO, IDYES}) {
        BoxAnswers answers(answer);
        SendCommand(running->hwnd, CommandId(Command::DeleteNote));
        ASSERT_FALSE(answers.texts.empty());
        EXPECT_EQ(answers.texts[0], L"Delete note \"Asked\"?");
        EXPECT_EQ(Exists(Path(L"Asked.pwi")), answer == IDNO);
        EXPECT_EQ(PaneText(), answer == IDNO ? L"asked" : L"");
    }
}

TEST_F(NoteCommand, ZoomCommandsSetTheCurrentModesZoomAndMoveTheMark) {
    SendCommand(running->hwnd, CommandId(Command::PenMode));
    ASSERT_EQ(App().core.CurrentSettings().PenMode, 1);
    // Zoom300 applies to the current mode: NoteScale1 becomes 300 while NoteScale2 stays 200, and
    // the check mark in the tools menu moves from Zoom100 to Zoom300.
    SendCommand(running->hwnd, CommandId(Command::Zoom300));
    EXPECT_EQ(ToPane(RIM_GETZOOM), 300);
    EXPECT_EQ(App().core.CurrentSettings().NoteScale1, 300);
    EXPECT_EQ(App().core.CurrentSettings().NoteScale2, 200);
    EXPECT_TRUE(GetMenuState(App().toolsMenu, CommandId(Command::Zoom300), MF_BYCOMMAND) &
                MF_CHECKED);
    EXPECT_FALSE(GetMenuState(App().toolsMenu, CommandId(Command::Zoom100), MF_BYCOMMAND) &
                 MF_CHECKED);
}

TEST_F(NoteCommand, EditMenuCommandsReachThePane) {
    Type(L"select and clear");
    SendCommand(running->hwnd, CommandId(Command::SelectAll));
    SendCommand(running->hwnd, CommandId(Command::Clear));
    EXPECT_EQ(PaneText(), L"");
    // Undo must bring back the whole text, so Clear has to reach the pane as an edit it can undo.
    SendCommand(running->hwnd, CommandId(Command::Undo));
    EXPECT_EQ(PaneText(), L"select and clear");
}

} // namespace
