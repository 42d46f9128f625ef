#pragma once
// What the note keeper needs of a file system: whole files written in one step, read,
// looked at, moved, removed and recycled, and an error's text in words. The program answers
// with the system's files; tests answer with files in memory that can be made to fail.
#include <cstdint>
#include <string>
#include <vector>

using NoteBytes = std::vector<std::uint8_t>;

// Why a file operation failed, as the system's error codes number it; 0 is success. The
// keeper tells a few of them apart; the rest it only reports.
using FileError = std::uint32_t;
namespace FileErrors {
constexpr FileError None = 0;
constexpr FileError FileNotFound = 2;
constexpr FileError PathNotFound = 3;
constexpr FileError AccessDenied = 5;
constexpr FileError FileExists = 80;
constexpr FileError DiskFull = 112;
constexpr FileError NameTooLong = 206;
constexpr FileError AlreadyExists = 183;
} // namespace FileErrors

struct FileStat {
    bool exists = false;
    bool isFolder = false;
    std::uint64_t size = 0;
    std::uint64_t modified = 0; // the file system's own clock; only compared
};

// How DELETE went: into the Recycle Bin, or there is none for this file.
enum class RecycleResult { Recycled, NoRecycleBin, Failed };

class NoteFiles {
public:
    // Writes `bytes` into a temporary file beside `path` that then takes its place in one
    // step, so that `path` is either as it was or holds all of `bytes`. The folder must
    // exist. Without `replaceExisting` an existing file is never replaced (FileExists).
    virtual FileError Write(const std::u16string& path, const NoteBytes& bytes,
                            bool replaceExisting) = 0;
    virtual FileError Read(const std::u16string& path, NoteBytes& bytes) = 0;
    virtual FileStat Stat(const std::u16string& path) = 0;
    // Gives a file another name in the same file system; never replaces a file.
    virtual FileError Move(const std::u16string& from, const std::u16string& to) = 0;
    virtual FileError Remove(const std::u16string& path) = 0;
    // Moves a file to the Recycle Bin; `error` tells why it failed.
    virtual RecycleResult Recycle(const std::u16string& path, FileError& error) = 0;
    // Makes a folder and the folders above it that are missing.
    virtual FileError MakeFolder(const std::u16string& folder) = 0;
    // Removes what unfinished writes left in `folder`.
    virtual void RemoveStaleTemporaries(const std::u16string& folder) = 0;
    // The system's words for an error ("Access is denied."), never a bare number.
    virtual std::u16string ErrorText(FileError error) = 0;

protected:
    ~NoteFiles() = default;
};

// A 64-bit FNV-1a hash of a file's bytes: what tells a file really changed from one whose
// time alone moved (a sync client rewriting the same bytes).
std::uint64_t ContentHash(const NoteBytes& bytes);
