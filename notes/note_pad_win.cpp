// The current note and its file: naming, saving, opening, starting empty notes, the note
// folder and the search for notes.
#include "notes/note_pad_win.h"

#include "ink/rich_ink.h"
#include "notes/note_file_win.h"
#include "notes/note_messages_win.h"
#include "notes/note_naming.h"
#include "resources/resource.h"

#include <commdlg.h>
#include <shlobj.h>

#include <vector>

namespace {

// The file dialog's library brings the printing system with it, several hundred kilobytes
// of private memory, so it is loaded on the first use of the dialog rather than at start;
// like an import it then stays for the rest of the run.
bool AskForFileName(OPENFILENAMEW& ofn) {
    static const HMODULE dialogs = LoadLibraryW(L"comdlg32.dll");
    using GetSaveFileNameFn = BOOL(WINAPI*)(OPENFILENAMEW*);
    FARPROC found = dialogs ? GetProcAddress(dialogs, "GetSaveFileNameW") : nullptr;
    if (!found) {
        return false;
    }
    // Through the generic function type, which any function pointer may be cast to and from.
    const auto getSaveFileName =
        reinterpret_cast<GetSaveFileNameFn>(reinterpret_cast<void (*)()>(found));
    return getSaveFileName(&ofn) != FALSE;
}

// Copies `text` into a fixed settings buffer when it fits with its terminator.
template <std::size_t N> bool StoreText(wchar_t (&buffer)[N], const std::wstring& text) {
    if (text.size() >= N) {
        return false;
    }
    text.copy(buffer, text.size());
    buffer[text.size()] = L'\0';
    return true;
}

LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(NotePaneHandle, msg, wParam, lParam);
}

void ReportOpenFailure(HWND owner, const std::wstring& path, DWORD error) {
    TellUser(owner, NoteText(IDS_CANT_OPEN_NOTE, {NoteTitle(path), SystemErrorText(error)}));
}

} // namespace

int NotePad::NoteNameFromText(wchar_t* out, int max) const {
    out[0] = L'\0';
    const int length = static_cast<int>(Send(WM_GETTEXTLENGTH));
    if (length <= 0) {
        return 0;
    }
    std::vector<wchar_t> text(length + 1);
    const int got = GetWindowTextW(NotePaneHandle, text.data(), length + 1);
    const std::u16string name = FirstLineName(AsU16({text.data(), std::size_t(got)}), max);
    name.copy(reinterpret_cast<char16_t*>(out), name.size());
    out[name.size()] = L'\0';
    return static_cast<int>(name.size());
}

bool NotePad::IsModified() const {
    return Send(EM_GETMODIFY) != 0;
}

std::wstring NotePad::NewNoteFile(const std::wstring& folder) const {
    wchar_t firstLine[NoteNameLength + 1];
    NoteNameFromText(firstLine, NoteNameLength);
    return WideString(NewNotePath(U16(folder), U16(firstLine), U16(settings.NoteName), FileExists));
}

std::wstring NotePad::NoteFolder(bool create) {
    const std::wstring chosen = settings.NoteDir;
    if (IsPlausibleNoteFolder(U16(chosen))) {
        const DWORD attributes = GetFileAttributesW(chosen.c_str());
        const bool missing = attributes == INVALID_FILE_ATTRIBUTES;
        if ((!missing && (attributes & FILE_ATTRIBUTE_DIRECTORY)) ||
            (create && missing && EnsureFolder(chosen) == ERROR_SUCCESS) ||
            (!create && missing && !folderFallbackShown)) {
            return chosen; // a folder not made yet holds no notes, but will
        }
    }
    wchar_t documents[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, documents, CSIDL_PERSONAL, TRUE);
    if (create && !folderFallbackShown) {
        folderFallbackShown = true;
        TellUser(window, NoteText(IDS_NOTE_FOLDER_UNUSABLE, {chosen, documents}));
    }
    return documents;
}

bool NotePad::SaveTo(const std::wstring& path, bool replaceExisting) {
    failedNote = path.empty() ? std::wstring(settings.NoteName) : NoteTitle(path);
    if (path.empty() || path.size() > MaxNotePath) {
        saveError = ERROR_FILENAME_EXCED_RANGE;
        return false;
    }
    if (!WriteNoteFile(NotePaneHandle, path.c_str(), replaceExisting)) {
        saveError = GetLastError();
        return false;
    }
    notePath = path;
    return true;
}

