#include "notes/note_recovery_win.h"

#include "notes/note_file_win.h"
#include "notes/note_naming.h"

#include <shlobj.h>

#include <vector>

namespace {

bool EndsWithNoteExtension(const std::wstring& path) {
    return path.size() > 4 && _wcsicmp(path.c_str() + path.size() - 4, L".pwi") == 0;
}

DWORD WriteAll(HANDLE file, const void* bytes, DWORD size) {
    DWORD written = 0;
    if (!WriteFile(file, bytes, size, &written, nullptr)) {
        return GetLastError();
    }
    return written == size ? ERROR_SUCCESS : ERROR_DISK_FULL;
}

// The note's path as stored beside the copy; only a full path of a note file is taken, so
// that a damaged or planted file cannot make the next save write anywhere else.
std::wstring ReadNotePath(const std::wstring& file) {
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return {};
    }
    std::vector<wchar_t> text(MaxNotePath + 1, L'\0');
    DWORD read = 0;
    const bool ok = ReadFile(handle, text.data(), MaxNotePath * sizeof(wchar_t), &read, nullptr);
    CloseHandle(handle);
    std::wstring path(text.data(), ok ? read / sizeof(wchar_t) : 0);
    const std::u16string path16(path.begin(), path.end());
    const std::size_t slash = path.find_last_of(L'\\');
    if (slash == std::wstring::npos || !EndsWithNoteExtension(path) ||
        !IsPlausibleNoteFolder(path16.substr(0, slash)) ||
        !IsUsableNoteName(path16.substr(slash + 1))) {
        return {};
    }
    return path;
}

} // namespace

std::wstring RecoveryFolder() {
    wchar_t local[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                                SHGFP_TYPE_CURRENT, local))) {
        return {};
    }
    return std::wstring(local) + L"\\Flipsum";
}

RecoveryCopy::RecoveryCopy(std::wstring folder)
    : folder(std::move(folder)), contentPath(this->folder + L"\\Unsaved note.pwi"),
      notePathFile(this->folder + L"\\Unsaved note.path") {}

bool RecoveryCopy::Write(HWND pane, const std::wstring& notePath) const {
    if (folder.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    // The path goes first: a copy is never paired with the path of an older one.
    return WriteFileAtomically(notePathFile.c_str(), true,
                               [&](HANDLE file) {
                                   return WriteAll(
                                       file, notePath.data(),
                                       static_cast<DWORD>(notePath.size() * sizeof(wchar_t)));
                               }) &&
           WriteNoteFile(pane, contentPath.c_str());
}

bool RecoveryCopy::Restore(HWND pane, std::wstring& notePath) const {
    if (folder.empty() || !ReadNoteFile(pane, contentPath.c_str())) {
        return false;
    }
    notePath = ReadNotePath(notePathFile);
    return true;
}

void RecoveryCopy::Remove() const {
    if (!folder.empty()) {
        DeleteFileW(contentPath.c_str());
        DeleteFileW(notePathFile.c_str());
    }
}
