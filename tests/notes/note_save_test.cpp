// Saving, opening and starting notes in the running program, on real files.
#include "tests/notes/note_app_fixture_win.h"

#include "shell/command_ids.h"
#include "tests/ink/rich_ink_fixture_win.h"

namespace {

using NoteSave = NoteApp;

TEST_F(NoteSave, NewNotesAreNamedAfterTheirFirstLineOrNumbered) {
    struct Case {
        const wchar_t* text;
        const wchar_t* existing; // a file already in the folder, or null
        const wchar_t* saved;
    } cases[] = {
        {L"\r\n\r\n  Shopping list  \r\nmilk", nullptr, L"Shopping list.pwi"},
        {L"", L"Note1.pwi", L"Note2.pwi"},
        {L"   \r\n  ", nullptr, L"Note1.pwi"},
        {L"abcdefghijklmnopqrstuvwxyz0123456789", nullptr, L"abcdefghijklmnopqrstuvwxyz012345.pwi"},
        // Names a file cannot have are made safe, or numbered when nothing is left.
        {L"What? Where: here", nullptr, L"What_ Where_ here.pwi"},
        {L"CON", nullptr, L"Note1.pwi"},
        {L"ends with dots...", nullptr, L"ends with dots.pwi"},
        // Another note of that name is kept: the new one is numbered after it.
        {L"Plans", L"Plans.pwi", L"Plans1.pwi"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << index++);
        RemoveTree(folder);
        CreateDirectoryW(folder.c_str(), nullptr);
        if (c.existing) {
            WriteBytes(Path(c.existing), "older note");
        }
        Notes().NewNote(false);
        Type(c.text);
        ASSERT_TRUE(Notes().SaveNote());
        EXPECT_EQ(Notes().notePath, Path(c.saved));
        EXPECT_TRUE(Exists(Path(c.saved)));
        if (c.existing) {
            EXPECT_EQ(Bytes(Path(c.existing)), "older note");
        }
    }
}

TEST_F(NoteSave, InkOnlyNoteIsNumberedAndReadsBackWithItsInk) {
    DrawStroke(10, 10, 60, 40);
    ASSERT_TRUE(Modified());
    ASSERT_TRUE(Notes().SaveNote());
    EXPECT_EQ(Notes().notePath, Path(L"Note1.pwi"));
    const std::string saved = Bytes(Path(L"Note1.pwi"));

    Notes().NewNote(false);
    ASSERT_TRUE(Notes().LoadNote(Path(L"Note1.pwi")));
    // Saving what was loaded writes the same bytes: the ink came back whole.
    ASSERT_TRUE(Notes().SaveNote());
    EXPECT_EQ(Bytes(Path(L"Note1.pwi")), saved);
}

// Written at the pane's 200 %, each stroke is saved and opened with the very points the
// pointer gave, turning points and the resting start included.
TEST_F(NoteSave, HandwritingComesBackPointForPointAfterSaveAndOpen) {
    const std::vector<std::vector<InkPoint>> written{
        {{10, 50}, {14, 65}, {18, 50}, {22, 65}, {26, 50}, {30, 65}, {34, 50}}, // zig-zag
        {{40, 60}, {45, 10}, {55, 40}, {65, 10}, {70, 60}},                     // a quick "M"
        {{80, 30}, {82, 33}, {85, 34}, {90, 31}, {93, 36}},                     // after a rest
    };
    ASSERT_EQ(ToPane(RIM_GETZOOM), 200);
    for (const auto& stroke : written) {
        ToPane(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2 * stroke[0].x, 2 * stroke[0].y));
        if (&stroke == &written.back()) {
            for (int i = 0; i < 20; ++i) // the pen rests before it moves
                ToPane(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2 * stroke[0].x, 2 * stroke[0].y));
        }
        for (const InkPoint& p : stroke)
            ToPane(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2 * p.x, 2 * p.y));
        ToPane(WM_LBUTTONUP, 0, MAKELPARAM(2 * stroke.back().x, 2 * stroke.back().y));
    }
    ASSERT_TRUE(Notes().SaveNote());
    const std::wstring saved = Notes().notePath;
    Notes().NewNote(false);
    ASSERT_TRUE(Notes().LoadNote(saved));

    richink_test::MemoryStream sink;
    EDITSTREAM es{reinterpret_cast<std::uintptr_t>(&sink), 0, richink_test::WriteMemory};
    ToPane(EM_STREAMOUT, 0x10802, reinterpret_cast<LPARAM>(&es));
    InkContent content;
    ASSERT_EQ(DecodeInkContent(sink.bytes, content), InkFormatStatus::Ok);
    ASSERT_EQ(content.strokes.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(content.strokes[i].points, written[i]) << "stroke " << i;
}

