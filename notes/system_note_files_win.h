/*
 * Declares the note keeper's file operations on the system's file system as a final override of
 * every NoteFiles member. Recycle reports its outcome through the returned RecycleResult and a
 * FileError filled in through its second argument.
 */
#pragma once
// The note keeper's files on the system's file system.
#include "notes/note_files.h"

class SystemNoteFiles final : public NoteFiles {
public:
    FileError Write(const std::u16string& path, const NoteBytes& bytes,
                    bool replaceExisting) override;
    FileError Read(const std::u16string& path, NoteBytes& bytes) override;
    FileStat Stat(const std::u16string& path) override;
    FileError Move(const std::u16string& from, const std::u16string& to) override;
    FileError Remove(const std::u16string& path) override;
    RecycleResult Recycle(const std::u16string& path, FileError& error) override;
    FileError MakeFolder(const std::u16string& folder) override;
    void RemoveStaleTemporaries(const std::u16string& folder) override;
    std::u16string ErrorText(FileError error) override;
};
