#pragma once
// The current note's life: new, open, save, autosave, discard, rename, delete, the recovery
// copy and its restore, the fall-back folder and stale temporaries. The keeper reaches the
// disk through NoteFiles, the note pane through NotePaneContent and the user through
// NoteUser, so every rule here runs the same against real files and against files in
// memory that fail on purpose.
//
// No edit is overwritten unseen: the keeper remembers the size, time and content hash of
// the note file as it last read or wrote it, and looks again before every save, when the
// program gets the focus back and at each autosave tick. A file changed by someone else is
// opened again when the pane has no changes; when both sides changed, the pane's note is
// saved beside it as "<name> (conflict <n>).pwi"; a file deleted while open is written back
// by the next save. Each time the user is told.
#include "notes/note_files.h"
#include "notes/note_naming.h"
#include "notes/note_settings.h"

#include <string>
#include <vector>

// The note pane as the keeper sees it: a changed flag and the note as bytes of a note file.
class NotePaneContent {
public:
    virtual bool Modified() = 0;
    virtual void SetModified(bool modified) = 0;
    // The whole note in the note file format.
    virtual FileError StreamOut(NoteBytes& bytes) = 0;
    // Shows the note held in `bytes`; a damaged note is refused and the pane keeps what it had.
    virtual FileError StreamIn(const NoteBytes& bytes) = 0;
    // The note's first text line, at most `max` characters.
    virtual std::u16string FirstLine(int max) = 0;
    // An empty note, unchanged, with nothing to undo.
    virtual void StartEmpty() = 0;

protected:
    ~NotePaneContent() = default;
};

// Reports and questions, by string table id, each "%s" of the text filled from `values`.
class NoteUser {
public:
    virtual void Tell(int textId, const std::vector<std::u16string>& values) = 0;
    // A yes-or-no question whose default answer is no; true for yes.
    virtual bool Ask(int textId, const std::vector<std::u16string>& values) = 0;

protected:
    ~NoteUser() = default;
};

// What the keeper knows of the note file as it last read or wrote it.
struct NoteStamp {
    bool known = false;
    std::uint64_t size = 0;
    std::uint64_t modified = 0;
    std::uint64_t hash = 0;
};

// Where notes go when the note folder cannot be used, and where the recovery copy lives.
struct NotePlaces {
    std::u16string documents;
    std::u16string recovery; // empty when there is none
};

class NoteKeeper {
public:
    NoteKeeper(NoteSettings& settings, NoteFiles& files, NotePaneContent& pane, NoteUser& user,
               NotePlaces places);
    NoteKeeper(const NoteKeeper&) = delete;
    NoteKeeper& operator=(const NoteKeeper&) = delete;

    // The current note's file; empty while the note has none.
    const std::u16string& NotePath() const { return notePath; }
    // Why the last save failed; FileErrors::None after a save that succeeded.
    FileError SaveError() const { return saveError; }

    // Writes the pane into the note's file, or into a new file named after its first line
    // (or the base name and a number). Never replaces another note's file nor a version of
    // this one it has not seen. True when the whole note was written and the pane counts as
    // unchanged.
    bool Save();
    // Saves a note that has no file yet as `path`, which must not exist.
    bool SaveAs(const std::u16string& path);
    // Opens the note at `path`, saving a changed note first. False, with nothing changed,
    // when the changed note could be neither saved nor discarded, or the file cannot be
    // read (which is reported).
    bool Open(const std::u16string& path);
    // Empties the pane for a new note; with `saveFirst` a changed note is saved first, and
    // when that fails and the user keeps it, nothing changes and false is returned.
    bool New(bool saveFirst);

    // The autosave tick: a changed note is saved (a failure is told once until a save
    // succeeds); an unchanged one is opened again if someone else changed its file.
    void Autosave();
    // The program got the focus back: what another program did to the note file is seen now.
    void FocusReturned();
    // Before the window closes. False when the note could be neither saved nor kept in the
    // recovery copy and the user chose to keep the program open.
    bool SaveBeforeClose();
    // The session ends: saved, or kept in the recovery copy, without a question.
    void SaveForSessionEnd();

