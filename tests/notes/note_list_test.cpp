// OPEN, DELETE and rename in the running program, on a real note folder.
#include "tests/notes/note_app_fixture_win.h"

#include <algorithm>

#include "notes/note_naming.h"
#include "resources/resource.h"
#include "shell/command_ids.h"

#include <functional>

namespace {

// Cuts the name at its last dot, so "Gone.pwi" gives "Gone". A name without a dot is returned
// whole, since find_last_of then yields npos.
std::wstring NoteTitle(const std::wstring& file) {
    return file.substr(0, file.find_last_of(L'.'));
}

using NoteList = NoteApp;

// Runs `action` with the list window once the note list shows.
class WhileListShows {
public:
    // A thread timer with no window fires every 50 ms, but only while some message loop
    // dispatches. In these tests that loop is ShowNoteList's own, so the helper must be built
    // before that call. Only one helper can be live at a time, because current points at the
    // latest one.
    explicit WhileListShows(std::function<void(HWND)> action) {
        current = this;
        this->action = std::move(action);
        timer = SetTimer(nullptr, 0, 50, Tick);
    }
    // Killing the timer and clearing current keeps a late tick from calling into a helper that no
    // longer exists.
    ~WhileListShows() {
        KillTimer(nullptr, timer);
        current = nullptr;
    }
    bool ran = false;

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        HWND list = FindWindowW(L"MListWin", nullptr);
        // A tick that finds no visible list, or a helper whose action has already run, does
        // nothing. This way the action runs at most once, and only while the list is on screen.
        if (!current || current->ran || !list || !IsWindowVisible(list)) {
            return;
        }
        // ran is set before the action, so a tick dispatched while the action pumps messages does
        // not run the action again.
        current->ran = true;
        current->action(list);
    }
    static inline WhileListShows* current = nullptr;
    std::function<void(HWND)> action;
    UINT_PTR timer = 0;
};

// Collects the item texts in the list's own order, which is the order the tests compare against.
std::vector<std::wstring> ListedTexts(const PopupList& list) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < list.Count(); ++i) {
        texts.push_back(list.ItemAt(i)->Text());
    }
    return texts;
}

TEST_F(NoteList, OpenListsTheTreeSortedAndOpensThePickedNote) {
    SaveNoteAs(L"beta.pwi", L"beta");
    SaveNoteAs(L"Alpha.pwi", L"Alpha");
    // An upper-case extension is still listed as a note.
    SaveNoteAs(L"gamma.PWI", L"gamma");
    SaveNoteAs(L"Item 10.pwi", L"ten");
    SaveNoteAs(L"Item 2.pwi", L"two");
    SaveNoteAs(L"Sub\\delta.pwi", L"delta in Sub");
    // This file's name only contains ".pwi" and does not end in it, so it must not be listed.
    SaveNoteAs(L"old.pwi.bak", L"not a note");
    // A folder whose name ends in ".pwi" is searched like any other folder and is not itself
    // listed as a note.
    SaveNoteAs(L"y.pwi\\Inner.pwi", L"inside a folder named like a note");
    Notes().NewNote(false);
    // The app starts in calculator mode (1); the end of the test expects the note window (0).
    ASSERT_EQ(App().core.CurrentSettings().CalcMode, 1);

    std::vector<std::wstring> shown;
    bool flagged = false;
    WhileListShows pick([&](HWND list) {
        shown = ListedTexts(Notes().list);
        // This is captured while the list is up: a focus is saved during the list and cleared
        // again once it closes.
        flagged = Notes().SavedFocus() != nullptr;
        Notes().list.FindItemByText(L"Sub\\delta");
        SendMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
    });
    Notes().ShowNoteList();

    ASSERT_TRUE(pick.ran);
    // Case aside, numbers by value.
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"Alpha", L"beta", L"gamma", L"Item 2", L"Item 10",
                                                L"Sub\\delta", L"y.pwi\\Inner"}));
    EXPECT_TRUE(flagged);
    EXPECT_EQ(Notes().SavedFocus(), nullptr);
    EXPECT_EQ(Notes().NotePath(), Path(L"Sub\\delta.pwi"));
    EXPECT_EQ(PaneText(), L"delta in Sub");
    EXPECT_EQ(App().core.CurrentSettings().CalcMode, 0) << "opening a note shows the note window";
    // Closing the list empties it again.
    EXPECT_EQ(Notes().list.Count(), 0);
}

