#include "notes/note_file_win.h"

#include "notes/note_naming.h"

#include <shlobj.h>

#include <functional>
#include <string>

namespace {

// The stream format flags the pane is asked for: its whole content, ink included.
constexpr WPARAM StreamFormat = 0x10802;
// GetTempFileNameW names its files "pwiXXXX.tmp" with this prefix.
constexpr wchar_t TemporaryPrefix[] = L"pwi";

StreamCookie& CookieOf(std::uintptr_t cookie) {
    return *reinterpret_cast<StreamCookie*>(cookie);
}

std::wstring FolderOf(const wchar_t* path) {
    std::wstring folder(path);
    std::size_t slash = folder.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash);
}

// Streams the pane into an open file; ERROR_SUCCESS when every byte was written.
DWORD StreamPaneInto(HWND pane, HANDLE file) {
    StreamCookie cookie{file, 0};
    EDITSTREAM stream;
    stream.dwCookie = reinterpret_cast<std::uintptr_t>(&cookie);
    stream.pfnCallback = StreamWrite;
    SendMessageW(pane, EM_STREAMOUT, StreamFormat, reinterpret_cast<LPARAM>(&stream));
    return cookie.error ? cookie.error : stream.dwError;
}

} // namespace

std::uint32_t RICH_INK_CALLBACK StreamRead(std::uintptr_t cookie, std::uint8_t* buffer,
                                           std::int32_t count, std::int32_t* done) {
    StreamCookie& c = CookieOf(cookie);
    DWORD read = 0;
    *done = 0;
    if (!ReadFile(c.file, buffer, static_cast<DWORD>(count), &read, nullptr)) {
        c.error = GetLastError();
        return c.error;
    }
    *done = static_cast<std::int32_t>(read);
    return 0;
}

std::uint32_t RICH_INK_CALLBACK StreamWrite(std::uintptr_t cookie, std::uint8_t* buffer,
                                            std::int32_t count, std::int32_t* done) {
    StreamCookie& c = CookieOf(cookie);
    DWORD written = 0;
    *done = 0;
    if (!WriteFile(c.file, buffer, static_cast<DWORD>(count), &written, nullptr)) {
        c.error = GetLastError();
        return c.error;
    }
    *done = static_cast<std::int32_t>(written);
    if (written != static_cast<DWORD>(count)) {
        c.error = ERROR_DISK_FULL;
        return c.error;
    }
    return 0;
}

DWORD EnsureFolder(const std::wstring& folder) {
    if (folder.empty()) {
        return ERROR_PATH_NOT_FOUND;
    }
    DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? ERROR_SUCCESS : ERROR_DIRECTORY;
    }
    int result = SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    return result == ERROR_ALREADY_EXISTS ? ERROR_SUCCESS : static_cast<DWORD>(result);
}

bool WriteFileAtomically(const wchar_t* path, bool replaceExisting,
                         const std::function<DWORD(HANDLE file)>& write) {
    // A file made read-only is not to be changed, even where the file system would let a
    // rename replace it.
    const DWORD existing = GetFileAttributesW(path);
    if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY)) {
        SetLastError(ERROR_FILE_READ_ONLY);
        return false;
    }
    std::wstring folder = FolderOf(path);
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
    if (!GetTempFileNameW(folder.c_str(), TemporaryPrefix, 0, temporary)) {
        return false;
    }
    DWORD error = ERROR_SUCCESS;
    HANDLE file = CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = GetLastError();
    } else {
        error = write(file);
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
    DeleteFileW(temporary);
    SetLastError(error);
    return false;
}

bool WriteNoteFile(HWND pane, const wchar_t* path, bool replaceExisting) {
    return WriteFileAtomically(path, replaceExisting,
                               [pane](HANDLE file) { return StreamPaneInto(pane, file); });
}

HANDLE OpenNoteFile(const wchar_t* path) {
    return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}

bool StreamNoteIn(HWND pane, HANDLE file) {
    StreamCookie cookie{file, 0};
    EDITSTREAM stream;
    stream.dwCookie = reinterpret_cast<std::uintptr_t>(&cookie);
    stream.pfnCallback = StreamRead;
    SendMessageW(pane, EM_STREAMIN, StreamFormat, reinterpret_cast<LPARAM>(&stream));
    const DWORD error = cookie.error ? cookie.error : stream.dwError;
    SetLastError(error);
    return error == ERROR_SUCCESS;
}

bool ReadNoteFile(HWND pane, const wchar_t* path) {
    HANDLE file = OpenNoteFile(path);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool read = StreamNoteIn(pane, file);
    const DWORD error = GetLastError();
    CloseHandle(file);
    SetLastError(error);
    return read;
}

void RemoveStaleTemporaries(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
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
    const std::u16string pattern = folder + u"\\*";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Wide(pattern), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        FolderEntry entry;
        entry.name = AsU16(found.cFileName);
        entry.isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.isLink = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        visit(entry);
    } while (FindNextFileW(search, &found));
    FindClose(search);
}
