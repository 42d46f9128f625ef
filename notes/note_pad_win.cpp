// The pane as the note keeper sees it, the user's side of the keeper's reports and
// questions, the note folder dialog and the search for notes.
#include "notes/note_pad_win.h"

#include "ink/rich_ink.h"
#include "notes/note_file_win.h"
#include "notes/note_messages_win.h"
#include "notes/note_naming.h"
#include "notes/note_recovery_win.h"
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

std::wstring DocumentsFolder() {
    wchar_t documents[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, documents, CSIDL_PERSONAL, TRUE);
    return documents;
}

std::wstring Filled(int textId, const std::vector<std::u16string>& values) {
    std::vector<std::wstring> wide;
    for (const std::u16string& value : values) {
        wide.push_back(WideString(value));
    }
    return NoteText(static_cast<UINT>(textId), wide);
}

} // namespace

NotePlaces SystemNotePlaces() {
    return {U16(DocumentsFolder()), U16(RecoveryFolder())};
}

NotePad::NotePad(NoteHost& host) : host(host) {}

LRESULT NotePad::Send(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return SendMessageW(pane, msg, wParam, lParam);
}

// --- The pane as the keeper sees it ------------------------------------------------------

bool NotePad::Modified() {
    return Send(EM_GETMODIFY) != 0;
}

void NotePad::SetModified(bool modified) {
    Send(EM_SETMODIFY, modified ? 1 : 0);
    if (!modified) {
        recoveryDue = false;
        KillTimer(window, RecoveryTimer);
    }
}

FileError NotePad::StreamOut(NoteBytes& bytes) {
    return StreamPaneOut(pane, bytes);
}

FileError NotePad::StreamIn(const NoteBytes& bytes) {
    // The pane keeps its zoom, style and input mode whatever note it shows.
    const LRESULT inputMode = Send(RIM_GETINPUTMODE);
    const LRESULT style = Send(RIM_GETSTYLE);
    const LRESULT zoom = Send(RIM_GETZOOM);
    const DWORD error = StreamPaneIn(pane, bytes);
    Send(RIM_SETSTYLE, style);
    Send(RIM_SETINPUTMODE, inputMode);
    Send(RIM_SETZOOM, 0, zoom);
    if (error == ERROR_SUCCESS) {
        Repaint();
        RestartAutosave();
    }
    return error;
}

std::u16string NotePad::FirstLine(int max) {
    const int length = static_cast<int>(Send(WM_GETTEXTLENGTH));
    if (length <= 0) {
        return {};
    }
    std::vector<wchar_t> text(length + 1);
    const int got = GetWindowTextW(pane, text.data(), length + 1);
    return FirstLineName(AsU16({text.data(), std::size_t(got)}), max);
}

void NotePad::StartEmpty() {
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
    host.ShowPenMode(settings->PenMode);
    SetModified(false);
    Repaint();
    RestartAutosave();
}

// --- The user ----------------------------------------------------------------------------

void NotePad::Tell(int textId, const std::vector<std::u16string>& values) {
    if (holdMessages) {
        heldMessages.push_back(Filled(textId, values));
    } else {
        TellUser(window, Filled(textId, values));
    }
}

void NotePad::ShowHeldMessages() {
    holdMessages = false;
    for (const std::wstring& text : heldMessages) {
        TellUser(window, text);
    }
    heldMessages.clear();
}

bool NotePad::Ask(int textId, const std::vector<std::u16string>& values) {
    return AskUser(window, Filled(textId, values));
}

// --- The pane's look and timers ----------------------------------------------------------

void NotePad::ApplyInputMode() {
    const int penMode = settings->PenMode;
    Send(RIM_SETSTYLE, penMode ? 0x10 : 2);
    Send(RIM_SETINPUTMODE, penMode);
}

int NotePad::PaneZoom() const {
    return settings->PenMode ? settings->NoteScale1 : settings->NoteScale2;
}

void NotePad::Repaint() {
    InvalidateRect(pane, nullptr, FALSE);
    UpdateWindow(pane);
}

void NotePad::RestartAutosave() {
    KillTimer(window, AutosaveTimer);
    SetTimer(window, AutosaveTimer, AutosavePeriod, nullptr);
}

void NotePad::NoteChanged() {
    // Armed by the first change and not pushed back by the next ones, so that writing
    // without a pause still gets a copy at least that often.
    if (!recoveryDue && Modified()) {
        recoveryDue = true;
        SetTimer(window, RecoveryTimer, RecoveryWaitMs(lastCopyTime), nullptr);
    }
}

void NotePad::WriteRecoveryCopy() {
    KillTimer(window, RecoveryTimer);
    recoveryDue = false;
    const DWORD start = GetTickCount();
    keeper->WriteRecoveryCopy();
    lastCopyTime = GetTickCount() - start;
}

// --- The note folder ---------------------------------------------------------------------

void NotePad::ChooseNoteFolder() {
    wchar_t file[MAX_PATH] = {};
    wcsncpy(file, settings->NoteName, MAX_PATH - 1);
    wchar_t title[100] = {};
    LoadStringW(GetModuleHandleW(nullptr), IDS_NOTE_FOLDER_TITLE, title, 100);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = window;
    ofn.hInstance = GetModuleHandleW(nullptr);
    ofn.lpstrFilter = L"Note Files (*.pwi)\0*.pwi\0All Files (*.*)\0*.*\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrInitialDir = settings->NoteDir;
    ofn.lpstrTitle = title;
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
    ofn.lpstrDefExt = L"pwi";
    const FocusHold hold(*this);
    if (AskForFileName(ofn)) {
        keeper->ChangeFolder(U16(file));
    }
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
