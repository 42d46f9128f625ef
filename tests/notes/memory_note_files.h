/*
 * Each of the three classes implements one of the keeper's interfaces over plain containers, so a
 * test can set up a case, run the keeper and inspect the result directly. MemoryFiles keeps files
 * and folders in maps keyed by full UTF-16 path. It checks its public failure switches (diskFull,
 * recycleBin, removedDrives, readOnlyFolders and the per-file flags) on each call, and stamps each
 * change with one shared counter. Tests arrange files with Put, Touch, Delete and RemoveFolder,
 * then read back Text, In, writes and recycled. TextPane and ScriptedUser keep their state in
 * public fields for the same reason.
 */
#pragma once
// Stand-ins for the note keeper's three neighbours: files in memory that can be made to
// fail (a full disk, a read-only file or folder, a file held open, a removed drive, no
// Recycle Bin) and changed behind the keeper's back; a pane holding the note as text; and a
// user who records what was said and answers questions from a script.
#include "notes/note_keeper.h"
#include "notes/note_naming.h"

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

// Both conversions copy code units one for one, so only ASCII text comes through unchanged, as the
// tests' paths and notes are.
inline std::string Narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}
inline std::u16string Wide16(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}
inline NoteBytes BytesOf(const std::string& text) {
    return NoteBytes(text.begin(), text.end());
}
inline std::string TextOf(const NoteBytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

constexpr FileError SharingViolation = 32;
constexpr FileError InvalidData = 13;

class MemoryFiles final : public NoteFiles {
public:
    // modified holds a value of the shared counter, not a time; readOnly and heldOpen make the
    // NoteFiles calls below fail.
    struct File {
        NoteBytes bytes;
        std::uint64_t modified = 0;
        bool readOnly = false;
        bool heldOpen = false;
    };

    // Three folders exist from the start, so notes can be written there without Put.
    MemoryFiles() { folders = {u"C:", u"C:\\Notes", u"C:\\Docs"}; }

    // --- Set-up and changes made by others --------------------------------------------
    void Put(const std::string& path, const std::string& text) {
        // The folder chain is made first, so later Writes into that folder succeed; each Put moves
        // the counter, making this file newer than any change before.
        const std::u16string p = Wide16(path);
        AddFolder(FolderOf(p));
        files[p].bytes = BytesOf(text);
        files[p].modified = ++clock;
    }
    // The same bytes written again: only the time moves.
    void Touch(const std::string& path) { files[Wide16(path)].modified = ++clock; }
    void Delete(const std::string& path) { files.erase(Wide16(path)); }
    void AddFolder(const std::u16string& folder) {
        // Adds the folder and each parent FolderOf yields, stopping at the empty string.
        for (std::u16string f = folder; !f.empty(); f = FolderOf(f)) {
            folders.insert(f);
        }
    }
    // The folder and all in it go, as a removed drive or a deleted folder.
    void RemoveFolder(const std::string& folder) {
        const std::u16string f = Wide16(folder);
        // The folder itself or a path under it: the added backslash keeps C:\Notes from matching
        // C:\Notes2.
        const auto inside = [&](const std::u16string& p) {
            return p == f || p.rfind(f + u"\\", 0) == 0;
        };
        for (auto i = files.begin(); i != files.end();) {
            i = inside(i->first) ? files.erase(i) : std::next(i);
        }
        for (auto i = folders.begin(); i != folders.end();) {
            i = inside(*i) ? folders.erase(i) : std::next(i);
        }
    }
    // files.at throws std::out_of_range for a path that is not there.
    File& At(const std::string& path) { return files.at(Wide16(path)); }
    bool Has(const std::string& path) const { return files.count(Wide16(path)) != 0; }
    std::string Text(const std::string& path) const {
        const auto found = files.find(Wide16(path));
        return found == files.end() ? "<missing>" : TextOf(found->second.bytes);
    }
    // Every file in one folder (not below), by name, with its text.
    std::map<std::string, std::string> In(const std::string& folder) const {
        std::map<std::string, std::string> found;
        const std::u16string f = Wide16(folder);
        for (const auto& [path, file] : files) {
            if (FolderOf(path) == f) {
                // The key is the name after the folder and its backslash.
                found[Narrow(path.substr(f.size() + 1))] = TextOf(file.bytes);
            }
        }
        return found;
    }

    bool diskFull = false;
    bool recycleBin = true;
    // Drives that are gone: nothing on them can be made or reached.
    std::set<std::u16string> removedDrives;
    // Folders in which no file may be written, new or existing.
    std::set<std::u16string> readOnlyFolders;
    // Paths sent to the Recycle Bin, in order.
    std::vector<std::string> recycled;
    // Counts every Write call, the failed ones too.
    int writes = 0;

    // --- NoteFiles --------------------------------------------------------------------
    FileError Write(const std::u16string& path, const NoteBytes& bytes,
                    bool replaceExisting) override {
        ++writes;
        const std::u16string folder = FolderOf(path);
        // The checks run in a fixed order and the first that applies wins: unreachable drive or
        // missing folder, then an existing file that may not be replaced, is held open or is
        // read-only, then a read-only folder, then a full disk.
        if (!Reachable(path) || folders.count(folder) == 0) {
            return FileErrors::PathNotFound;
        }
        const auto found = files.find(path);
        if (found != files.end()) {
            if (!replaceExisting) {
                return FileErrors::FileExists;
            }
            if (found->second.heldOpen) {
                return SharingViolation;
            }
            if (found->second.readOnly) {
                return FileErrors::AccessDenied;
            }
        }
        if (readOnlyFolders.count(folder)) {
            return FileErrors::AccessDenied;
        }
        if (diskFull) {
            return FileErrors::DiskFull;
        }
        // A replaced file keeps its readOnly and heldOpen flags; only its bytes and modified value
        // change.
        files[path].bytes = bytes;
        files[path].modified = ++clock;
        return FileErrors::None;
    }
    FileError Read(const std::u16string& path, NoteBytes& bytes) override {
        const auto found = files.find(path);
        // A file on a removed drive is reported exactly as a missing one.
        if (found == files.end() || !Reachable(path)) {
            return FileErrors::FileNotFound;
        }
        if (found->second.heldOpen) {
            return SharingViolation;
        }
        bytes = found->second.bytes;
        return FileErrors::None;
    }
    FileStat Stat(const std::u16string& path) override {
        if (!Reachable(path)) {
            return {};
        }
        // Folders report a size and modified value of zero.
        if (folders.count(path)) {
            return {true, true, 0, 0};
        }
        const auto found = files.find(path);
        if (found == files.end()) {
            return {};
        }
        return {true, false, found->second.bytes.size(), found->second.modified};
    }
    // Checks neither drive nor folder; the file's flags and modified value move with it.
    FileError Move(const std::u16string& from, const std::u16string& to) override {
        if (!files.count(from)) {
            return FileErrors::FileNotFound;
        }
        if (files.count(to)) {
            return FileErrors::AlreadyExists;
        }
        files[to] = files[from];
        files.erase(from);
        return FileErrors::None;
    }
    FileError Remove(const std::u16string& path) override {
        const auto found = files.find(path);
        if (found == files.end()) {
            return FileErrors::FileNotFound;
        }
        // A held-open file gives AccessDenied here, where Write and Read give SharingViolation.
        if (found->second.readOnly || found->second.heldOpen) {
            return FileErrors::AccessDenied;
        }
        files.erase(found);
        return FileErrors::None;
    }
    RecycleResult Recycle(const std::u16string& path, FileError& error) override {
        // Without a bin nothing is removed and error is left as the caller had it.
        if (!recycleBin) {
            return RecycleResult::NoRecycleBin;
        }
        error = Remove(path);
        if (error != FileErrors::None) {
            return RecycleResult::Failed;
        }
        recycled.push_back(Narrow(path));
        return RecycleResult::Recycled;
    }
    FileError MakeFolder(const std::u16string& folder) override {
        // A file of the same name blocks the folder; a folder that already exists is accepted
        // without error.
        if (!Reachable(folder) || files.count(folder)) {
            return FileErrors::PathNotFound;
        }
        AddFolder(folder);
        return FileErrors::None;
    }
    void RemoveStaleTemporaries(const std::u16string& folder) override {
        for (auto i = files.begin(); i != files.end();) {
            // Only files directly in the folder whose names IsOwnTemporaryName accepts.
            const bool stale = FolderOf(i->first) == folder &&
                               IsOwnTemporaryName(i->first.substr(folder.size() + 1));
            i = stale ? files.erase(i) : std::next(i);
        }
    }
    // Fixed English texts for the codes used here; any other code gets a general one.
    std::u16string ErrorText(FileError error) override {
        switch (error) {
        case FileErrors::FileNotFound: return u"The system cannot find the file specified.";
        case FileErrors::PathNotFound: return u"The system cannot find the path specified.";
        case FileErrors::AccessDenied: return u"Access is denied.";
        case FileErrors::DiskFull: return u"There is not enough space on the disk.";
        case SharingViolation: return u"The file is in use by another process.";
        case InvalidData: return u"The data is invalid.";
        default: return u"Something else went wrong.";
        }
    }

private:
    bool Reachable(const std::u16string& path) const {
        // The first two characters stand for the drive, so removedDrives holds entries such as C:.
        return removedDrives.count(path.substr(0, 2)) == 0;
    }

    std::map<std::u16string, File> files;
    std::set<std::u16string> folders;
    // One counter for Put, Touch and Write, so modified values only grow.
    std::uint64_t clock = 0;
};

// A pane whose note is plain text; a note file holding "damaged" is refused.
class TextPane final : public NotePaneContent {
public:
    // Typing marks the note changed, as an edit in the pane would.
    void Type(const std::string& typed) {
        text = typed;
        modified = true;
    }
    bool Modified() override { return modified; }
    void SetModified(bool value) override { modified = value; }
    FileError StreamOut(NoteBytes& bytes) override {
        bytes = BytesOf(text);
        return FileErrors::None;
    }
    // Refused bytes leave the text as it was.
    FileError StreamIn(const NoteBytes& bytes) override {
        if (TextOf(bytes) == "damaged") {
            return InvalidData;
        }
        text = TextOf(bytes);
        return FileErrors::None;
    }
    std::u16string FirstLine(int max) override {
        return FirstLineName(Wide16(text), max);
    }
    void StartEmpty() override {
        text.clear();
        modified = false;
    }

    std::string text;
    bool modified = false;
};

// What the user was told or asked: "<id>: value | value".
class ScriptedUser final : public NoteUser {
public:
    // Recorded as Entry formats it: Entry(7, {a, b}) gives "7: a | b".
    void Tell(int textId, const std::vector<std::u16string>& values) override {
        said.push_back(Entry(textId, values));
    }
    // The question is recorded with " ?" appended; once the scripted answers run out, every answer
    // is no.
    bool Ask(int textId, const std::vector<std::u16string>& values) override {
        said.push_back(Entry(textId, values) + " ?");
        if (answers.empty()) {
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    static std::string Entry(int textId, const std::vector<std::u16string>& values) {
        std::string entry = std::to_string(textId) + ":";
        for (const std::u16string& value : values) {
            // The first value is recognised by address, so a repeated value still gets the
            // separator.
            entry += (&value == &values.front() ? " " : " | ") + Narrow(value);
        }
        return entry;
    }

    std::vector<std::string> said;
    std::deque<bool> answers;
};