// The note open in the pane is marked in the list, wherever it lies in the tree; a new note
// marks none.
TEST_F(NoteList, TheOpenNoteIsMarked) {
    SaveNoteAs(L"Alpha.pwi", L"a");
    SaveNoteAs(L"Sub\\Plan.pwi", L"plan");
    SaveNoteAs(L"Zeta.pwi", L"z");
    // Shows the list, reads which item is marked, and closes it with WM_CANCELMODE. It returns
    // "(none)" when no item is marked.
    const auto markedInList = [&] {
        std::wstring marked = L"(none)";
        WhileListShows look([&](HWND list) {
            if (const ListItem* item = Notes().list.MarkedItem()) {
                marked = item->Text();
            }
            SendMessageW(list, WM_CANCELMODE, 0, 0);
        });
        Notes().ShowNoteList();
        EXPECT_TRUE(look.ran);
        return marked;
    };
    ASSERT_TRUE(Notes().LoadNote(Path(L"Sub\\Plan.pwi")));
    EXPECT_EQ(markedInList(), L"Sub\\Plan");
    Notes().NewNote(false);
    EXPECT_EQ(markedInList(), L"(none)");
}

TEST_F(NoteList, ATapOutsideTheListOpensNothing) {
    SaveNoteAs(L"One.pwi", L"One");
    Notes().NewNote(false);
    Type(L"unsaved");
    WhileListShows tapOutside(
        [](HWND list) { SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, -5)); });
    Notes().ShowNoteList();
    EXPECT_TRUE(tapOutside.ran);
    EXPECT_EQ(PaneText(), L"unsaved");
    EXPECT_TRUE(Notes().NotePath().empty());
    EXPECT_EQ(App().core.CurrentSettings().CalcMode, 1);
}

TEST_F(NoteList, AnEmptyOrMissingFolderShowsNoList) {
    // The fixture's own folder holds no notes here, and the second path does not exist; neither
    // may show a list.
    for (const std::wstring& dir : {folder, folder + L"\\missing"}) {
        SetNoteDir(dir);
        WhileListShows never([](HWND list) { SendMessageW(list, WM_KEYDOWN, VK_RETURN, 0); });
        Notes().ShowNoteList();
        EXPECT_FALSE(never.ran);
        EXPECT_EQ(Notes().SavedFocus(), nullptr);
    }
}

TEST_F(NoteList, TheListStartsAtTheOpenButtonAndKeepsItsMargins) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    struct Case {
        int notes; // the folder holds this many notes
        int windowX;
        int windowY;
        int scale; // of the screen
    } cases[] = {{3, 100, 65, 1},
                 {40, work.right - 130, work.bottom - 140, 1},
                 {40, work.right - 130, work.bottom - 140, 2}};
    // made persists across cases, so the second case adds notes 3 to 39 to reach 40, and the third
    // reuses those 40.
    int made = 0;
    for (const Case& c : cases) {
        for (; made < c.notes; ++made) {
            SaveNoteAs(L"A note with a rather long name number " + std::to_wstring(made) + L".pwi",
                       L"x");
        }
        SetWindowPos(running->hwnd, nullptr, c.windowX, c.windowY, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        POINT open{App().core.Buttons()[OpenButton].x, App().core.Buttons()[OpenButton].y};
        // The button's position is in client coordinates; it is turned into screen coordinates to
        // compare with the list's window rectangle.
        ClientToScreen(running->hwnd, &open);
        RECT shownAt{};
        WhileListShows look([&](HWND list) {
            GetWindowRect(list, &shownAt);
            SendMessageW(list, WM_CANCELMODE, 0, 0);
        });
        Notes().SetScreenScale(c.scale);
        Notes().ShowNoteList();
        ASSERT_TRUE(look.ran);
        // The margins grow with the screen scale: 20 on the left, and 10 on the right and bottom,
        // per unit of scale.
        EXPECT_GE(shownAt.left, work.left + 20 * c.scale);
        EXPECT_LE(shownAt.right, work.right - 10 * c.scale);
        EXPECT_LE(shownAt.bottom, work.bottom - 10 * c.scale);
        // Only the small list, with the window well inside the work area, has room to start
        // exactly at the button.
        if (c.notes == 3) {
            EXPECT_EQ(shownAt.left, open.x);
            EXPECT_EQ(shownAt.top, open.y);
        }
    }
}

