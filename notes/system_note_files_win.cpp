/*
 * Carries out the note file operations on the Windows file system. Writes go through
 * WriteFileAtomically with a callback that hands the whole buffer to a single WriteFile, reads
 * pull a whole file into memory, and the other methods wrap one system or shell call each.
 * Failures come back as system error codes, read with GetLastError right after the failing call,
 * which ErrorText turns into text.
 */
#include "notes/system_note_files_win.h"

#include "compat/wide_text_win.h"
#include "notes/note_file_win.h"
#include "notes/note_messages_win.h"

#include <shellapi.h>

namespace {

DWORD WriteAll(HANDLE file, const NoteBytes& bytes) {
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) {
        return GetLastError();
    }
    // A call that succeeds but writes fewer bytes than asked is reported as a full disk.
    return written == bytes.size() ? ERROR_SUCCESS : ERROR_DISK_FULL;
}

} // namespace

FileError SystemNoteFiles::Write(const std::u16string& path, const NoteBytes& bytes,
                                 bool replaceExisting) {
    if (WriteFileAtomically(Wide(path), replaceExisting,
                            [&bytes](HANDLE file) { return WriteAll(file, bytes); })) {
        return ERROR_SUCCESS;
    }
    return GetLastError();
}

FileError SystemNoteFiles::Read(const std::u16string& path, NoteBytes& bytes) {
    HANDLE file = OpenNoteFile(Wide(path));
    if (file == INVALID_HANDLE_VALUE) {
        return GetLastError();
    }
    DWORD error = ERROR_SUCCESS;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) {
        error = GetLastError();
    } else if (size.QuadPart > MAXDWORD / 2) {
        error = ERROR_FILE_TOO_LARGE;
    } else {
        bytes.resize(static_cast<std::size_t>(size.QuadPart));
        DWORD read = 0;
        if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
            error = GetLastError();
        }
        // Trims to what was actually read, so a failed or short read leaves only the bytes
        // received.
        bytes.resize(read);
    }
    CloseHandle(file);
    return error;
}

FileStat SystemNoteFiles::Stat(const std::u16string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    // An empty path or a failed lookup gives the default FileStat.
    if (path.empty() || !GetFileAttributesExW(Wide(path), GetFileExInfoStandard, &data)) {
        return {};
    }
    FileStat stat;
    stat.exists = true;
    stat.isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    stat.size = (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    // Joins the two halves of the FILETIME into one count of 100-nanosecond ticks.
    stat.modified = (std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) |
                    data.ftLastWriteTime.dwLowDateTime;
    return stat;
}

FileError SystemNoteFiles::Move(const std::u16string& from, const std::u16string& to) {
    return MoveFileW(Wide(from), Wide(to)) ? ERROR_SUCCESS : GetLastError();
}

FileError SystemNoteFiles::Remove(const std::u16string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path));
    // Checked here because DeleteFileW would fail on it as well, but this returns the code without
    // trying.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        return ERROR_ACCESS_DENIED; // a file made read-only is not to go either
    }
    return DeleteFileW(Wide(path)) ? ERROR_SUCCESS : GetLastError();
}

RecycleResult SystemNoteFiles::Recycle(const std::u16string& path, FileError& error) {
    error = ERROR_SUCCESS;
    const DWORD attributes = GetFileAttributesW(Wide(path));
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = GetLastError();
        return RecycleResult::Failed;
    }
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        error = ERROR_ACCESS_DENIED;
        return RecycleResult::Failed;
    }
    // A drive without a Recycle Bin would have the shell delete the file for good without
    // a word; that is asked about first.
    SHQUERYRBINFO bin{};
    bin.cbSize = sizeof bin;
    // The drive root, up to and including the first backslash: "C:\Notes\a.pwi" gives "C:\". With
    // no backslash, npos plus one wraps to 0 and the root is empty.
    const std::wstring root = WideString(path.substr(0, path.find(u'\\') + 1));
    if (FAILED(SHQueryRecycleBinW(root.c_str(), &bin))) {
        return RecycleResult::NoRecycleBin;
    }
    // The operation takes a list ended by an empty string.
    std::wstring from = WideString(path);
    // The string's own terminator plus this one end the list after its only entry.
    from.push_back(L'\0');
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    // FOF_ALLOWUNDO is what sends the file to the Recycle Bin; the other flags keep the shell from
    // showing any dialog or progress.
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    const int result = SHFileOperationW(&operation);
    // Checks that the file is really gone, since a zero result alone does not prove it.
    if (result == 0 && !operation.fAnyOperationsAborted &&
        GetFileAttributesW(Wide(path)) == INVALID_FILE_ATTRIBUTES) {
        return RecycleResult::Recycled;
    }
    // The shell's own codes are no system errors; the file is simply still there.
    error = ERROR_ACCESS_DENIED;
    return RecycleResult::Failed;
}

FileError SystemNoteFiles::MakeFolder(const std::u16string& folder) {
    return EnsureFolder(WideString(folder));
}

// The leading scope names the free function of the same name, not this member, which would call
// itself.
void SystemNoteFiles::RemoveStaleTemporaries(const std::u16string& folder) {
    ::RemoveStaleTemporaries(WideString(folder));
}

std::u16string SystemNoteFiles::ErrorText(FileError error) {
    return U16(SystemErrorText(error));
}