    // Brings the recovery copy up to date with a changed note. False when it failed.
    bool WriteRecoveryCopy();
    // At start: a note left in the recovery copy comes back as a changed note of its file.
    // True when one came back.
    bool RestoreRecoveryCopy();
    // At start: what unfinished writes left in the note folder and the recovery folder goes.
    void RemoveStaleTemporaries();

    // Where new notes go (with `create`, which makes a missing note folder) and where OPEN
    // looks: the note folder, or the documents folder while it cannot be used (the user is
    // told once, at a save; the setting stays for when it comes back).
    std::u16string NoteFolder(bool create);
    // The file the note would be saved to in `folder` if it had none.
    std::u16string NewNoteFile(const std::u16string& folder);
    // The name the user knows the current note by, with or without a file.
    std::u16string CurrentTitle();

    // The user chose `chosenFile` in the note folder dialog: its folder becomes the note
    // folder and its name the base name. A changed note is saved where it was written for
    // first; when that fails the folder changes only if the user lets the changes go.
    void ChangeFolder(const std::u16string& chosenFile);
    // Gives the note the name `name` (trimmed by the caller); a note without a file is saved
    // under it. Refused, and told, for a name no note file can have or another note has.
    void Rename(const std::u16string& name);
    // Asks, naming the note, then moves its file to the Recycle Bin (or deletes it for good
    // where there is none, if the user agrees to that too) and starts an empty note.
    void Delete();

private:
    enum class OnDisk { AsSeen, Changed, Deleted, FolderGone };

    OnDisk Look();
    // Whether a file of that path is there, as the naming rules ask.
    FileExistsFn PathTaken();
    bool SaveExisting();
    bool SaveNew();
    FileError WriteNote(const std::u16string& path, const NoteBytes& bytes, bool replace);
    bool SaveConflictCopy(const NoteBytes& bytes);
    bool SaveElsewhere(const NoteBytes& bytes);
    void Saved(const std::u16string& path, const NoteBytes& bytes);
    bool SaveOrDiscard();
    void SaveTellingOnce();
    void ReloadIfChanged();
    void RemoveRecoveryCopy();
    std::vector<std::u16string> FailureValues();

    NoteSettings& settings;
    NoteFiles& files;
    NotePaneContent& pane;
    NoteUser& user;
    NotePlaces places;

    std::u16string notePath;
    NoteStamp stamp;
    FileError saveError = FileErrors::None;
    // The note the last failed save was for, as the user knows it.
    std::u16string failedNote;
    // A failed autosave was told; cleared by a save or another note.
    bool saveFailureShown = false;
    // The user was told that the note folder cannot be used.
    bool folderFallbackShown = false;
    // An outside version that could not be opened was told; not again for the same one.
    NoteStamp unreadableShown;
};

// The recovery copy's note path and what was known of its file, as stored beside the copy:
// UTF-16 code units, the path, a line break, then size, time and hash in decimal.
NoteBytes RecoveryPathRecord(const std::u16string& path, const NoteStamp& stamp);
// Reads a record back. Only a full path of a note file is taken, so that a damaged or
// planted record cannot make the next save write anywhere else; else the path is empty.
void ReadRecoveryPathRecord(const NoteBytes& record, std::u16string& path, NoteStamp& stamp);

// A kill loses at most this much work: the wait before a change reaches the recovery copy
// plus the time the copy takes to write.
constexpr std::uint32_t RecoveryPromiseMs = 3000;
// How long a change waits for the recovery copy, in milliseconds, when the last copy took
// `lastCopyMs` to write: 2 s for a note that copies quickly, less for one whose copy takes
// longer (a large note, a busy machine), so that the wait and the next copy together stay
// within the promise, with room for a late timer; never less than a quarter second, so that
// a note too large for the promise is still copied between the user's strokes.
std::uint32_t RecoveryWaitMs(std::uint32_t lastCopyMs);