TEST_F(NoteList, ALinkedFolderLoopDoesNotHangTheList) {
    SaveNoteAs(L"Loop\\Real.pwi", L"real");
    // The link points back at the note root, so following it would walk the tree endlessly.
    // Creating such a link can fail without the needed rights, and the test is then skipped.
    if (!CreateSymbolicLinkW(Path(L"Loop\\Back").c_str(), folder.c_str(),
                             SYMBOLIC_LINK_FLAG_DIRECTORY)) {
        GTEST_SKIP() << "no directory links here";
    }
    Notes().NewNote(false);
    std::vector<std::wstring> shown;
    WhileListShows look([&](HWND list) {
        shown = ListedTexts(Notes().list);
        SendMessageW(list, WM_CANCELMODE, 0, 0);
    });
    Notes().ShowNoteList();
    // Only the real note appears: the loop adds neither duplicates nor an endless list.
    EXPECT_EQ(shown, std::vector<std::wstring>{L"Loop\\Real"});
}

// Answers the rename dialog with `typed` (or cancels it when null) and message boxes with
// OK, keeping what each showed.
class RenameAnswers {
public:
    explicit RenameAnswers(const wchar_t* typed)
        : answerer([this, typed](HWND dialog) {
              // The edit control marks the rename dialog; any other dialog is taken to be a
              // message box. The suggested name is read before it is replaced, up to 99
              // characters.
              if (HWND edit = GetDlgItem(dialog, IDC_RENAME_NAME)) {
                  wchar_t text[100] = {};
                  GetWindowTextW(edit, text, 100);
                  suggested = text;
                  if (typed) {
                      SetWindowTextW(edit, typed);
                  }
                  // Posting the answer lets the dialog finish from its own loop. A null typed
                  // value cancels.
                  PostMessageW(dialog, WM_COMMAND, typed ? IDOK : IDCANCEL, 0);
              } else {
                  messages.push_back(MessageBoxText(dialog));
                  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
              }
          }) {}
    std::wstring suggested;
    std::vector<std::wstring> messages;
    // Declared last, so it is built after suggested and messages and destroyed before them. Its
    // callback therefore never writes to a member that does not exist.
    DialogAnswerer answerer;
};

TEST_F(NoteList, RenameMovesTheFileInItsOwnFolder) {
    // The same rename runs at the root and in a subfolder. The second pass does not collide with
    // the root's Ideas.pwi, because a rename stays in the note's own folder.
    for (const wchar_t* dir : {L"", L"Sub\\"}) {
        SaveNoteAs(std::wstring(dir) + L"Note3.pwi", L"content");
        RenameAnswers answers(L"Ideas");
        Notes().RenameNote();
        EXPECT_EQ(answers.suggested, L"Note3");
        EXPECT_TRUE(answers.messages.empty());
        EXPECT_EQ(Notes().NotePath(), Path(std::wstring(dir) + L"Ideas.pwi"));
        EXPECT_TRUE(Exists(Path(std::wstring(dir) + L"Ideas.pwi")));
        EXPECT_FALSE(Exists(Path(std::wstring(dir) + L"Note3.pwi")));
    }
}

TEST_F(NoteList, RenameRefusesBadNamesAndNeverReplacesAnotherNote) {
    const std::string other = SaveNoteAs(L"Taken.pwi", L"the other note");
    const std::string mine = SaveNoteAs(L"Mine.pwi", L"my note");
    for (const wchar_t* typed :
         {L"Taken", L"taken", L"a\\b", L"..\\up", L"what?", L"CON", L"trailing.", L"C:x"}) {
        SCOPED_TRACE(testing::Message() << "typed " << static_cast<int>(wcslen(typed)));
        RenameAnswers answers(typed);
        Notes().RenameNote();
        EXPECT_EQ(answers.messages, std::vector<std::wstring>{L"Can't rename note."});
        EXPECT_EQ(Notes().NotePath(), Path(L"Mine.pwi"));
        EXPECT_EQ(Bytes(Path(L"Mine.pwi")), mine);
        EXPECT_EQ(Bytes(Path(L"Taken.pwi")), other);
    }
    // No stray file is left behind by any refused attempt.
    EXPECT_EQ(FilesIn(folder), (std::vector<std::wstring>{L"Mine.pwi", L"Taken.pwi"}));
}

TEST_F(NoteList, RenamingANewNoteSavesItUnderTheName) {
    Type(L"Plans\r\nfor the week");
    RenameAnswers answers(L"Week plans");
    Notes().RenameNote();
    // A note never saved is suggested the first line of its text.
    EXPECT_EQ(answers.suggested, L"Plans");
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_EQ(Notes().NotePath(), Path(L"Week plans.pwi"));
    Notes().NewNote(false);
    // Reloading from the file shows that the rename actually saved the text.
    ASSERT_TRUE(Notes().LoadNote(Path(L"Week plans.pwi")));
    EXPECT_EQ(PaneText(), L"Plans\r\nfor the week");
}

