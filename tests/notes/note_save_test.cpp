// Saving, opening and starting notes in the running program, on real files.
#include "tests/notes/note_app_fixture_win.h"

#include "notes/note_naming.h"
#include "shell/command_ids.h"
#include "tests/ink/rich_ink_fixture_win.h"

#include <shlobj.h>

namespace {

using NoteSave = NoteApp;

// Each case expects a saved path for a typed text and an optional file already in the folder. A
// first line that can't be used gives the lowest free number, and a taken title is numbered after
// it.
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
        // The folder is emptied and made again for each case, so files from earlier cases can't
        // shift the numbering.
        RemoveTree(folder);
        CreateDirectoryW(folder.c_str(), nullptr);
        if (c.existing) {
            WriteBytes(Path(c.existing), "older note");
        }
        Notes().NewNote(false);
        Type(c.text);
        ASSERT_TRUE(Notes().SaveNote());
        EXPECT_EQ(Notes().NotePath(), Path(c.saved));
        EXPECT_TRUE(Exists(Path(c.saved)));
        // The file that was already there must keep its bytes: a new note is never saved over it.
        if (c.existing) {
            EXPECT_EQ(Bytes(Path(c.existing)), "older note");
        }
    }
}

// Ink alone gives no first line, so the note gets the numbered base name. Reloading it and saving
// again without changes must give the same bytes, which shows the ink survived the round trip.
TEST_F(NoteSave, InkOnlyNoteIsNumberedAndReadsBackWithItsInk) {
    DrawStroke(10, 10, 60, 40);
    ASSERT_TRUE(Modified());
    ASSERT_TRUE(Notes().SaveNote());
    EXPECT_EQ(Notes().NotePath(), Path(L"Note1.pwi"));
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
    // The points are in note units. At the 200 % zoom checked next, each one is sent to the pane
    // at twice its coordinates.
    const std::vector<std::vector<InkPoint>> written{
        {{10, 50}, {14, 65}, {18, 50}, {22, 65}, {26, 50}, {30, 65}, {34, 50}}, // zig-zag
        {{40, 60}, {45, 10}, {55, 40}, {65, 10}, {70, 60}},                     // a quick "M"
        {{80, 30}, {82, 33}, {85, 34}, {90, 31}, {93, 36}},                     // after a rest
    };
    ASSERT_EQ(ToPane(RIM_GETZOOM), 200);
    for (const auto& stroke : written) {
        ToPane(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2 * stroke[0].x, 2 * stroke[0].y));
        // Only the last stroke gets 20 moves on its starting point before it travels, which is the
        // resting start that must come back as written.
        if (&stroke == &written.back()) {
            for (int i = 0; i < 20; ++i) // the pen rests before it moves
                ToPane(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2 * stroke[0].x, 2 * stroke[0].y));
        }
        for (const InkPoint& p : stroke)
            ToPane(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2 * p.x, 2 * p.y));
        ToPane(WM_LBUTTONUP, 0, MAKELPARAM(2 * stroke.back().x, 2 * stroke.back().y));
    }
    ASSERT_TRUE(Notes().SaveNote());
    const std::wstring saved = Notes().NotePath();
    Notes().NewNote(false);
    ASSERT_TRUE(Notes().LoadNote(saved));

    // The loaded note is streamed out of the pane into memory, then decoded, so the points are
    // compared as stored and not as drawn.
    richink_test::MemoryStream sink;
    EDITSTREAM es{reinterpret_cast<std::uintptr_t>(&sink), 0, richink_test::WriteMemory};
    ToPane(EM_STREAMOUT, 0x10802, reinterpret_cast<LPARAM>(&es));
    InkContent content;
    ASSERT_EQ(DecodeInkContent(sink.bytes, content), InkFormatStatus::Ok);
    ASSERT_EQ(content.strokes.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(content.strokes[i].points, written[i]) << "stroke " << i;
}

// Once saved, a note keeps its file. Changing the first line rewrites Groceries.pwi and adds no
// second file.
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

