// Nothing written is lost: the recovery copy, the end of the Windows session, closing with a
// note that cannot be saved, and undo that stays within one note.
#include "tests/notes/note_app_fixture_win.h"

#include "shell/command_ids.h"

#include <cstring>

namespace {

using NoteRecovery = NoteApp;

std::wstring RecoveryContent() {
    return RecoveryFolder() + L"\\Unsaved note.pwi";
}

// Handles messages until `done` holds or `milliseconds` have passed.
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > milliseconds) {
            return false;
        }
        PumpMessages();
        Sleep(20);
    }
    return true;
}

TEST_F(NoteRecovery, AChangedNoteIsCopiedAFewSecondsAfterTheLastChangeAndTheCopyGoesOnSave) {
    DrawStroke(10, 10, 60, 40);
    EXPECT_FALSE(Exists(RecoveryContent())) << "not at once";
    EXPECT_TRUE(PumpUntil([] { return Exists(RecoveryContent()); }, RecoveryPromiseMs + 3000));
    SendMessageW(running->hwnd, WM_TIMER, AutosaveTimer, 0);
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(Exists(RecoveryContent()));
}

// The program ends without a word (a crash or a kill): the next start brings the note back as
// a changed note of its own file, and says so once.
TEST_F(NoteRecovery, ACopyLeftBehindComesBackAtTheNextStart) {
    Type(L"Diary\r\nfirst");
    ASSERT_TRUE(Notes().SaveNote());
    Type(L"Diary\r\nfirst and more");
    SendMessageW(running->hwnd, WM_TIMER, RecoveryTimer, 0);
    ASSERT_TRUE(Exists(RecoveryContent()));
    // Gone without closing: the copy stays.
    DestroyWindow(running->hwnd);
    PumpMessages();
    running->app.reset();

    // Said once the window shows, with the note in it.
    std::vector<std::wstring> texts;
    bool windowShown = false;
    DialogAnswerer answerer([&](HWND box) {
        texts.push_back(MessageBoxText(box));
        windowShown =
            IsWindowVisible(MainWindowHandle) && IsWindowVisible(TheApp->notes.PaneWindow());
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    running->app = std::make_unique<CalcApp>();
    running->hwnd = App().Init();
    ASSERT_NE(running->hwnd, nullptr);
    EXPECT_EQ(texts, std::vector<std::wstring>{
                         L"A note that was not saved when the program last ended is back."});
    EXPECT_TRUE(windowShown);
    EXPECT_EQ(PaneText(), L"Diary\r\nfirst and more");
    EXPECT_TRUE(Modified());
    EXPECT_EQ(Notes().NotePath(), Path(L"Diary.pwi"));
    EXPECT_EQ(App().core.CurrentMode(), Mode::Note);
    ASSERT_TRUE(Notes().SaveNote());
    EXPECT_EQ(FilesIn(folder), std::vector<std::wstring>{L"Diary.pwi"});
    EXPECT_FALSE(Exists(RecoveryContent()));
}

TEST_F(NoteRecovery, ClosingWithANoteThatCannotBeSavedKeepsItForTheNextStart) {
    ChangeAReadOnlyNote(L"Kept");
    BoxAnswers answers;
    SendMessageW(running->hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(running->hwnd));
    EXPECT_EQ(answers.texts,
              std::vector<std::wstring>{L"Can't save note \"Kept\":\n" +
                                        SystemErrorText(ERROR_ACCESS_DENIED) +
                                        L"\n\nIt is kept and will be back at the next start."});
    EXPECT_TRUE(Exists(RecoveryContent()));
}

TEST_F(NoteRecovery, DiscardingByChoiceRemovesTheCopy) {
    ChangeAReadOnlyNote(L"Thrown");
    SendMessageW(running->hwnd, WM_TIMER, RecoveryTimer, 0);
    ASSERT_TRUE(Exists(RecoveryContent()));
    BoxAnswers discard(IDYES);
    EXPECT_TRUE(Notes().NewNote(true));
    EXPECT_FALSE(Exists(RecoveryContent()));
}

// Log-off, shut-down or restart: the note and the settings are saved, and the program ends.
TEST_F(NoteRecovery, TheEndOfTheSessionSavesLikeAClose) {
    Type(L"Before log-off");
    App().core.NoteOptions().NoteScale2 = 150;
    EXPECT_EQ(SendMessageW(running->hwnd, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
    EXPECT_TRUE(Exists(Path(L"Before log-off.pwi")));
    DWORD scale = 0;
    DWORD size = sizeof scale;
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, SettingsKeyPath, L"NoteScale2", RRF_RT_REG_DWORD,
                           nullptr, &scale, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(scale, 150u);
    SendMessageW(running->hwnd, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_FALSE(IsWindow(running->hwnd));
    MSG quit{};
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(NoteRecovery, AtTheEndOfTheSessionANoteThatCannotBeSavedGoesToTheCopyWithoutAsking) {
    ChangeAReadOnlyNote(L"Late");
    BoxAnswers answers;
    EXPECT_EQ(SendMessageW(running->hwnd, WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_TRUE(answers.texts.empty());
    EXPECT_TRUE(Exists(RecoveryContent()));
}

// NEW, OPEN and DELETE start a note with nothing to undo; Edit > Undo and Ctrl+Z alike.
TEST_F(NoteRecovery, UndoNeverBringsBackAnotherNote) {
    const auto undoBoth = [&] {
        SendMessageW(running->hwnd, WM_COMMAND, CommandId(Command::Undo), 0);
        ToPane(WM_CHAR, 26); // Ctrl+Z
    };
    SaveNoteAs(L"Opened.pwi", L"opened note");
    struct Case {
        const char* what;
        std::function<void()> start;
        const wchar_t* after;
    } cases[] = {
        {"NEW", [&] { SendMessageW(running->hwnd, WM_COMMAND, CommandId(Command::NewNote), 0); },
         L""},
        {"OPEN", [&] { Notes().LoadNote(Path(L"Opened.pwi")); }, L"opened note"},
        {"DELETE",
         [&] {
             BoxAnswers yes(IDYES);
             Notes().Keeper().Delete();
         },
         L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Notes().NewNote(false);
        Type(L"Plans before " + std::wstring(c.what, c.what + strlen(c.what)));
        ASSERT_TRUE(Notes().SaveNote());
        c.start();
        const std::vector<std::wstring> files = FilesIn(folder);
        undoBoth();
        EXPECT_EQ(PaneText(), c.after);
        EXPECT_FALSE(Modified());
        EXPECT_FALSE(ToPane(EM_CANUNDO));
        // Nothing came back, so nothing is saved as a second copy.
        SendMessageW(running->hwnd, WM_TIMER, AutosaveTimer, 0);
        EXPECT_EQ(FilesIn(folder), files);
    }
}

TEST_F(NoteRecovery, StaleTemporariesOfUnfinishedSavesGoAtStart) {
    WriteBytes(Path(L"pwi3F.tmp"), "half a note");
    WriteBytes(Path(L"pwiA.TMP"), "half a note");
    WriteBytes(Path(L"pwi-notes.tmp"), "someone else's");
    WriteBytes(Path(L"Kept.pwi"), "a note");
    Notes().Keeper().RemoveStaleTemporaries();
    EXPECT_EQ(FilesIn(folder), (std::vector<std::wstring>{L"Kept.pwi", L"pwi-notes.tmp"}));
}

} // namespace