TEST_F(NoteList, RenamingANewNoteNeverSavesOverAnExistingNote) {
    const std::string existing = SaveNoteAs(L"Plans.pwi", L"the old plans");
    Notes().NewNote(false);
    Type(L"Plans\r\nnew ones");
    RenameAnswers answers(L"Plans");
    Notes().RenameNote();
    // The suggestion already avoids the taken name. Typing the taken name anyway is still refused,
    // and the note stays unsaved.
    EXPECT_EQ(answers.suggested, L"Plans1") << "the name a save would give";
    EXPECT_EQ(answers.messages, std::vector<std::wstring>{L"Can't rename note."});
    EXPECT_TRUE(Notes().NotePath().empty());
    EXPECT_EQ(Bytes(Path(L"Plans.pwi")), existing);
    EXPECT_EQ(PaneText(), L"Plans\r\nnew ones");
}

TEST_F(NoteList, RenameWithCancelOrAnEmptyNameChangesNothing) {
    SaveNoteAs(L"Same.pwi", L"same");
    // A cancel, an empty name and a name of only spaces all return without any message and without
    // touching the file.
    for (const wchar_t* typed : {static_cast<const wchar_t*>(nullptr), L"", L"   "}) {
        RenameAnswers answers(typed);
        Notes().RenameNote();
        EXPECT_TRUE(answers.messages.empty());
        EXPECT_EQ(Notes().NotePath(), Path(L"Same.pwi"));
        EXPECT_EQ(FilesIn(folder), std::vector<std::wstring>{L"Same.pwi"});
    }
}

// The main window's title names the program, and in note mode the open note, through every
// command that changes either; a "%s" in a name is only text.
TEST_F(NoteList, TheTitleNamesTheOpenNoteInNoteMode) {
    SaveNoteAs(L"Plan.pwi", L"plan");
    SaveNoteAs(L"100%s done.pwi", L"percent");
    Notes().NewNote(false);
    // Commands go through the main window's WM_COMMAND, the same path a menu choice takes.
    const auto command = [&](int id) {
        SendMessageW(running->hwnd, WM_COMMAND, id, reinterpret_cast<LPARAM>(running->hwnd));
    };
    const auto title = [&] {
        wchar_t text[200] = {};
        GetWindowTextW(running->hwnd, text, 200);
        return std::wstring(text);
    };
    const auto openFromList = [&](const wchar_t* name) {
        WhileListShows pick([&](HWND list) {
            Notes().list.FindItemByText(name);
            SendMessageW(list, WM_KEYDOWN, VK_RETURN, 0);
        });
        // OPEN chosen from calculator mode switches to the note window as well.
        command(CommandId(Command::OpenNote));
        EXPECT_TRUE(pick.ran);
    };
    EXPECT_EQ(title(), L"Flipsum");
    command(CommandId(Command::NoteMode));
    EXPECT_EQ(title(), L"Untitled - Flipsum");
    command(CommandId(Command::CalculatorMode));
    openFromList(L"Plan"); // opens the note window too
    EXPECT_EQ(title(), L"Plan - Flipsum");
    {
        RenameAnswers answers(L"Ideas");
        command(CommandId(Command::RenameNote));
    }
    EXPECT_EQ(title(), L"Ideas - Flipsum");
    // A "%s" in the file name must appear literally in the title.
    openFromList(L"100%s");
    EXPECT_EQ(title(), L"100%s done - Flipsum");
    command(CommandId(Command::NewNote));
    EXPECT_EQ(title(), L"Untitled - Flipsum");
    // The new note gets its name when it is first saved, here by the autosave.
    Type(L"Shopping\r\nmilk");
    // Sending the autosave timer's message directly saves the note now, without waiting for the
    // timer.
    SendMessageW(running->hwnd, WM_TIMER, AutosaveTimer, 0);
    EXPECT_EQ(title(), L"Shopping - Flipsum");
    command(CommandId(Command::CalculatorMode));
    EXPECT_EQ(title(), L"Flipsum");
}