// Both missing folder levels are made by the save.
TEST_F(NoteSave, AMissingNoteFolderIsCreated) {
    SetNoteDir(folder + L"\\not yet\\there");
    Type(L"Deep");
    ASSERT_TRUE(Notes().SaveNote());
    EXPECT_TRUE(Exists(folder + L"\\not yet\\there\\Deep.pwi"));
}

// The note file is made read-only after its first save, so every later save fails with access
// denied. The second autosave tick must not add a second message. The note stays modified, the old
// bytes stay, and no temporary file is left behind.
TEST_F(NoteSave, AFailedSaveIsReportedOnceAndKeepsTheOldFileAndTheChanges) {
    Type(L"Locked\r\nfirst");
    ASSERT_TRUE(Notes().SaveNote());
    const std::string before = Bytes(Path(L"Locked.pwi"));
    SetFileAttributesW(Path(L"Locked.pwi").c_str(), FILE_ATTRIBUTE_READONLY);
    const std::wstring why = SystemErrorText(ERROR_ACCESS_DENIED);

    BoxAnswers keep(IDNO);
    Type(L"Locked\r\nsecond");
    SendMessageW(running->hwnd, WM_TIMER, AutosaveTimer, 0);
    SendMessageW(running->hwnd, WM_TIMER, AutosaveTimer, 0);
    EXPECT_EQ(keep.texts, std::vector<std::wstring>{L"Can't save note \"Locked\":\n" + why})
        << "told once, not at every autosave";
    EXPECT_TRUE(Modified()) << "the next autosave or the close must try again";
    EXPECT_EQ(Bytes(Path(L"Locked.pwi")), before);
    EXPECT_EQ(FilesIn(folder), std::vector<std::wstring>{L"Locked.pwi"}) << "no temporary left";

    // NEW and opening another note ask; keeping the note changes nothing.
    WriteBytes(Path(L"Other.pwi"), before);
    // NEW and opening another note each ask once. IDNO keeps the note, so both return false and
    // the pane, path and flag are unchanged.
    keep.texts.clear();
    EXPECT_FALSE(Notes().NewNote(true));
    EXPECT_FALSE(Notes().LoadNote(Path(L"Other.pwi")));
    const std::wstring question =
        L"Can't save note \"Locked\":\n" + why + L"\n\nDiscard its changes and go on?";
    EXPECT_EQ(keep.texts, (std::vector<std::wstring>{question, question}));
    EXPECT_EQ(PaneText(), L"Locked\r\nsecond");
    EXPECT_EQ(Notes().NotePath(), Path(L"Locked.pwi"));
    EXPECT_TRUE(Modified());

    // Once the file can be written again the autosave succeeds and the flag clears; a later
    // failure is reported again.
    SetFileAttributesW(Path(L"Locked.pwi").c_str(), FILE_ATTRIBUTE_NORMAL);
    // With the file writable again the autosave succeeds. That success resets the report, so the
    // next failure after read-only is set again gives exactly one new message.
    SendMessageW(running->hwnd, WM_TIMER, AutosaveTimer, 0);
    EXPECT_FALSE(Modified());
    EXPECT_NE(Bytes(Path(L"Locked.pwi")), before);
    SetFileAttributesW(Path(L"Locked.pwi").c_str(), FILE_ATTRIBUTE_READONLY);
    keep.texts.clear();
    Type(L"Locked\r\nthird");
    SendMessageW(running->hwnd, WM_TIMER, AutosaveTimer, 0);
    EXPECT_EQ(keep.texts.size(), 1u);
}

