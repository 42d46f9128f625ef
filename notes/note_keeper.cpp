#include "notes/note_keeper.h"

#include <algorithm>

#include "notes/note_naming.h"
#include "resources/resource.h"

#include <string_view>

namespace {

// The recovery copy and the record of the note it belongs to, in the recovery folder.
constexpr std::u16string_view RecoveryContentName = u"\\Unsaved note.pwi";
constexpr std::u16string_view RecoveryPathName = u"\\Unsaved note.path";
constexpr std::u16string_view NoteExtension = u".pwi";
// Conflict copies are numbered from 1 up to this; past it the base name is numbered.
constexpr int MaxConflictNumber = 999;

std::u16string Decimal(std::uint64_t value) {
    std::u16string text;
    do {
        text.insert(text.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value);
    return text;
}

bool EndsWithNoteExtension(std::u16string_view path) {
    if (path.size() <= NoteExtension.size()) {
        return false;
    }
    const std::u16string_view end = path.substr(path.size() - NoteExtension.size());
    for (std::size_t i = 0; i < end.size(); ++i) {
        char16_t c = end[i];
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
        if (c != NoteExtension[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::uint64_t ContentHash(const NoteBytes& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * 0x100000001b3ull;
    }
    return hash;
}

NoteBytes RecoveryPathRecord(const std::u16string& path, const NoteStamp& stamp) {
    std::u16string text = path;
    if (stamp.known) {
        text += u'\n' + Decimal(stamp.size) + u' ' + Decimal(stamp.modified) + u' ' +
                Decimal(stamp.hash);
    }
    NoteBytes record;
    for (const char16_t unit : text) {
        record.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        record.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return record;
}

void ReadRecoveryPathRecord(const NoteBytes& record, std::u16string& path, NoteStamp& stamp) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < record.size(); i += 2) {
        text += static_cast<char16_t>(record[i] | (record[i + 1] << 8));
    }
    const std::size_t lineBreak = text.find(u'\n');
    path = text.substr(0, lineBreak);
    stamp = {};
    const std::u16string folder = FolderOf(path);
    if (path.size() > MaxNotePath || !EndsWithNoteExtension(path) ||
        !IsPlausibleNoteFolder(folder) ||
        !IsUsableNoteName(std::u16string_view(path).substr(folder.size() + 1))) {
        path.clear();
        return;
    }
    if (lineBreak == std::u16string::npos) {
        return;
    }
    // Three decimal numbers, each followed by a space or the end.
    std::uint64_t values[3] = {};
    std::size_t at = lineBreak + 1;
    for (std::uint64_t& value : values) {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= u'0' && text[at] <= u'9' && at - start < 20) {
            value = value * 10 + (text[at++] - u'0');
        }
        if (at == start || (at < text.size() && text[at++] != u' ')) {
            return;
        }
    }
    stamp = {true, values[0], values[1], values[2]};
}

NoteKeeper::NoteKeeper(NoteSettings& settings, NoteFiles& files, NotePaneContent& pane,
                       NoteUser& user, NotePlaces places)
    : settings(settings), files(files), pane(pane), user(user), places(std::move(places)) {}

// --- What is on disk ---------------------------------------------------------------------

FileExistsFn NoteKeeper::PathTaken() {
    return [this](const std::u16string& path) { return files.Stat(path).exists; };
}

NoteKeeper::OnDisk NoteKeeper::Look() {
    const FileStat now = files.Stat(notePath);
    if (!now.exists) {
        return files.Stat(FolderOf(notePath)).isFolder ? OnDisk::Deleted : OnDisk::FolderGone;
    }
    if (!stamp.known || (now.size == stamp.size && now.modified == stamp.modified)) {
        return OnDisk::AsSeen;
    }
    // Its time or size moved: only other bytes are a change. A file that cannot be read
    // now is left to the save, which then reports why.
    NoteBytes bytes;
    if (files.Read(notePath, bytes) != FileErrors::None) {
        return OnDisk::AsSeen;
    }
    if (ContentHash(bytes) == stamp.hash) {
        stamp.size = now.size;
        stamp.modified = now.modified;
        return OnDisk::AsSeen;
    }
    return OnDisk::Changed;
}

// --- Saving ------------------------------------------------------------------------------

FileError NoteKeeper::WriteNote(const std::u16string& path, const NoteBytes& bytes, bool replace) {
    failedNote = path.empty() ? SettingText(settings.NoteName) : NoteTitle(path);
    saveError = path.empty() || path.size() > MaxNotePath ? FileErrors::NameTooLong
                                                          : files.Write(path, bytes, replace);
    if (saveError == FileErrors::None) {
        Saved(path, bytes);
    }
    return saveError;
}

void NoteKeeper::Saved(const std::u16string& path, const NoteBytes& bytes) {
    notePath = path;
    const FileStat now = files.Stat(path);
    stamp = {now.exists, now.size, now.modified, ContentHash(bytes)};
    saveFailureShown = false;
    pane.SetModified(false);
    RemoveRecoveryCopy();
}

bool NoteKeeper::Save() {
    return notePath.empty() ? SaveNew() : SaveExisting();
}

bool NoteKeeper::SaveAs(const std::u16string& path) {
    NoteBytes bytes;
    if ((saveError = pane.StreamOut(bytes)) != FileErrors::None) {
        failedNote = NoteTitle(path);
        return false;
    }
    return WriteNote(path, bytes, false) == FileErrors::None;
}

bool NoteKeeper::SaveNew() {
    const std::u16string folder = NoteFolder(true);
    const std::u16string titled = NewNoteFile(folder);
    if (SaveAs(titled)) {
        return true;
    }
    // The file system may refuse a name that looked fine: the numbered name is plain.
    const std::u16string numbered =
        NumberedNotePath(folder, SettingText(settings.NoteName), PathTaken());
    if (numbered == titled) {
        return false;
    }
    const std::u16string firstFailure = failedNote;
    if (SaveAs(numbered)) {
        return true;
    }
    failedNote = firstFailure;
    return false;
}

bool NoteKeeper::SaveExisting() {
    NoteBytes bytes;
    if ((saveError = pane.StreamOut(bytes)) != FileErrors::None) {
        failedNote = NoteTitle(notePath);
        return false;
    }
    switch (Look()) {
    case OnDisk::Changed: return SaveConflictCopy(bytes);
    case OnDisk::FolderGone: return SaveElsewhere(bytes);
    case OnDisk::Deleted:
        if (WriteNote(notePath, bytes, false) != FileErrors::None) {
            return false;
        }
        user.Tell(IDS_NOTE_WRITTEN_BACK, {NoteTitle(notePath)});
        return true;
    case OnDisk::AsSeen: break;
    }
    return WriteNote(notePath, bytes, true) == FileErrors::None;
}

// Both sides changed the note: the other version keeps the file, this one goes beside it.
bool NoteKeeper::SaveConflictCopy(const NoteBytes& bytes) {
    const std::u16string title = NoteTitle(notePath);
    const std::u16string folder = FolderOf(notePath);
    const FileExistsFn exists = PathTaken();
    for (int n = 1; n <= MaxConflictNumber; ++n) {
        const std::u16string copy = ::NotePath(folder, title + u" (conflict " + Decimal(n) + u")");
        if (copy.size() > MaxNotePath) {
            break;
        }
        if (exists(copy)) {
            continue;
        }
        const FileError error = WriteNote(copy, bytes, false);
        if (error == FileErrors::FileExists || error == FileErrors::AlreadyExists) {
            continue; // taken since it was looked at
        }
        if (error == FileErrors::None) {
            user.Tell(IDS_NOTE_CONFLICT, {title, NoteTitle(copy)});
            return true;
        }
        failedNote = title;
        return false;
    }
    const std::u16string numbered =
        NumberedNotePath(folder, SettingText(settings.NoteName), exists);
    if (WriteNote(numbered, bytes, false) != FileErrors::None) {
        failedNote = title;
        return false;
    }
    user.Tell(IDS_NOTE_CONFLICT, {title, NoteTitle(numbered)});
    return true;
}

// The note's folder went (a removed drive, a deleted folder): the note goes where new notes
// go, under its own name or the first free one after it.
bool NoteKeeper::SaveElsewhere(const NoteBytes& bytes) {
    const std::u16string title = NoteTitle(notePath);
    const std::u16string folder = NoteFolder(true);
    const FileExistsFn exists = PathTaken();
    const std::u16string path = NewNotePath(folder, title, SettingText(settings.NoteName), exists);
    if (WriteNote(path, bytes, false) != FileErrors::None) {
        failedNote = title;
        return false;
    }
    user.Tell(IDS_NOTE_SAVED_ELSEWHERE, {title, path});
    return true;
}

std::vector<std::u16string> NoteKeeper::FailureValues() {
    return {failedNote, files.ErrorText(saveError)};
}

bool NoteKeeper::SaveOrDiscard() {
    if (!pane.Modified() || Save()) {
        return true;
    }
    if (!user.Ask(IDS_SAVE_FAILED_DISCARD, FailureValues())) {
        return false;
    }
    RemoveRecoveryCopy();
    return true;
}

void NoteKeeper::SaveTellingOnce() {
    if (Save() || saveFailureShown) {
        return;
    }
    saveFailureShown = true;
    user.Tell(IDS_CANT_SAVE_NOTE, FailureValues());
}

// --- Opening and starting notes ----------------------------------------------------------

bool NoteKeeper::Open(const std::u16string& path) {
    // The file is looked at before it is read, so that a change made while it is read
    // shows as a change later.
    FileStat seen = files.Stat(path);
    NoteBytes bytes;
    FileError error = files.Read(path, bytes);
    if (error == FileErrors::None && pane.Modified()) {
        // The note in the pane is saved first; if it cannot be, it stays unless the user
        // lets it go. The file is read again, as the save may have just written it.
        if (!SaveOrDiscard()) {
            return false;
        }
        seen = files.Stat(path);
        error = files.Read(path, bytes);
    }
    if (error == FileErrors::None) {
        error = pane.StreamIn(bytes);
    }
    if (error != FileErrors::None) {
        user.Tell(IDS_CANT_OPEN_NOTE, {NoteTitle(path), files.ErrorText(error)});
        return false;
    }
    pane.SetModified(false);
    notePath = path;
    stamp = {true, seen.size, seen.modified, ContentHash(bytes)};
    saveFailureShown = false;
    return true;
}

bool NoteKeeper::New(bool saveFirst) {
    if (saveFirst && !SaveOrDiscard()) {
        return false;
    }
    notePath.clear();
    stamp = {};
    saveFailureShown = false;
    pane.StartEmpty();
    return true;
}

// --- Ticks and the focus -----------------------------------------------------------------

void NoteKeeper::ReloadIfChanged() {
    if (notePath.empty() || Look() != OnDisk::Changed) {
        return;
    }
    const FileStat seen = files.Stat(notePath);
    NoteBytes bytes;
    FileError error = files.Read(notePath, bytes);
    if (error == FileErrors::None) {
        error = pane.StreamIn(bytes);
    }
    if (error == FileErrors::None) {
        pane.SetModified(false);
        stamp = {true, seen.size, seen.modified, ContentHash(bytes)};
        user.Tell(IDS_NOTE_RELOADED, {NoteTitle(notePath)});
        return;
    }
    // The pane keeps its note, which a later save keeps beside the other version. The
    // user hears once of each version that cannot be opened.
    if (unreadableShown.known && unreadableShown.size == seen.size &&
        unreadableShown.modified == seen.modified) {
        return;
    }
    unreadableShown = {true, seen.size, seen.modified, 0};
    user.Tell(IDS_CANT_OPEN_NOTE, {NoteTitle(notePath), files.ErrorText(error)});
}

void NoteKeeper::Autosave() {
    if (pane.Modified()) {
        SaveTellingOnce();
    } else {
        ReloadIfChanged();
    }
}

void NoteKeeper::FocusReturned() {
    if (!pane.Modified()) {
        ReloadIfChanged();
    } else if (!notePath.empty() && Look() == OnDisk::Changed) {
        SaveTellingOnce(); // both changed: both are kept now, before more goes on the old one
    }
}

bool NoteKeeper::SaveBeforeClose() {
    if (!pane.Modified() || Save()) {
        return true;
    }
    const std::vector<std::u16string> failure = FailureValues();
    if (WriteRecoveryCopy()) {
        user.Tell(IDS_SAVE_FAILED_KEPT, failure);
        return true;
    }
    return user.Ask(IDS_SAVE_FAILED_CLOSE, failure);
}

void NoteKeeper::SaveForSessionEnd() {
    if (pane.Modified() && !Save()) {
        WriteRecoveryCopy();
    }
}

// --- The recovery copy -------------------------------------------------------------------

bool NoteKeeper::WriteRecoveryCopy() {
    if (!pane.Modified()) {
        return true;
    }
    if (places.recovery.empty() || files.MakeFolder(places.recovery) != FileErrors::None) {
        return false;
    }
    NoteBytes bytes;
    if (pane.StreamOut(bytes) != FileErrors::None) {
        return false;
    }
    // The record goes first: a copy is never paired with the record of an older one.
    return files.Write(places.recovery + std::u16string(RecoveryPathName),
                       RecoveryPathRecord(notePath, stamp), true) == FileErrors::None &&
           files.Write(places.recovery + std::u16string(RecoveryContentName), bytes, true) ==
               FileErrors::None;
}

bool NoteKeeper::RestoreRecoveryCopy() {
    if (places.recovery.empty()) {
        return false;
    }
    NoteBytes bytes;
    NoteBytes record;
    if (files.Read(places.recovery + std::u16string(RecoveryContentName), bytes) !=
            FileErrors::None ||
        pane.StreamIn(bytes) != FileErrors::None) {
        return false;
    }
    files.Read(places.recovery + std::u16string(RecoveryPathName), record);
    ReadRecoveryPathRecord(record, notePath, stamp);
    // Changed, so that the next save writes it: to its own file when it had one.
    pane.SetModified(true);
    user.Tell(IDS_NOTE_RECOVERED, {});
    return true;
}

void NoteKeeper::RemoveRecoveryCopy() {
    if (!places.recovery.empty()) {
        files.Remove(places.recovery + std::u16string(RecoveryContentName));
        files.Remove(places.recovery + std::u16string(RecoveryPathName));
    }
}

void NoteKeeper::RemoveStaleTemporaries() {
    files.RemoveStaleTemporaries(SettingText(settings.NoteDir));
    if (!places.recovery.empty()) {
        files.RemoveStaleTemporaries(places.recovery);
    }
}

// --- Folders and names -------------------------------------------------------------------

std::u16string NoteKeeper::NoteFolder(bool create) {
    const std::u16string chosen = SettingText(settings.NoteDir);
    if (IsPlausibleNoteFolder(chosen)) {
        const FileStat found = files.Stat(chosen);
        const bool missing = !found.exists;
        if (found.isFolder || (create && missing && files.MakeFolder(chosen) == FileErrors::None) ||
            (!create && missing && !folderFallbackShown)) {
            return chosen; // a folder not made yet holds no notes, but will
        }
    }
    if (create && !folderFallbackShown) {
        folderFallbackShown = true;
        user.Tell(IDS_NOTE_FOLDER_UNUSABLE, {chosen, places.documents});
    }
    return places.documents;
}

std::u16string NoteKeeper::NewNoteFile(const std::u16string& folder) {
    return NewNotePath(folder, pane.FirstLine(NoteNameLength), SettingText(settings.NoteName),
                       PathTaken());
}

std::u16string NoteKeeper::CurrentTitle() {
    return NoteTitle(notePath.empty() ? NewNoteFile(NoteFolder(false)) : notePath);
}

void NoteKeeper::ChangeFolder(const std::u16string& chosenFile) {
    const std::u16string folder = FolderOf(chosenFile);
    if (folder.empty() || !SaveOrDiscard()) {
        return;
    }
    if (pane.Modified()) {
        New(false); // the user let the changes go
    }
    const std::u16string name = NoteTitle(chosenFile);
    // A base name too long to hold, or one a note file cannot carry, keeps the old one.
    if (IsUsableNoteName(name)) {
        StoreSetting(settings.NoteName, name);
    }
    StoreSetting(settings.NoteDir, folder);
}

void NoteKeeper::Rename(const std::u16string& name) {
    if (!IsUsableNoteName(name)) {
        user.Tell(IDS_CANT_RENAME_NOTE, {});
        return;
    }
    if (notePath.empty()) {
        const std::u16string path = ::NotePath(NoteFolder(true), name);
        if (path.size() > MaxNotePath || files.Stat(path).exists || !SaveAs(path)) {
            user.Tell(IDS_CANT_RENAME_NOTE, {});
        }
        return;
    }
    const std::u16string renamed = ::NotePath(FolderOf(notePath), name);
    if (renamed == notePath) {
        return;
    }
    if (renamed.size() > MaxNotePath || files.Move(notePath, renamed) != FileErrors::None) {
        user.Tell(IDS_CANT_RENAME_NOTE, {});
        return;
    }
    notePath = renamed;
    // Changes not saved yet come back after a crash to the new name, never to the old one
    // as a second note.
    if (pane.Modified()) {
        WriteRecoveryCopy();
    }
}

void NoteKeeper::Delete() {
    const std::u16string title = CurrentTitle();
    if (!user.Ask(IDS_CONFIRM_DELETE_NOTE, {title})) {
        return;
    }
    if (!notePath.empty()) {
        FileError error = FileErrors::None;
        const RecycleResult result = files.Recycle(notePath, error);
        if (result == RecycleResult::NoRecycleBin) {
            if (!user.Ask(IDS_CONFIRM_DELETE_FOR_GOOD, {title})) {
                return;
            }
            error = files.Remove(notePath);
        }
        // A file someone else deleted already is gone as asked.
        const bool gone = error == FileErrors::FileNotFound || error == FileErrors::PathNotFound;
        if (!gone && (result == RecycleResult::Failed || error != FileErrors::None)) {
            if (error == FileErrors::None) {
                error = FileErrors::AccessDenied;
            }
            user.Tell(IDS_CANT_DELETE_NOTE, {title, files.ErrorText(error)});
            return;
        }
    }
    // The user let the note go: its recovery copy goes with it.
    RemoveRecoveryCopy();
    New(false);
}

std::uint32_t RecoveryWaitMs(std::uint32_t lastCopyMs) {
    constexpr std::uint32_t Longest = 2000;
    constexpr std::uint32_t Shortest = 250;
    // For a timer that fires late and a copy that takes longer than the last.
    constexpr std::uint32_t Slack = 250;
    const std::uint64_t nextCopy = std::uint64_t{lastCopyMs} + lastCopyMs / 4;
    if (nextCopy + Slack + Shortest >= RecoveryPromiseMs) {
        return Shortest;
    }
    return std::min<std::uint32_t>(
        Longest, static_cast<std::uint32_t>(RecoveryPromiseMs - Slack - nextCopy));
}
