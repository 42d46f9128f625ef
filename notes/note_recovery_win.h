#pragma once
// The recovery copy: while the note in the pane has changes that are not in its file, a
// copy of it (in the note file format) and the path of the file it belongs to are kept in
// the user's local application-data folder, so that a crash, a kill or a save that failed
// at the end loses nothing. The next start brings the copy back.
#include <windows.h>

#include <string>

// "<local application data>\Flipsum", where the copy lives.
std::wstring RecoveryFolder();

class RecoveryCopy {
public:
    explicit RecoveryCopy(std::wstring folder);

    // Replaces the copy with the content of `pane`, kept for `notePath` (empty for a note
    // without a file). Each of the two files is replaced in one step. False when it could
    // not be written; GetLastError tells why.
    bool Write(HWND pane, const std::wstring& notePath) const;
    // Streams the copy into `pane` and gives the note's file, or empty for a note that had
    // none. False, with the pane unchanged, when there is no copy or it cannot be read.
    bool Restore(HWND pane, std::wstring& notePath) const;
    void Remove() const;

    const std::wstring& Folder() const { return folder; }

private:
    std::wstring folder;
    std::wstring contentPath;
    std::wstring notePathFile;
};