// IDYES answers both questions. The first is asked by NEW. The second comes after Stuck.pwi, still
// read-only, is reopened and changed, then left for Other.pwi. The discarded edits never reach
// Stuck.pwi.
TEST_F(NoteSave, DiscardingAfterAFailedSaveGoesOnWithNewAndOpen) {
    ChangeAReadOnlyNote(L"Stuck");
    const std::string saved = Bytes(Path(L"Stuck.pwi"));
    WriteBytes(Path(L"Other.pwi"), saved);
    BoxAnswers discard(IDYES);
    EXPECT_TRUE(Notes().NewNote(true));
    EXPECT_EQ(PaneText(), L"");
    ASSERT_TRUE(Notes().LoadNote(Path(L"Stuck.pwi")));
    Type(L"Stuck\r\nagain");
    EXPECT_TRUE(Notes().LoadNote(Path(L"Other.pwi")));
    EXPECT_EQ(Notes().NotePath(), Path(L"Other.pwi"));
    EXPECT_EQ(discard.texts.size(), 2u);
    EXPECT_EQ(Bytes(Path(L"Stuck.pwi")), saved);
}

// Folders no note can be saved in: notes go to the Documents folder instead, the user is
// told once, and the setting is kept for when the folder can be used again.
TEST_F(NoteSave, AnUnusableNoteFolderFallsBackToDocuments) {
    WriteBytes(Path(L"blocker"), "a file where a folder should be");
    wchar_t documents[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, documents, CSIDL_PERSONAL, TRUE);
    // The cases cover a file, an empty path, a relative path, a missing drive, an unreachable
    // share, a device-name segment and an over-long path. The last has folder.size() + 1 +
    // (MaxNoteFolder - folder.size()) = MaxNoteFolder + 1 characters, one past the limit.
    const std::wstring unusable[] = {
        Path(L"blocker"),
        L"",
        L"relative\\notes",
        L"Q:\\no such drive",
        L"\\\\nohost\\noshare\\notes",
        folder + L"\\CON",
        folder + L"\\" + std::wstring(MaxNoteFolder - folder.size(), L'x'),
    };
    BoxAnswers answers;
    int n = 0;
    for (const std::wstring& dir : unusable) {
        SCOPED_TRACE(testing::Message() << "case " << n);
        const std::wstring name = L"Fallback case " + std::to_wstring(n++);
        SetNoteDir(dir);
        Notes().NewNote(false);
        Type(name);
        ASSERT_TRUE(Notes().SaveNote());
        EXPECT_EQ(Notes().NotePath(), std::wstring(documents) + L"\\" + name + L".pwi");
        // The fallback is used for saving only: the stored setting keeps the unusable folder.
        EXPECT_EQ(std::wstring(App().core.CurrentSettings().NoteDir), dir);
        // Each note lands in the user's real Documents folder, so it is removed at once.
        DeleteFileW(Notes().NotePath().c_str());
    }
    // Seven failing folders give a single message, which names the first one only.
    EXPECT_EQ(answers.texts, std::vector<std::wstring>{L"The note folder \"" + Path(L"blocker") +
                                                       L"\" can't be used. Notes are saved in \"" +
                                                       documents + L"\" until it can."});
}

// A lone surrogate in the first line becomes '_' instead of dropping the title.
TEST_F(NoteSave, AFirstLineNoFileNameCanHoldStillNamesTheNote) {
    Type(std::wstring(L"half ") + wchar_t(0xD800) + L" pair");
    ASSERT_TRUE(Notes().SaveNote());
    EXPECT_EQ(Notes().NotePath(), Path(L"half _ pair.pwi"));
}

// The first tick, before any change, must write nothing.
TEST_F(NoteSave, AutosaveSavesAChangedNoteAndClearsTheFlag) {
    SendMessageW(running->hwnd, WM_TIMER, AutosaveTimer, 0);
    EXPECT_TRUE(FilesIn(folder).empty()) << "an unchanged note is not saved";
    Type(L"Timed");
    SendMessageW(running->hwnd, WM_TIMER, AutosaveTimer, 0);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(Notes().NotePath(), Path(L"Timed.pwi"));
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
    EXPECT_TRUE(Notes().NotePath().empty());
    EXPECT_FALSE(Modified());
}

