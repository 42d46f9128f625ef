#pragma once
// Note files on disk: the pane's content streamed into bytes and back, atomic writes and
// the listing of note folders. A save never leaves a truncated note behind: the content goes to a
// temporary file in the same folder, which then replaces the note's file in one step.
#include "compat/wide_text_win.h"
#include "ink/rich_ink.h"
#include "notes/note_files.h"
#include "notes/note_tree.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

// The pane's whole content, ink included, in the note file format, into `bytes`; and a
// note file's bytes into the pane, which refuses a damaged note and then keeps what it had.
// ERROR_SUCCESS or why not.
DWORD StreamPaneOut(HWND pane, NoteBytes& bytes);
DWORD StreamPaneIn(HWND pane, const NoteBytes& bytes);

// ERROR_SUCCESS when `folder` is there as a folder or could be made, else why not.
DWORD EnsureFolder(const std::wstring& folder);

// Writes `path` through `write` (which returns ERROR_SUCCESS or why it failed) into a
// temporary file beside it that then replaces it in one step, creating the folder when it
// is missing. Without `replaceExisting` an existing file at `path` is never replaced and
// the write fails. On any failure the file at `path` is as it was, false is returned and
// GetLastError tells why.
bool WriteFileAtomically(const wchar_t* path, bool replaceExisting,
                         const std::function<DWORD(HANDLE file)>& write);

// Opens a note file for reading; INVALID_HANDLE_VALUE when it cannot be opened.
HANDLE OpenNoteFile(const wchar_t* path);

// Deletes what is left of saves that never finished (the process ended during one) in
// `folder`: the temporary files named as WriteFileAtomically names them.
void RemoveStaleTemporaries(const std::wstring& folder);

// Lists one folder for the note search; reparse points are marked as links.
void ListNoteFolder(const std::u16string& folder, const FolderVisitFn& visit);

// Whether a file or folder is at `path`.
inline bool FileExists(const std::u16string& path) {
    return GetFileAttributesW(Wide(path)) != INVALID_FILE_ATTRIBUTES;
}