TEST_F(NoteSave, ASavedNoteIsRewrittenUnderItsOwnNameWhateverItsFirstLine) {
    Type(L"Groceries");
    ASSERT_TRUE(Notes().SaveNote());
    Type(L"Changed title\r\nmore");
    ASSERT_TRUE(Notes().SaveNote());
    EXPECT_EQ(FilesIn(folder), std::vector<std::wstring>{L"Groceries.pwi"});
    Notes().NewNote(false);
    ASSERT_TRUE(Notes().LoadNote(Path(L"Groceries.pwi")));
    EXPECT_EQ(PaneText(), L"Changed title\r\nmore");
}

TEST_F(NoteSave, AMissingNoteFolderIsCreated) {
    SetNoteDir(folder + L"\\not yet\\there");
    Type(L"Deep");
    ASSERT_TRUE(Notes().SaveNote());
    EXPECT_TRUE(Exists(folder + L"\\not yet\\there\\Deep.pwi"));
}

TEST_F(NoteSave, AFailedSaveKeepsTheOldFileAndTheChanges) {
    Type(L"Locked\r\nfirst");
    ASSERT_TRUE(Notes().SaveNote());
    const std::string before = Bytes(Path(L"Locked.pwi"));
    SetFileAttributesW(Path(L"Locked.pwi").c_str(), FILE_ATTRIBUTE_READONLY);

    Type(L"Locked\r\nsecond");
    SendMessageW(running->hwnd, WM_TIMER, AutosaveTimer, 0);
    EXPECT_TRUE(Modified()) << "the next autosave or the close must try again";
    EXPECT_EQ(Bytes(Path(L"Locked.pwi")), before);
    EXPECT_EQ(FilesIn(folder), std::vector<std::wstring>{L"Locked.pwi"}) << "no temporary left";

    // NEW and opening another note stop rather than throw the changes away.
    WriteBytes(Path(L"Other.pwi"), before);
    EXPECT_FALSE(Notes().NewNote(true));
    EXPECT_FALSE(Notes().LoadNote(Path(L"Other.pwi")));
    EXPECT_EQ(PaneText(), L"Locked\r\nsecond");
    EXPECT_EQ(Notes().notePath, Path(L"Locked.pwi"));
    EXPECT_TRUE(Modified());

    // Once the file can be written again the autosave succeeds and the flag clears.
    SetFileAttributesW(Path(L"Locked.pwi").c_str(), FILE_ATTRIBUTE_NORMAL);
    SendMessageW(running->hwnd, WM_TIMER, AutosaveTimer, 0);
    EXPECT_FALSE(Modified());
    EXPECT_NE(Bytes(Path(L"Locked.pwi")), before);
}

TEST_F(NoteSave, ANoteFolderThatCannotBeMadeFailsTheSave) {
    WriteBytes(Path(L"blocker"), "a file where a folder should be");
    SetNoteDir(Path(L"blocker"));
    Type(L"Nowhere");
    EXPECT_FALSE(Notes().SaveNote());
    EXPECT_TRUE(Notes().notePath.empty());
    EXPECT_FALSE(Notes().NewNote(true));
    EXPECT_EQ(PaneText(), L"Nowhere");
}

TEST_F(NoteSave, ANoteFolderTooLongForAPathFailsCleanly) {
    SetNoteDir(folder + L"\\" + std::wstring(240, L'x'));
    Type(L"");
    DrawStroke(10, 10, 30, 30);
    EXPECT_FALSE(Notes().SaveNote());
    EXPECT_TRUE(Notes().notePath.empty());
}