// The three opens fail for different reasons: no file, bytes that are not a note, and a file held
// with share mode 0, which denies all other access. Each error is reported with its system text,
// while the open note, its path and its changes stay as they were.
TEST_F(NoteSave, AnUnreadableOrDamagedNoteIsReportedAndChangesNothing) {
    Type(L"Current");
    ASSERT_TRUE(Notes().SaveNote());
    Type(L"Current\r\nchanged");
    WriteBytes(Path(L"Damaged.pwi"), "not a note at all");
    WriteBytes(Path(L"Locked.pwi"), "held open by another program");
    HANDLE held = CreateFileW(Path(L"Locked.pwi").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    BoxAnswers answers;
    EXPECT_FALSE(Notes().LoadNote(Path(L"Missing.pwi")));
    EXPECT_FALSE(Notes().LoadNote(Path(L"Damaged.pwi")));
    EXPECT_FALSE(Notes().LoadNote(Path(L"Locked.pwi")));
    CloseHandle(held);
    EXPECT_EQ(answers.texts,
              (std::vector<std::wstring>{
                  L"Can't open note \"Missing\":\n" + SystemErrorText(ERROR_FILE_NOT_FOUND),
                  L"Can't open note \"Damaged\":\n" + SystemErrorText(ERROR_INVALID_DATA),
                  L"Can't open note \"Locked\":\n" + SystemErrorText(ERROR_SHARING_VIOLATION)}));
    EXPECT_EQ(PaneText(), L"Current\r\nchanged");
    EXPECT_EQ(Notes().NotePath(), Path(L"Current.pwi"));
    EXPECT_EQ(Bytes(Path(L"Damaged.pwi")), "not a note at all") << "never saved over";

    // DELETE now deletes the note the pane shows, not the one that failed to open.
    BoxAnswers yes(IDYES);
    // After the failed opens, Delete acts on Current.pwi, the note still shown, and leaves
    // Damaged.pwi alone.
    Notes().Keeper().Delete();
    EXPECT_FALSE(Exists(Path(L"Current.pwi")));
    EXPECT_TRUE(Exists(Path(L"Damaged.pwi")));
}

// Opening a note keeps the pane's present zoom, style and input mode rather than applying the mode
// defaults, and leaves it unmodified.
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

// NEW applies the defaults of the current PenMode. Writing (0) gets style 2, zoom 200 and the
// pencil pressed; typing (1) gets 0x10 and zoom 100.
TEST_F(NoteSave, NewNoteAppliesTheModesStyleInputModeAndZoom) {
    struct Case {
        int penMode;
        int style;
        int zoom;
    } cases[] = {{0, 2, 200}, {1, 0x10, 100}};
    for (const Case& c : cases) {
        App().core.NoteOptions().PenMode = c.penMode;
        Notes().NewNote(false);
        EXPECT_EQ(ToPane(RIM_GETSTYLE), c.style);
        EXPECT_EQ(ToPane(RIM_GETINPUTMODE), c.penMode);
        EXPECT_EQ(ToPane(RIM_GETZOOM), c.zoom);
        EXPECT_EQ(App().core.Buttons()[PencilButton].pressed, c.penMode ? 0 : 1);
    }
}

// Drives the note folder dialog: types a file name and confirms.
TEST_F(NoteSave, TheFolderDialogSetsTheFolderAndTheBaseName) {
    // Memo1.pwi already exists in the chosen folder, so the ink-only note saved later must get
    // Memo2.
    const std::wstring other = Path(L"Chosen");
    CreateDirectoryW(other.c_str(), nullptr);
    WriteBytes(other + L"\\Memo1.pwi", "x");
    const std::wstring typed = other + L"\\Memo.pwi";
    DialogAnswerer answerer([&](HWND dialog) {
        // The full path is typed into the dialog's control with that id, and the dialog is
        // confirmed.
        HWND name = GetDlgItem(dialog, 0x47C);
        SetWindowTextW(name, typed.c_str());
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    Notes().ChooseNoteFolder();
    EXPECT_EQ(answerer.Count(), 1);
    // The typed path is split: its name without extension becomes NoteName and its folder becomes
    // NoteDir.
    EXPECT_STREQ(App().core.CurrentSettings().NoteName, L"Memo");
    EXPECT_EQ(std::wstring(App().core.CurrentSettings().NoteDir), other);

    DrawStroke(10, 10, 50, 50);
    ASSERT_TRUE(Notes().SaveNote());
    EXPECT_EQ(Notes().NotePath(), other + L"\\Memo2.pwi");
}

// A changed note that cannot be saved before the folder changes: kept, the folder stays;
// let go, the folder changes and an empty note starts.
TEST_F(NoteSave, AFolderChangeAsksWhenTheChangedNoteCannotBeSaved) {
    const std::wstring other = Path(L"Elsewhere");
    CreateDirectoryW(other.c_str(), nullptr);
    ChangeAReadOnlyNote(L"Pinned");
    // IDNO runs first, so the read-only, changed note is still there for the IDYES pass.
    for (int answer : {IDNO, IDYES}) {
        std::vector<std::wstring> asked;
        DialogAnswerer answerer([&](HWND dialog) {
            // The folder dialog has the control and the question box does not, which is how one
            // answerer serves both.
            if (HWND name = GetDlgItem(dialog, 0x47C)) {
                SetWindowTextW(name, (other + L"\\Memo.pwi").c_str());
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            } else {
                asked.push_back(MessageBoxText(dialog));
                PostMessageW(dialog, WM_COMMAND, answer, 0);
            }
        });
        Notes().ChooseNoteFolder();
        EXPECT_EQ(asked.size(), 1u);
        EXPECT_EQ(std::wstring(App().core.CurrentSettings().NoteDir),
                  answer == IDNO ? folder : other);
        EXPECT_EQ(PaneText(), answer == IDNO ? L"Pinned\r\nchanged" : L"");
        EXPECT_EQ(Modified(), answer == IDNO);
    }
}

// With the dialog cancelled, the default base name and the fixture's folder remain.
TEST_F(NoteSave, CancellingTheFolderDialogChangesNothing) {
    DialogAnswerer answerer([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    Notes().ChooseNoteFolder();
    EXPECT_STREQ(App().core.CurrentSettings().NoteName, L"Note");
    EXPECT_EQ(std::wstring(App().core.CurrentSettings().NoteDir), folder);
}

} // namespace

namespace {

// StoreNoteName takes no arguments, so each case's value reaches it through this global.
const wchar_t* storedNoteName = nullptr;

void StoreNoteName() {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, SettingsKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &key, nullptr);
    // The byte count includes the terminating null, as REG_SZ data expects.
    RegSetValueExW(key, L"NoteName", 0, REG_SZ, reinterpret_cast<const BYTE*>(storedNoteName),
                   static_cast<DWORD>((wcslen(storedNoteName) + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

// A stored base name is only ever a name inside the note folder.
TEST(StoredNoteName, WithPathPartsOrBadCharactersFallsBackToTheDefault) {
    // Any stored name with a separator, a dot segment, a device name, a forbidden character, or no
    // text at all gives way to the default "Note"; only a plain name is used as stored.
    const struct {
        const wchar_t* stored;
        const wchar_t* used;
    } cases[] = {
        {L"..\\..\\escaped", L"Note"},
        {L"C:\\windows\\evil", L"Note"},
        {L"a/b", L"Note"},
        {L"..", L"Note"},
        {L"CON", L"Note"},
        {L"what?", L"Note"},
        {L"", L"Note"},
        {L"Memo", L"Memo"},
    };
    for (const auto& c : cases) {
        storedNoteName = c.stored;
        // Each case gets its own RunningApp, with StoreNoteName passed in to write that case's
        // name to the registry.
        RunningApp run(StoreNoteName);
        // The failure message shows the stored name's length, which is enough to tell the cases
        // apart without printing wide text.
        EXPECT_STREQ(run.app->core.CurrentSettings().NoteName, c.used)
            << static_cast<int>(wcslen(c.stored));
    }
}

} // namespace
