// The note keeper's rules against files in memory: outside changes, second writers, file
// system faults, the recovery copy, rename, delete and the fall-back folder.
#include "tests/notes/memory_note_files.h"

#include "resources/resource.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <memory>

namespace {

using Files = std::map<std::string, std::string>;

std::string Said(int id, std::vector<std::string> values = {}) {
    std::vector<std::u16string> wide;
    for (const std::string& v : values) {
        wide.push_back(Wide16(v));
    }
    return ScriptedUser::Entry(id, wide);
}
std::string Asked(int id, std::vector<std::string> values = {}) {
    return Said(id, std::move(values)) + " ?";
}

// One program copy: its settings, pane, user and keeper, on shared files.
struct Copy {
    explicit Copy(MemoryFiles& files, const wchar_t* recovery = L"C:\\Local\\Flipsum") {
        std::wcscpy(settings.NoteDir, L"C:\\Notes");
        keeper = std::make_unique<NoteKeeper>(
            settings, files, pane, user,
            NotePlaces{u"C:\\Docs", std::u16string(recovery, recovery + std::wcslen(recovery))});
    }
    std::string Path() const { return Narrow(keeper->NotePath()); }

    NoteSettings settings;
    TextPane pane;
    ScriptedUser user;
    std::unique_ptr<NoteKeeper> keeper;
};

class Keeper : public testing::Test {
protected:
    // "Plan" saved by the program with "Plan\nfirst", as the keeper last saw it.
    void SavePlan() {
        me.pane.Type("Plan\nfirst");
        ASSERT_TRUE(me.keeper->Save());
        ASSERT_EQ(me.Path(), "C:\\Notes\\Plan.pwi");
    }

