// The running program with other writers on its note folder: another program replacing the
// open note's file, and a second keeper on the same real files, as a second copy of the
// program (another user, or another machine through a sync folder) would be.
#include "tests/notes/note_app_fixture_win.h"

#include "notes/system_note_files_win.h"
#include "resources/resource.h"
#include "shell/command_ids.h"

namespace {

using NoteOutside = NoteApp;

// A second copy's pane: the note as the bytes of its file.
class BytesPane final : public NotePaneContent {
public:
    bool Modified() override { return modified; }
    void SetModified(bool value) override { modified = value; }
    FileError StreamOut(NoteBytes& out) override {
        out = bytes;
        return 0;
    }
    FileError StreamIn(const NoteBytes& in) override {
        bytes = in;
        return 0;
    }
    std::u16string FirstLine(int) override { return u"Second"; }
    void StartEmpty() override {
        bytes.clear();
        modified = false;
    }
    NoteBytes bytes;
    bool modified = false;
};

class SilentUser final : public NoteUser {
public:
    void Tell(int textId, const std::vector<std::u16string>&) override { told.push_back(textId); }
    bool Ask(int, const std::vector<std::u16string>&) override { return false; }
    std::vector<int> told;
};

// Another program copies another note's file over the open note, as a sync client does
// when the note was edited on another machine; here a word is typed and NEW pressed.
TEST_F(NoteOutside, AFileReplacedBehindTheProgramIsKeptAndTheEditSavedBeside) {
    const std::string other = SaveNoteAs(L"Other.pwi", L"Other\r\nfrom elsewhere");
    Notes().NewNote(false);
    Type(L"Shared\r\nfirst");
    ASSERT_TRUE(Notes().SaveNote());
    Sleep(20); // a later modification time, as a copy made later has
    WriteBytes(Path(L"Shared.pwi"), other);
    Type(L"Shared\r\nfirst and a word");

    BoxAnswers answers;
    SendMessageW(running->hwnd, WM_COMMAND, CommandId(Command::NewNote), 0);
    EXPECT_EQ(Bytes(Path(L"Shared.pwi")), other) << "the other version is never overwritten";
    EXPECT_EQ(FilesIn(folder),
              (std::vector<std::wstring>{L"Other.pwi", L"Shared (conflict 1).pwi", L"Shared.pwi"}));
    EXPECT_EQ(answers.texts,
              std::vector<std::wstring>{
                  L"The note \"Shared\" was changed by another program while you changed it "
                  L"here. Both are kept: yours is saved as \"Shared (conflict 1)\"."});
    ASSERT_TRUE(Notes().LoadNote(Path(L"Shared (conflict 1).pwi")));
    EXPECT_EQ(PaneText(), L"Shared\r\nfirst and a word");
}

// Changed only there: the autosave tick and the program's return to the foreground open the
// note again, and say so once.
TEST_F(NoteOutside, AFileChangedOnlyThereIsOpenedAgainAtTheTickAndAtFocus) {
    const std::string other = SaveNoteAs(L"Other.pwi", L"Other\r\nfrom elsewhere");
    for (const UINT message : {UINT(WM_TIMER), UINT(WM_NOTES_LOOK_AGAIN)}) {
        SCOPED_TRACE(message);
        Notes().NewNote(false);
        Type(L"Watched\r\nmine");
        ASSERT_TRUE(Notes().SaveNote());
        Sleep(20);
        WriteBytes(Path(L"Watched.pwi"), other);
        BoxAnswers answers;
        SendMessageW(running->hwnd, message, AutosaveTimer, 0);
        SendMessageW(running->hwnd, message, AutosaveTimer, 0);
        EXPECT_EQ(PaneText(), L"Other\r\nfrom elsewhere");
        EXPECT_FALSE(Modified());
        EXPECT_EQ(answers.texts, std::vector<std::wstring>{
                                     L"The note \"Watched\" was changed by another program and "
                                     L"has been opened again."});
        EXPECT_EQ(Bytes(Path(L"Watched.pwi")), other);
        DeleteFileW(Path(L"Watched.pwi").c_str());
    }
}

// A second keeper on the same files edits the same note: whichever order the saves come
// in, both texts are on disk afterwards.
TEST_F(NoteOutside, ASecondCopyOnTheSameFolderLosesNeitherEdit) {
    Type(L"Both\r\nfirst");
    ASSERT_TRUE(Notes().SaveNote());
    SystemNoteFiles files;
    BytesPane pane;
    SilentUser user;
    NoteSettings settings;
    wcscpy_s(settings.NoteDir, folder.c_str());
    NoteKeeper second(settings, files, pane, user, NotePlaces{U16(folder), {}});
    ASSERT_TRUE(second.Open(U16(Path(L"Both.pwi"))));

    const std::string theirs = "their bytes, not even a note";
    Type(L"Both\r\nmine");
    pane.bytes.assign(theirs.begin(), theirs.end());
    pane.modified = true;
    BoxAnswers answers;
    ASSERT_TRUE(Notes().SaveNote());
    Sleep(20);
    ASSERT_TRUE(second.Save());

    EXPECT_EQ(FilesIn(folder), (std::vector<std::wstring>{L"Both (conflict 1).pwi", L"Both.pwi"}));
    EXPECT_EQ(Bytes(Path(L"Both (conflict 1).pwi")), theirs);
    EXPECT_EQ(user.told, std::vector<int>{IDS_NOTE_CONFLICT});
    Notes().NewNote(false);
    ASSERT_TRUE(Notes().LoadNote(Path(L"Both.pwi")));
    EXPECT_EQ(PaneText(), L"Both\r\nmine");
}

// Deleted by another program while open: the next save writes it back and says so.
TEST_F(NoteOutside, ANoteDeletedWhileOpenIsWrittenBackByTheNextSave) {
    Type(L"Gone\r\nfirst");
    ASSERT_TRUE(Notes().SaveNote());
    DeleteFileW(Path(L"Gone.pwi").c_str());
    Type(L"Gone\r\nsecond");
    BoxAnswers answers;
    SendMessageW(running->hwnd, WM_TIMER, AutosaveTimer, 0);
    EXPECT_TRUE(Exists(Path(L"Gone.pwi")));
    EXPECT_FALSE(Modified());
    EXPECT_EQ(answers.texts, std::vector<std::wstring>{
                                 L"The note \"Gone\" was deleted by another program while it was "
                                 L"open. It has been saved again."});
}

} // namespace
