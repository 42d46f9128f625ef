/*
 * Connects the note pane's streams and the file system through Win32 calls. StreamPaneOut and
 * StreamPaneIn hand EM_STREAMOUT and EM_STREAMIN a callback that appends to a byte vector, or
 * takes from it, through the stream's cookie. WriteFileAtomically refuses read-only targets and
 * overlong folders, makes the folder through EnsureFolder, and writes through the caller's
 * function into a GetTempFileNameW file. It then flushes that file and moves it onto the target.
 * RemoveStaleTemporaries deletes leftovers with that prefix, and ListNoteFolder hands each entry
 * of a folder to a visitor.
 */
#include "notes/note_file_win.h"

#include "notes/note_naming.h"

#include <shlobj.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// The stream format flags the pane is asked for: its whole content, ink included.
constexpr WPARAM StreamFormat = 0x10802;
// GetTempFileNameW names its files "pwiXXXX.tmp" with this prefix.
constexpr wchar_t TemporaryPrefix[] = L"pwi";

// Where a stream-in reads from: the bytes and how far it got.
struct ReadCursor {
    // Refers to the caller's bytes, so the cursor must not outlive them.
    const NoteBytes& bytes;
    // Index of the next byte to hand over; it never passes bytes.size().
    std::size_t at;
};

// Stream-out callback: it appends each chunk to the vector the cookie points to and reports all of
// it taken; 0 means no error.
std::uint32_t RICH_INK_CALLBACK AppendBytes(std::uintptr_t cookie, std::uint8_t* buffer,
                                            std::int32_t count, std::int32_t* done) {
    auto& bytes = *reinterpret_cast<NoteBytes*>(cookie);
    bytes.insert(bytes.end(), buffer, buffer + count);
    *done = count;
    return 0;
}

// Stream-in callback: it hands over at most count of the remaining bytes. Example: 10 left and
// count 4096 gives n = 10; the next call gives 0, which ends the read.
std::uint32_t RICH_INK_CALLBACK TakeBytes(std::uintptr_t cookie, std::uint8_t* buffer,
                                          std::int32_t count, std::int32_t* done) {
    auto& cursor = *reinterpret_cast<ReadCursor*>(cookie);
    const std::size_t n =
        std::min(static_cast<std::size_t>(count), cursor.bytes.size() - cursor.at);
    std::copy_n(cursor.bytes.begin() + static_cast<std::ptrdiff_t>(cursor.at), n, buffer);
    cursor.at += n;
    *done = static_cast<std::int32_t>(n);
    return 0;
}

} // namespace

DWORD StreamPaneOut(HWND pane, NoteBytes& bytes) {
    // Cleared first, so the result holds only this stream.
    bytes.clear();
    // dwError starts at 0 and is set by the control when the stream fails.
    EDITSTREAM stream{reinterpret_cast<std::uintptr_t>(&bytes), 0, AppendBytes};
    SendMessageW(pane, EM_STREAMOUT, StreamFormat, reinterpret_cast<LPARAM>(&stream));
    return stream.dwError;
}

DWORD StreamPaneIn(HWND pane, const NoteBytes& bytes) {
    ReadCursor cursor{bytes, 0};
    EDITSTREAM stream{reinterpret_cast<std::uintptr_t>(&cursor), 0, TakeBytes};
    SendMessageW(pane, EM_STREAMIN, StreamFormat, reinterpret_cast<LPARAM>(&stream));
    return stream.dwError;
}

DWORD EnsureFolder(const std::wstring& folder) {
    // An empty path names no folder, so it is refused before any system call.
    if (folder.empty()) {
        return ERROR_PATH_NOT_FOUND;
    }
    DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        // Something at this path that is not a folder cannot hold notes.
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? ERROR_SUCCESS : ERROR_DIRECTORY;
    }
    int result = SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    // A folder that appeared in the meantime still counts as success.
    return result == ERROR_ALREADY_EXISTS ? ERROR_SUCCESS : static_cast<DWORD>(result);
}

bool WriteFileAtomically(const wchar_t* path, bool replaceExisting,
                         const std::function<DWORD(HANDLE file)>& write) {
    // A file made read-only is not to be changed, even where the file system would let a
    // rename replace it.
    const DWORD existing = GetFileAttributesW(path);
    if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY)) {
        // Said as "Access is denied.": the system has no words for its read-only code.
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    const std::wstring folder = WideString(FolderOf(AsU16(path)));
    // GetTempFileNameW takes a folder of at most MAX_PATH - 14 characters; a longer one is
    // reported as a name too long.
    if (folder.size() > MAX_PATH - 14) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    if (const DWORD error = EnsureFolder(folder)) {
        SetLastError(error);
        return false;
    }
    // The temporary name ends in ".tmp", so the note list never shows it.
    wchar_t temporary[MAX_PATH];
    // Unique value 0 makes the system choose a free name and create the empty file; on failure its
    // own last error stands.
    if (!GetTempFileNameW(folder.c_str(), TemporaryPrefix, 0, temporary)) {
        return false;
    }
    DWORD error = ERROR_SUCCESS;
    // Share mode 0: nothing else opens the temporary file while it is being written.
    HANDLE file = CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = GetLastError();
    } else {
        error = write(file);
        // Flushed, so the bytes are on disk before the name is moved onto them.
        if (error == ERROR_SUCCESS && !FlushFileBuffers(file)) {
            error = GetLastError();
        }
        CloseHandle(file);
    }
    const DWORD moveFlags =
        MOVEFILE_WRITE_THROUGH | (replaceExisting ? MOVEFILE_REPLACE_EXISTING : 0);
    if (error == ERROR_SUCCESS) {
        if (MoveFileExW(temporary, path, moveFlags)) {
            return true;
        }
        error = GetLastError();
    }
    // Every failure after the temporary file was made removes it; the error is set last because
    // DeleteFileW may change the last error.
    DeleteFileW(temporary);
    SetLastError(error);
    return false;
}

HANDLE OpenNoteFile(const wchar_t* path) {
    // Others may read the file at the same time but not write to it.
    return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}

void RemoveStaleTemporaries(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    // The pattern only narrows the search; IsOwnTemporaryName then checks each name, and folders
    // are skipped.
    HANDLE search = FindFirstFileW((folder + L"\\pwi*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            IsOwnTemporaryName(U16(found.cFileName))) {
            DeleteFileW((folder + L"\\" + found.cFileName).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

void ListNoteFolder(const std::u16string& folder, const FolderVisitFn& visit) {
    // "\\*" matches every entry, "." and ".." included, and the visitor receives those too.
    const std::u16string pattern = folder + u"\\*";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Wide(pattern), &found);
    // A missing or unlistable folder yields no entries and reports no error.
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        FolderEntry entry;
        entry.name = AsU16(found.cFileName);
        entry.isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        // Reparse points are flagged so that the search can tell links apart.
        entry.isLink = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        visit(entry);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}