// Typing stops at the longest name a note is given, where the user sees it stop; what the
// field shows is the name the note gets, never cut afterwards.
TEST_F(NoteList, TheRenameFieldTakesNoMoreThanANameHolds) {
    SaveNoteAs(L"Short.pwi", L"x");
    const std::wstring typed = L"0123456789012345678901234567890123456789";
    DialogAnswerer answerer([&](HWND dialog) {
        HWND edit = GetDlgItem(dialog, IDC_RENAME_NAME);
        // Selecting everything first makes the typed characters replace the suggested name.
        SendMessageW(edit, EM_SETSEL, 0, -1);
        for (wchar_t c : typed) {
            SendMessageW(edit, WM_CHAR, c, 0);
        }
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    Notes().RenameNote();
    // The edit control stops accepting characters at NoteNameLength, so the file takes the first
    // NoteNameLength characters as typed.
    EXPECT_EQ(Notes().NotePath(), Path(typed.substr(0, NoteNameLength) + L".pwi"));
}

TEST_F(NoteList, ALongNameIsSuggestedAndKeptWhole) {
    const std::wstring longName(40, L'n');
    SaveNoteAs(longName + L".pwi", L"x");
    RenameAnswers answers(longName.c_str());
    Notes().RenameNote();
    EXPECT_EQ(answers.suggested, longName);
    EXPECT_EQ(Notes().NotePath(), Path(longName + L".pwi"));
    EXPECT_TRUE(answers.messages.empty());
}

// Where the drive has no Recycle Bin (as under Wine) DELETE asks a second time before it
// deletes for good; that question is left out here.
std::vector<std::wstring> WithoutForGoodQuestion(std::vector<std::wstring> texts) {
    // rfind(prefix, 0) == 0 tests whether a text starts with the prefix, so only that question is
    // removed and every other text is kept.
    texts.erase(std::remove_if(texts.begin(), texts.end(),
                               [](const std::wstring& text) {
                                   return text.rfind(L"There is no Recycle Bin for the note", 0) ==
                                          0;
                               }),
                texts.end());
    return texts;
}

// DELETE asks, naming the note; a yes takes the file away and empties the pane; a delete
// that fails says why and keeps the note.
TEST_F(NoteList, DeleteAsksByNameAndTakesTheFileAway) {
    SaveNoteAs(L"Keep.pwi", L"kept");
    struct Case {
        const wchar_t* what;
        const wchar_t* saved; // the note's file, or null for a note never saved
        bool heldOpen;
        std::vector<std::wstring> said;
        const wchar_t* paneAfter;
    } cases[] = {
        {L"saved", L"Gone.pwi", false, {L"Delete note \"Gone\"?"}, L""},
        {L"never saved", nullptr, false, {L"Delete note \"never saved\"?"}, L""},
        {L"held open",
         L"Busy.pwi",
         true,
         {L"Delete note \"Busy\"?", L"Can't delete note \"Busy\":"},
         L"Busy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.saved) {
            // The saved note's text is its title, so a kept "Busy" leaves "Busy" in the pane.
            SaveNoteAs(c.saved, NoteTitle(c.saved));
        } else {
            Notes().NewNote(false);
            Type(L"never saved");
        }
        // Opening the file without FILE_SHARE_DELETE makes the delete fail while this handle stays
        // open.
        HANDLE held = c.heldOpen ? CreateFileW(Path(c.saved).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                               nullptr, OPEN_EXISTING, 0, nullptr)
                                 : INVALID_HANDLE_VALUE;
        std::vector<std::wstring> said;
        {
            // Every box is answered yes. The scope ends before the handle is closed, so the delete
            // is tried while the file is still held.
            BoxAnswers yes(IDYES);
            Notes().Keeper().Delete();
            said = WithoutForGoodQuestion(yes.texts);
        }
        if (held != INVALID_HANDLE_VALUE) {
            CloseHandle(held);
        }
        // Every case expects at least one text, so said[0] exists once the sizes match.
        ASSERT_EQ(said.size(), c.said.size());
        EXPECT_EQ(said[0], c.said[0]);
        if (c.heldOpen) {
            // The failure text must begin with the note's name line followed by a newline, and
            // then carry a non-empty reason.
            EXPECT_EQ(said[1].rfind(c.said[1] + L"\n", 0), 0u)
                << "with the reason: " << said[1].size();
            EXPECT_GT(said[1].size(), c.said[1].size() + 1);
        }
        EXPECT_EQ(PaneText(), c.paneAfter);
        EXPECT_EQ(Exists(Path(L"Busy.pwi")), c.heldOpen);
        EXPECT_FALSE(Exists(Path(L"Gone.pwi")));
        EXPECT_TRUE(Exists(Path(L"Keep.pwi")));
        // Removing Busy.pwi here lets the next case start without it.
        DeleteFileW(Path(L"Busy.pwi").c_str());
    }
}

} // namespace