TEST_F(NoteSave, AutosaveSavesAChangedNoteAndClearsTheFlag) {
    SendMessageW(running->hwnd, WM_TIMER, AutosaveTimer, 0);
    EXPECT_TRUE(FilesIn(folder).empty()) << "an unchanged note is not saved";
    Type(L"Timed");
    SendMessageW(running->hwnd, WM_TIMER, AutosaveTimer, 0);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Notes().notePath, Path(L"Timed.pwi"));
}

TEST_F(NoteSave, ClosingSavesAChangedNote) {
    Type(L"Last words");
    SendMessageW(running->hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Exists(Path(L"Last words.pwi")));
}

TEST_F(NoteSave, NewSavesAChangedNoteThenEmptiesThePane) {
    Type(L"Before new");
    ASSERT_TRUE(Notes().NewNote(true));
    EXPECT_TRUE(Exists(Path(L"Before new.pwi")));
    EXPECT_EQ(PaneText(), L"");
    EXPECT_TRUE(Notes().notePath.empty());
    EXPECT_FALSE(Modified());
}

TEST_F(NoteSave, OpeningAnUnreadableOrDamagedFileChangesNothing) {
    Type(L"Current");
    WriteBytes(Path(L"Damaged.pwi"), "not a note at all");
    EXPECT_FALSE(Notes().LoadNote(Path(L"Missing.pwi")));
    EXPECT_FALSE(Notes().LoadNote(Path(L"Damaged.pwi")));
    EXPECT_EQ(PaneText(), L"Current");
    EXPECT_NE(Notes().notePath, Path(L"Damaged.pwi"));
}

TEST_F(NoteSave, OpeningKeepsThePanesZoomStyleAndInputMode) {
    Type(L"Kept settings");
    ASSERT_TRUE(Notes().SaveNote());
    ToPane(RIM_SETZOOM, 0, 300);
    ToPane(RIM_SETSTYLE, 0x10);
    ToPane(RIM_SETINPUTMODE, 1);
    ASSERT_TRUE(Notes().LoadNote(Path(L"Kept settings.pwi")));
    EXPECT_EQ(ToPane(RIM_GETZOOM), 300);
    EXPECT_EQ(ToPane(RIM_GETSTYLE), 0x10);
    EXPECT_EQ(ToPane(RIM_GETINPUTMODE), 1);
    EXPECT_FALSE(Modified());
}

TEST_F(NoteSave, NewNoteAppliesTheModesStyleInputModeAndZoom) {
    struct Case {
        int penMode;
        int style;
        int zoom;
    } cases[] = {{0, 2, 200}, {1, 0x10, 100}};
    for (const Case& c : cases) {
        App().settings.PenMode = c.penMode;
        Notes().NewNote(false);
        EXPECT_EQ(ToPane(RIM_GETSTYLE), c.style);
        EXPECT_EQ(ToPane(RIM_GETINPUTMODE), c.penMode);
        EXPECT_EQ(ToPane(RIM_GETZOOM), c.zoom);
        EXPECT_EQ(App().buttons[PencilButton].pressed, c.penMode ? 0 : 1);
    }
}

// Drives the note folder dialog: types a file name and confirms.
TEST_F(NoteSave, TheFolderDialogSetsTheFolderAndTheBaseName) {
    const std::wstring other = Path(L"Chosen");
    CreateDirectoryW(other.c_str(), nullptr);
    WriteBytes(other + L"\\Memo1.pwi", "x");
    const std::wstring typed = other + L"\\Memo.pwi";
    DialogAnswerer answerer([&](HWND dialog) {
        HWND name = GetDlgItem(dialog, 0x47C);
        SetWindowTextW(name, typed.c_str());
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    Notes().ChooseNoteFolder();
    EXPECT_EQ(answerer.Count(), 1);
    EXPECT_STREQ(App().settings.NoteName, L"Memo");
    EXPECT_EQ(std::wstring(App().settings.NoteDir), other);

    DrawStroke(10, 10, 50, 50);
    ASSERT_TRUE(Notes().SaveNote());
    EXPECT_EQ(Notes().notePath, other + L"\\Memo2.pwi");
}

TEST_F(NoteSave, CancellingTheFolderDialogChangesNothing) {
    DialogAnswerer answerer([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    Notes().ChooseNoteFolder();
    EXPECT_STREQ(App().settings.NoteName, L"Note");
    EXPECT_EQ(std::wstring(App().settings.NoteDir), folder);
}

} // namespace