bool NotePad::SaveNewNote() {
    const std::wstring folder = NoteFolder(true);
    const std::wstring titled = NewNoteFile(folder);
    if (SaveTo(titled, false)) {
        return true;
    }
    // The file system may refuse a name that looked fine: the numbered name is plain.
    const NoteSettings& s = settings;
    const std::wstring numbered =
        WideString(NumberedNotePath(U16(folder), U16(s.NoteName), FileExists));
    if (numbered == titled) {
        return false;
    }
    const std::wstring firstFailure = failedNote;
    if (SaveTo(numbered, false)) {
        return true;
    }
    failedNote = firstFailure;
    return false;
}

bool NotePad::SaveNote() {
    // A note with a file is rewritten in place; a new one never takes another note's file.
    const bool saved = notePath.empty() ? SaveNewNote() : SaveTo(notePath, true);
    if (saved) {
        saveError = ERROR_SUCCESS;
        saveFailureShown = false;
        recovery.Remove();
    }
    return saved;
}

std::wstring NotePad::SaveFailureText(UINT id) const {
    return NoteText(id, {failedNote, SystemErrorText(saveError)});
}

bool NotePad::SaveOrDiscard() {
    if (!IsModified()) {
        return true;
    }
    if (SaveNote()) {
        Send(EM_SETMODIFY, 0);
        return true;
    }
    if (!AskUser(window, SaveFailureText(IDS_SAVE_FAILED_DISCARD))) {
        return false;
    }
    recovery.Remove();
    return true;
}

bool NotePad::LoadNote(const std::wstring& path) {
    const LRESULT inputMode = Send(RIM_GETINPUTMODE);
    const LRESULT style = Send(RIM_GETSTYLE);
    const LRESULT zoom = Send(RIM_GETZOOM);

    HANDLE file = OpenNoteFile(path.c_str());
    if (file == INVALID_HANDLE_VALUE) {
        ReportOpenFailure(window, path, GetLastError());
        return false;
    }
    // The note in the pane is saved first; if it cannot be, it stays in the pane unless
    // the user lets it go. The file is opened again afterwards, as the save may have just
    // written it.
    if (IsModified()) {
        CloseHandle(file);
        if (!SaveOrDiscard()) {
            return false;
        }
        file = OpenNoteFile(path.c_str());
        if (file == INVALID_HANDLE_VALUE) {
            ReportOpenFailure(window, path, GetLastError());
            return false;
        }
    }
    const bool read = StreamNoteIn(NotePaneHandle, file);
    const DWORD readError = GetLastError();
    CloseHandle(file);

    Send(RIM_SETSTYLE, style);
    Send(RIM_SETINPUTMODE, inputMode);
    Send(RIM_SETZOOM, 0, zoom);
    if (!read) {
        // The pane refused the file and kept the note it had, which stays the current one.
        ReportOpenFailure(window, path, readError);
        return false;
    }
    Send(EM_SETMODIFY, 0);
    notePath = path;
    saveFailureShown = false;
    RestartAutosave();
    return true;
}

bool NotePad::NewNote(bool saveFirst) {
    if (saveFirst && !SaveOrDiscard()) {
        return false;
    }
    notePath.clear();
    saveFailureShown = false;
    const NoteSettings& s = settings;
    Send(RIM_ERASEALL);
    // Nothing of the note that was in the pane may come back into this one.
    Send(EM_EMPTYUNDOBUFFER);
    Send(RIM_SETUP3, 2);
    Send(RIM_SETUP1, 1);
    Send(RIM_SETUP2, 1);
    Send(RIM_SETINDEXED, 0, 200);
    Send(RIM_SETINDEXED, 1, 100);
    ApplyInputMode();
    Send(RIM_SETZOOM, 0, PaneZoom());
    host.ShowPenMode(s.PenMode);
    Send(EM_SETMODIFY, 0);
    Repaint();
    RestartAutosave();
    return true;
}

void NotePad::ApplyInputMode() {
    const int penMode = settings.PenMode;
    Send(RIM_SETSTYLE, penMode ? 0x10 : 2);
    Send(RIM_SETINPUTMODE, penMode);
}

int NotePad::PaneZoom() const {
    const NoteSettings& s = settings;
    return s.PenMode ? s.NoteScale1 : s.NoteScale2;
}

void NotePad::Repaint() {
    InvalidateRect(NotePaneHandle, nullptr, FALSE);
    UpdateWindow(NotePaneHandle);
}

