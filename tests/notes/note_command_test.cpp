// The note commands as the buttons and menus send them to the main window.
#include "tests/notes/note_app_fixture_win.h"

#include "shell/command_ids.h"

namespace {

using NoteCommand = NoteApp;

void Command(HWND main, int id) {
    SendMessageW(main, WM_COMMAND, id, 0);
}

TEST_F(NoteCommand, NewInTheCalculatorSavesStartsAnEmptyNoteAndShowsTheNoteWindow) {
    Type(L"Written before");
    ASSERT_EQ(App().settings.CalcMode, 1);
    Command(running->hwnd, CmdNewNote);
    EXPECT_TRUE(Exists(Path(L"Written before.pwi")));
    EXPECT_EQ(PaneText(), L"");
    EXPECT_EQ(App().settings.CalcMode, 0);
    EXPECT_TRUE(IsWindowVisible(Pane()));
}

TEST_F(NoteCommand, DeleteAsksFirstAndOnlyYesDeletes) {
    SaveNoteAs(L"Asked.pwi", L"asked");
    for (int answer : {IDNO, IDYES}) {
        BoxAnswers answers(answer);
        Command(running->hwnd, CmdDeleteNote);
        ASSERT_FALSE(answers.texts.empty());
        EXPECT_EQ(answers.texts[0], L"Delete note \"Asked\"?");
        EXPECT_EQ(Exists(Path(L"Asked.pwi")), answer == IDNO);
        EXPECT_EQ(PaneText(), answer == IDNO ? L"asked" : L"");
    }
}

TEST_F(NoteCommand, ZoomCommandsSetTheCurrentModesZoomAndMoveTheMark) {
    Command(running->hwnd, CmdPenMode);
    ASSERT_EQ(App().settings.PenMode, 1);
    Command(running->hwnd, CmdZoom300);
    EXPECT_EQ(ToPane(RIM_GETZOOM), 300);
    EXPECT_EQ(App().settings.NoteScale1, 300);
    EXPECT_EQ(App().settings.NoteScale2, 200);
    EXPECT_TRUE(GetMenuState(App().toolsMenu, CmdZoom300, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(App().toolsMenu, CmdZoom100, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(NoteCommand, EditMenuCommandsReachThePane) {
    Type(L"select and clear");
    Command(running->hwnd, CmdSelectAll);
    Command(running->hwnd, CmdClear);
    EXPECT_EQ(PaneText(), L"");
    Command(running->hwnd, CmdUndo);
    EXPECT_EQ(PaneText(), L"select and clear");
}

} // namespace