    MemoryFiles files;
    Copy me{files};
};

// What another program did to the open note, what the pane did, and what the keeper was
// asked to do next: the files, the pane and what the user heard afterwards.
TEST_F(Keeper, OutsideChangesAreNeverOverwrittenUnseen) {
    const std::string plan = "C:\\Notes\\Plan.pwi";
    struct Case {
        const char* what;
        std::function<void(MemoryFiles&)> outside;
        const char* typed; // null: the pane keeps its note unchanged
        std::function<void(NoteKeeper&)> then;
        Files after;
        std::string pane;
        std::string path;
        std::vector<std::string> said;
    } cases[] = {
        {"changed there only, autosave: opened again",
         [&](MemoryFiles& f) { f.Put(plan, "Plan\nfrom afar"); }, nullptr,
         [](NoteKeeper& k) { k.Autosave(); }, Files{{"Plan.pwi", "Plan\nfrom afar"}},
         "Plan\nfrom afar", plan, {Said(IDS_NOTE_RELOADED, {"Plan"})}},
        {"changed there only, focus back: opened again",
         [&](MemoryFiles& f) { f.Put(plan, "Plan\nfrom afar"); }, nullptr,
         [](NoteKeeper& k) { k.FocusReturned(); }, Files{{"Plan.pwi", "Plan\nfrom afar"}},
         "Plan\nfrom afar", plan, {Said(IDS_NOTE_RELOADED, {"Plan"})}},
        {"changed on both sides, save: both kept",
         [&](MemoryFiles& f) { f.Put(plan, "Plan\nfrom afar"); }, "Plan\nfrom here",
         [](NoteKeeper& k) { EXPECT_TRUE(k.Save()); },
         Files{{"Plan.pwi", "Plan\nfrom afar"}, {"Plan (conflict 1).pwi", "Plan\nfrom here"}},
         "Plan\nfrom here", "C:\\Notes\\Plan (conflict 1).pwi",
         {Said(IDS_NOTE_CONFLICT, {"Plan", "Plan (conflict 1)"})}},
        {"changed on both sides, focus back: both kept at once",
         [&](MemoryFiles& f) { f.Put(plan, "Plan\nfrom afar"); }, "Plan\nfrom here",
         [](NoteKeeper& k) { k.FocusReturned(); },
         Files{{"Plan.pwi", "Plan\nfrom afar"}, {"Plan (conflict 1).pwi", "Plan\nfrom here"}},
         "Plan\nfrom here", "C:\\Notes\\Plan (conflict 1).pwi",
         {Said(IDS_NOTE_CONFLICT, {"Plan", "Plan (conflict 1)"})}},
        {"changed on both sides, an earlier conflict copy: the next number",
         [&](MemoryFiles& f) {
             f.Put(plan, "Plan\nfrom afar");
             f.Put("C:\\Notes\\Plan (conflict 1).pwi", "older conflict");
         },
         "Plan\nfrom here", [](NoteKeeper& k) { k.Autosave(); },
         Files{{"Plan.pwi", "Plan\nfrom afar"},
               {"Plan (conflict 1).pwi", "older conflict"},
               {"Plan (conflict 2).pwi", "Plan\nfrom here"}},
         "Plan\nfrom here", "C:\\Notes\\Plan (conflict 2).pwi",
         {Said(IDS_NOTE_CONFLICT, {"Plan", "Plan (conflict 2)"})}},
        {"the same bytes written again there: only the time moved, saved in place",
         [&](MemoryFiles& f) { f.Touch(plan); }, "Plan\nfrom here",
         [](NoteKeeper& k) { EXPECT_TRUE(k.Save()); }, Files{{"Plan.pwi", "Plan\nfrom here"}},
         "Plan\nfrom here", plan, {}},
        {"deleted there, changed here: written back and told",
         [&](MemoryFiles& f) { f.Delete(plan); }, "Plan\nfrom here",
         [](NoteKeeper& k) { EXPECT_TRUE(k.Save()); }, Files{{"Plan.pwi", "Plan\nfrom here"}},
         "Plan\nfrom here", plan, {Said(IDS_NOTE_WRITTEN_BACK, {"Plan"})}},
        {"deleted there, unchanged here: left deleted, the pane keeps the note",
         [&](MemoryFiles& f) { f.Delete(plan); }, nullptr, [](NoteKeeper& k) { k.Autosave(); },
         Files{}, "Plan\nfirst", plan, {}},
        {"a damaged version there: told once, the pane keeps its note",
         [&](MemoryFiles& f) { f.Put(plan, "damaged"); }, nullptr,
         [](NoteKeeper& k) {
             k.Autosave();
             k.FocusReturned();
         },
         Files{{"Plan.pwi", "damaged"}}, "Plan\nfirst", plan,
         {Said(IDS_CANT_OPEN_NOTE, {"Plan", "The data is invalid."})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        files.RemoveFolder("C:\\Notes");
        files.AddFolder(u"C:\\Notes");
        me.keeper->New(false);
        SavePlan();
        c.outside(files);
        if (c.typed) {
            me.pane.Type(c.typed);
        }
        me.user.said.clear();
        c.then(*me.keeper);
        EXPECT_EQ(files.In("C:\\Notes"), c.after);
        EXPECT_EQ(me.pane.text, c.pane);
        EXPECT_EQ(me.Path(), c.path);
        EXPECT_EQ(me.user.said, c.said);
        if (c.typed) {
            EXPECT_FALSE(me.pane.Modified()) << "the pane shows its note as saved";
        }
    }
}

// A damaged version that was not opened is not lost when the pane's note is saved later.
TEST_F(Keeper, AVersionThatCouldNotBeOpenedIsKeptWhenThePaneSaves) {
    SavePlan();
    files.Put("C:\\Notes\\Plan.pwi", "damaged");
    me.keeper->Autosave();
    me.pane.Type("Plan\nmine");
    ASSERT_TRUE(me.keeper->Save());
    EXPECT_EQ(files.In("C:\\Notes"),
              (Files{{"Plan.pwi", "damaged"}, {"Plan (conflict 1).pwi", "Plan\nmine"}}));
}

// Two program copies on one note folder (two users, or two machines through a sync folder)
// edit the same note: each is only another outside writer to the other, and both edits
// survive, whichever saves first and however often.
TEST_F(Keeper, TwoCopiesEditingOneNoteBothKeepTheirWords) {
    SavePlan();
    Copy other(files);
    ASSERT_TRUE(other.keeper->Open(u"C:\\Notes\\Plan.pwi"));

    me.pane.Type("Plan\nmine");
    other.pane.Type("Plan\ntheirs");
    ASSERT_TRUE(me.keeper->Save());
    ASSERT_TRUE(other.keeper->Save());
    // A second round: each goes on writing in the note it has.
    me.pane.Type("Plan\nmine, more");
    other.pane.Type("Plan\ntheirs, more");
    me.keeper->Autosave();
    other.keeper->Autosave();
    EXPECT_EQ(files.In("C:\\Notes"), (Files{{"Plan.pwi", "Plan\nmine, more"},
                                            {"Plan (conflict 1).pwi", "Plan\ntheirs, more"}}));
    EXPECT_EQ(other.user.said, (std::vector<std::string>{
                                   Said(IDS_NOTE_CONFLICT, {"Plan", "Plan (conflict 1)"})}));

    // The one that stopped writing gets the other's words when it looks again.
    other.keeper->Open(u"C:\\Notes\\Plan.pwi");
    me.pane.Type("Plan\nmine, last");
    me.keeper->Save();
    other.keeper->FocusReturned();
    EXPECT_EQ(other.pane.text, "Plan\nmine, last");
}

// Faults of the file system at a save: reported with the system's words, the old file
// untouched, the pane still changed; NEW and OPEN ask before letting the changes go.
TEST_F(Keeper, AFailedSaveKeepsTheOldFileAndAsksBeforeLettingChangesGo) {
    struct Case {
        const char* what;
        std::function<void(MemoryFiles&)> fault;
        const char* why;
    } cases[] = {
        {"full disk", [](MemoryFiles& f) { f.diskFull = true; },
         "There is not enough space on the disk."},
        {"read-only file", [](MemoryFiles& f) { f.At("C:\\Notes\\Plan.pwi").readOnly = true; },
         "Access is denied."},
        {"held open", [](MemoryFiles& f) { f.At("C:\\Notes\\Plan.pwi").heldOpen = true; },
         "The file is in use by another process."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFiles fresh;
        Copy copy(fresh);
        copy.pane.Type("Plan\nfirst");
        ASSERT_TRUE(copy.keeper->Save());
        fresh.Put("C:\\Notes\\Other.pwi", "Other");
        c.fault(fresh);
        copy.pane.Type("Plan\nsecond");

        copy.keeper->Autosave();
        copy.keeper->Autosave();
        EXPECT_FALSE(copy.keeper->New(true));
        EXPECT_FALSE(copy.keeper->Open(u"C:\\Notes\\Other.pwi"));
        const std::vector<std::string> failure{"Plan", c.why};
        EXPECT_EQ(copy.user.said, (std::vector<std::string>{
                                      Said(IDS_CANT_SAVE_NOTE, failure),
                                      Asked(IDS_SAVE_FAILED_DISCARD, failure),
                                      Asked(IDS_SAVE_FAILED_DISCARD, failure)}))
            << "an autosave failure is told once";
        EXPECT_EQ(fresh.Text("C:\\Notes\\Plan.pwi"), "Plan\nfirst");
        EXPECT_EQ(copy.pane.text, "Plan\nsecond");
        EXPECT_TRUE(copy.pane.Modified());

        // Let go: the other note opens and nothing of this one is kept.
        copy.user.answers = {true};
        EXPECT_TRUE(copy.keeper->Open(u"C:\\Notes\\Other.pwi"));
        EXPECT_EQ(copy.pane.text, "Other");
        EXPECT_EQ(fresh.Text("C:\\Notes\\Plan.pwi"), "Plan\nfirst");
    }
}

// Closing with a note no save can write: kept in the recovery copy (told), or, when even
// that fails, the user chooses.
TEST_F(Keeper, ClosingWithAnUnsavableNoteKeepsItOrAsks) {
    SavePlan();
    files.At("C:\\Notes\\Plan.pwi").readOnly = true;
    me.pane.Type("Plan\nlate");
    EXPECT_TRUE(me.keeper->SaveBeforeClose());
    EXPECT_EQ(files.Text("C:\\Local\\Flipsum\\Unsaved note.pwi"), "Plan\nlate");
    EXPECT_EQ(me.user.said, (std::vector<std::string>{
                                Said(IDS_SAVE_FAILED_KEPT, {"Plan", "Access is denied."})}));

    me.user.said.clear();
    files.removedDrives.insert(u"C:");
    EXPECT_FALSE(me.keeper->SaveBeforeClose()) << "the user answered no: the program stays";
    ASSERT_FALSE(me.user.said.empty());
    EXPECT_EQ(me.user.said.back().rfind(std::to_string(IDS_SAVE_FAILED_CLOSE) + ":", 0), 0u);
}

// The copy and the record of its note come back at the next start as a changed note of
// the same file; a rename in between leaves exactly one note.
TEST_F(Keeper, TheRecoveryCopyBringsTheNoteBackToItsOwnFileOnce) {
    struct Case {
        const char* what;
        std::function<void(NoteKeeper&)> beforeCrash;
        Files after;
    } cases[] = {
        {"a kill after the copy", [](NoteKeeper&) {}, Files{{"Plan.pwi", "Plan\nunsaved"}}},
        {"renamed after the copy", [](NoteKeeper& k) { k.Rename(u"Renamed"); },
         Files{{"Renamed.pwi", "Plan\nunsaved"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFiles fresh;
        auto before = std::make_unique<Copy>(fresh);
        before->pane.Type("Plan\nfirst");
        ASSERT_TRUE(before->keeper->Save());
        before->pane.Type("Plan\nunsaved");
        ASSERT_TRUE(before->keeper->WriteRecoveryCopy());
        c.beforeCrash(*before->keeper);
        before.reset(); // the process ends without a word

        Copy after(fresh);
        ASSERT_TRUE(after.keeper->RestoreRecoveryCopy());
        EXPECT_EQ(after.pane.text, "Plan\nunsaved");
        EXPECT_TRUE(after.pane.Modified());
        EXPECT_EQ(after.user.said, std::vector<std::string>{Said(IDS_NOTE_RECOVERED)});
        ASSERT_TRUE(after.keeper->Save());
        EXPECT_EQ(fresh.In("C:\\Notes"), c.after);
        EXPECT_TRUE(fresh.In("C:\\Local\\Flipsum").empty()) << "the copy goes with the save";
    }
}

// The record of the copy remembers the file as it was: a note changed elsewhere while the
// program was down is not overwritten by the copy.
TEST_F(Keeper, ARecoveredNoteWhoseFileChangedMeanwhileIsSavedBeside) {
    SavePlan();
    me.pane.Type("Plan\nunsaved");
    ASSERT_TRUE(me.keeper->WriteRecoveryCopy());
    files.Put("C:\\Notes\\Plan.pwi", "Plan\nfrom afar");

    Copy next(files);
    ASSERT_TRUE(next.keeper->RestoreRecoveryCopy());
    ASSERT_TRUE(next.keeper->Save());
    EXPECT_EQ(files.In("C:\\Notes"), (Files{{"Plan.pwi", "Plan\nfrom afar"},
                                            {"Plan (conflict 1).pwi", "Plan\nunsaved"}}));
}

// The wait before a change reaches the recovery copy shrinks as copies get slower, so that
// the wait and the next copy (a quarter slower than the last) stay within the promise with
// room for a late timer; a copy too slow for the promise still waits a quarter second.
TEST(RecoveryWait, TheWaitAndTheNextCopyStayWithinThePromise) {
    const struct {
        std::uint32_t lastCopy, wait;
    } cases[] = {
        {0, 2000},   {400, 2000}, {600, 2000}, {800, 1750},       {1300, 1125},
        {1800, 500}, {2000, 250}, {5000, 250}, {0xFFFFFFFF, 250},
    };
    for (const auto& c : cases) {
        const std::uint32_t wait = RecoveryWaitMs(c.lastCopy);
        EXPECT_EQ(wait, c.wait) << c.lastCopy;
        if (c.lastCopy <= 1800) {
            EXPECT_LE(wait + c.lastCopy * 5 / 4, RecoveryPromiseMs - 250) << c.lastCopy;
        }
    }
}

TEST(RecoveryPathRecord, ReadsBackOnlyFullNotePathsAndWholeStamps) {
    const NoteStamp stamp{true, 3000000, 133000000000000000ull, 0xfedcba9876543210ull};
    struct Case {
        std::u16string path;
        bool taken;
    } cases[] = {
        {u"C:\\Notes\\Plan.pwi", true},
        {u"\\\\server\\share\\Plan.PWI", true},
        {u"Plan.pwi", false},
        {u"C:\\Notes\\..\\Windows\\win.ini", false},
        {u"C:\\Notes\\Plan.exe", false},
        {u"C:\\Notes\\sub\\..\\Plan.pwi", false},
    };
    for (const Case& c : cases) {
        std::u16string path = u"unset";
        NoteStamp read;
        ReadRecoveryPathRecord(RecoveryPathRecord(c.path, stamp), path, read);
        EXPECT_EQ(path, c.taken ? c.path : u"") << Narrow(c.path);
        EXPECT_EQ(read.known, c.taken);
        if (c.taken) {
            EXPECT_EQ(read.size, stamp.size);
            EXPECT_EQ(read.modified, stamp.modified);
            EXPECT_EQ(read.hash, stamp.hash);
        }
    }
    // An older record, the path alone, and a damaged stamp: the path, nothing known.
    for (const std::u16string& tail : {std::u16string(), std::u16string(u"\n12 x 4"),
                                       std::u16string(u"\n12 34")}) {
        NoteBytes record = RecoveryPathRecord(u"C:\\N\\a.pwi", {});
        const NoteBytes extra = RecoveryPathRecord(tail, {});
        record.insert(record.end(), extra.begin(), extra.end());
        std::u16string path;
        NoteStamp read{true};
        ReadRecoveryPathRecord(record, path, read);
        EXPECT_EQ(path, u"C:\\N\\a.pwi");
        EXPECT_FALSE(read.known);
    }
}

// The note's folder went away while it was open (a removed drive, a deleted folder): the
// note is saved where new notes go and the user is told where.
TEST_F(Keeper, ANoteWhoseFolderVanishedIsSavedWhereNewNotesGo) {
    struct Case {
        const char* what;
        const wchar_t* noteDir;
        const char* noteFolder;
        std::function<void(MemoryFiles&)> vanish;
        const char* saved;
        std::vector<std::string> said;
    } cases[] = {
        {"a subfolder deleted", L"C:\\Notes", "C:\\Notes\\Work",
         [](MemoryFiles& f) { f.RemoveFolder("C:\\Notes\\Work"); }, "C:\\Notes\\Plan.pwi",
         {Said(IDS_NOTE_SAVED_ELSEWHERE, {"Plan", "C:\\Notes\\Plan.pwi"})}},
        {"the drive removed", L"E:\\Notes", "E:\\Notes",
         [](MemoryFiles& f) { f.removedDrives.insert(u"E:"); }, "C:\\Docs\\Plan.pwi",
         {Said(IDS_NOTE_FOLDER_UNUSABLE, {"E:\\Notes", "C:\\Docs"}),
          Said(IDS_NOTE_SAVED_ELSEWHERE, {"Plan", "C:\\Docs\\Plan.pwi"})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFiles fresh;
        Copy copy(fresh);
        std::wcscpy(copy.settings.NoteDir, c.noteDir);
        const std::string original = std::string(c.noteFolder) + "\\Plan.pwi";
        fresh.Put(original, "Plan\nfirst");
        ASSERT_TRUE(copy.keeper->Open(Wide16(original)));
        c.vanish(fresh);
        copy.pane.Type("Plan\nsecond");
        ASSERT_TRUE(copy.keeper->Save());
        EXPECT_EQ(copy.Path(), c.saved);
        EXPECT_EQ(fresh.Text(c.saved), "Plan\nsecond");
        EXPECT_EQ(copy.user.said, c.said);
    }
}

// DELETE names the note, sends its file to the Recycle Bin, and deletes for good only when
// there is none and the user agrees to that too.
TEST_F(Keeper, DeleteAsksByNameAndRecyclesTheFile) {
    const std::string plan = "C:\\Notes\\Plan.pwi";
    struct Case {
        const char* what;
        bool recycleBin;
        std::deque<bool> answers;
        bool gone;
        std::vector<std::string> recycled;
        std::vector<std::string> said;
    } cases[] = {
        {"answered no", true, {false}, false, {}, {Asked(IDS_CONFIRM_DELETE_NOTE, {"Plan"})}},
        {"to the Recycle Bin", true, {true}, true, {"C:\\Notes\\Plan.pwi"},
         {Asked(IDS_CONFIRM_DELETE_NOTE, {"Plan"})}},
        {"no Recycle Bin, for good", false, {true, true}, true, {},
         {Asked(IDS_CONFIRM_DELETE_NOTE, {"Plan"}),
          Asked(IDS_CONFIRM_DELETE_FOR_GOOD, {"Plan"})}},
        {"no Recycle Bin, kept", false, {true, false}, false, {},
         {Asked(IDS_CONFIRM_DELETE_NOTE, {"Plan"}),
          Asked(IDS_CONFIRM_DELETE_FOR_GOOD, {"Plan"})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFiles fresh;
        Copy copy(fresh);
        fresh.recycleBin = c.recycleBin;
        copy.pane.Type("Plan\nfirst");
        ASSERT_TRUE(copy.keeper->Save());
        copy.user.answers = c.answers;
        copy.keeper->Delete();
        EXPECT_EQ(fresh.Has(plan), !c.gone);
        EXPECT_EQ(fresh.recycled, c.recycled);
        EXPECT_EQ(copy.user.said, c.said);
        EXPECT_EQ(copy.pane.text, c.gone ? "" : "Plan\nfirst");
        EXPECT_EQ(copy.Path(), c.gone ? "" : plan);
    }
}

TEST_F(Keeper, ADeleteThatFailsSaysWhyAndKeepsTheNote) {
    SavePlan();
    files.At("C:\\Notes\\Plan.pwi").readOnly = true;
    me.user.answers = {true};
    me.keeper->Delete();
    EXPECT_EQ(me.user.said,
              (std::vector<std::string>{Asked(IDS_CONFIRM_DELETE_NOTE, {"Plan"}),
                                        Said(IDS_CANT_DELETE_NOTE, {"Plan", "Access is denied."})}));
    EXPECT_EQ(me.pane.text, "Plan\nfirst");
    EXPECT_EQ(me.Path(), "C:\\Notes\\Plan.pwi");
}

TEST_F(Keeper, RenameMovesTheFileAndRefusesTakenOrUnusableNames) {
    SavePlan();
    files.Put("C:\\Notes\\Taken.pwi", "another note");
    me.keeper->Rename(u"Taken");
    me.keeper->Rename(u"a\x202Etxt.exe");
    me.keeper->Rename(u"what?");
    EXPECT_EQ(me.user.said, std::vector<std::string>(3, Said(IDS_CANT_RENAME_NOTE)));
    me.keeper->Rename(u"Trip");
    EXPECT_EQ(me.Path(), "C:\\Notes\\Trip.pwi");
    EXPECT_EQ(files.In("C:\\Notes"),
              (Files{{"Taken.pwi", "another note"}, {"Trip.pwi", "Plan\nfirst"}}));
    // After the move the keeper still knows the file: a save goes in place, unasked.
    me.pane.Type("Trip\nmore");
    me.user.said.clear();
    ASSERT_TRUE(me.keeper->Save());
    EXPECT_EQ(files.Text("C:\\Notes\\Trip.pwi"), "Trip\nmore");
    EXPECT_TRUE(me.user.said.empty());
}

} // namespace