void NotePad::RestartAutosave() {
    KillTimer(window, AutosaveTimer);
    SetTimer(window, AutosaveTimer, AutosavePeriod, nullptr);
}

void NotePad::Autosave() {
    if (!IsModified()) {
        return;
    }
    if (SaveNote()) {
        Send(EM_SETMODIFY, 0);
        return;
    }
    if (!saveFailureShown) {
        saveFailureShown = true;
        TellUser(window, SaveFailureText(IDS_CANT_SAVE_NOTE));
    }
}

bool NotePad::SaveBeforeClose() {
    if (!IsModified() || SaveNote()) {
        return true;
    }
    if (recovery.Write(NotePaneHandle, notePath)) {
        TellUser(window, SaveFailureText(IDS_SAVE_FAILED_KEPT));
        return true;
    }
    return AskUser(window, SaveFailureText(IDS_SAVE_FAILED_CLOSE));
}

void NotePad::SaveForSessionEnd() {
    if (!IsModified()) {
        return;
    }
    if (SaveNote()) {
        Send(EM_SETMODIFY, 0);
    } else {
        recovery.Write(NotePaneHandle, notePath);
    }
}

void NotePad::NoteChanged() {
    if (IsModified()) {
        SetTimer(window, RecoveryTimer, RecoveryDelay, nullptr);
    }
}

void NotePad::WriteRecoveryCopy() {
    KillTimer(window, RecoveryTimer);
    if (IsModified()) {
        recovery.Write(NotePaneHandle, notePath);
    }
}

bool NotePad::RestoreRecoveryCopy() {
    std::wstring path;
    if (!recovery.Restore(NotePaneHandle, path)) {
        return false;
    }
    ApplyInputMode();
    Send(RIM_SETZOOM, 0, PaneZoom());
    // Changed, so that the next save writes it: to its own file when it had one.
    notePath = path;
    Send(EM_SETMODIFY, 1);
    Repaint();
    TellUser(window, NoteText(IDS_NOTE_RECOVERED));
    return true;
}

void NotePad::RemoveStaleTemporaries() {
    ::RemoveStaleTemporaries(settings.NoteDir);
    ::RemoveStaleTemporaries(recovery.Folder());
}

void NotePad::ChooseNoteFolder() {
    NoteSettings& s = settings;
    wchar_t file[MAX_PATH];
    StoreText(file, s.NoteName);
    wchar_t title[100] = {};
    LoadStringW(GetModuleHandleW(nullptr), IDS_NOTE_FOLDER_TITLE, title, 100);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = window;
    ofn.hInstance = GetModuleHandleW(nullptr);
    ofn.lpstrFilter = L"Note Files (*.pwi)\0*.pwi\0All Files (*.*)\0*.*\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrInitialDir = s.NoteDir;
    ofn.lpstrTitle = title;
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    ofn.lpstrDefExt = L"pwi";
    const FocusHold hold;
    if (!AskForFileName(ofn)) {
        return;
    }
    const std::wstring chosen(file);
    const std::size_t slash = chosen.find_last_of(L'\\');
    if (slash == std::wstring::npos) {
        return;
    }
    // A changed note belongs in the folder it was written for. When it cannot be saved
    // there, the folder changes only if the user lets its changes go.
    if (!SaveOrDiscard()) {
        return;
    }
    if (IsModified()) {
        NewNote(false); // the user let the changes go
    }
    const std::wstring name = NoteTitle(chosen);
    // A base name too long to hold, or one a note file cannot carry, keeps the old one.
    if (IsUsableNoteName(U16(name))) {
        StoreText(s.NoteName, name);
    }
    StoreText(s.NoteDir, chosen.substr(0, slash));
}

int NotePad::EnumerateNotes(const std::wstring& folder, PopupList& target,
                            std::uint32_t& nextData) {
    const std::u16string root = U16(folder);
    listedNotes.Start(root);
    EnumerateNoteTree(root, ListNoteFolder,
                      [&](std::u16string_view relative) { listedNotes.Add(relative); });
    // Sorted once here, each name lands at the end of the list: no search and no shifting
    // of the items already there. The data still count in the order the search found them.
    for (const std::uint32_t i : listedNotes.SortedOrder()) {
        ItemSpec item;
        item.mode = InsertSorted;
        item.text = reinterpret_cast<const ListChar*>(listedNotes.Name(i));
        item.data = nextData + i;
        target.AddItem(item);
    }
    nextData += static_cast<std::uint32_t>(listedNotes.Count());
    return static_cast<int>(listedNotes.Count());
}
