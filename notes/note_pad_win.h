#pragma once
// The note side of the program: the note pane (an ink control over the note window), the
// current note and its file, the pane's two input modes and zoom, and the note list with
// rename and delete. A note is saved every minute while it has changes, when the program
// closes or the session ends, before another note replaces it in the pane, and when a new
// note is named. A save that fails is reported and keeps the note in the pane unless the
// user chooses to discard it; until the note is saved, a recovery copy keeps it safe from a
// crash.
#include "notes/note_host_win.h"
#include "notes/note_recovery_win.h"
#include "notes/note_settings.h"
#include "notes/note_tree.h"
#include "picklist/popup_list_win.h"

#include <windows.h>

#include <string>

// The note pane (the ink control over the note window); null until it is made.
extern HWND NotePaneHandle;
// The pane's own procedure, which NotePaneProc hands every message on to.
extern WNDPROC NotePaneBaseProc;
// The window that had the focus when the Tools menu opened, until the command chosen from
// it has run; null at all other times.
extern HWND savedFocus;
// True while the note list shows: the pane losing the focus to it is not the user leaving
// the program (nor is it while `savedFocus` is set).
extern bool noteListShowing;

// Timers the notes keep on the main window, which hands their ticks to Autosave and
// WriteRecoveryCopy.
constexpr UINT_PTR AutosaveTimer = 1;
constexpr UINT_PTR RecoveryTimer = 2;

// The edit commands of the Edit and Tools menus on the pane's content.
enum class NoteEdit { Cut, Copy, Paste, Clear, SelectAll, Recognize, ClearAll, Undo, Redo };

// While a dialog of the notes is open the focus counts as held by the program, as it does
// while the Tools menu is open. Chosen from that menu the dialogs find the focus already
// held; sent as commands from elsewhere they hold it themselves.
class FocusHold {
public:
    FocusHold();
    ~FocusHold();
    FocusHold(const FocusHold&) = delete;
    FocusHold& operator=(const FocusHold&) = delete;

private:
    bool held = false;
};

constexpr UINT AutosavePeriod = 60000;
// The recovery copy is written this long after the last change.
constexpr UINT RecoveryDelay = 3000;
// Data of the first note in the list; 0 means nothing was picked.
constexpr std::uint32_t FirstNoteData = 500;

class NotePad {
public:
    NotePad(NoteSettings& settings, NoteHost& host);
    ~NotePad();
    NotePad(const NotePad&) = delete;
    NotePad& operator=(const NotePad&) = delete;

    // Creates the note pane on the main window and starts an empty note.
    HWND CreatePane(HWND mainWindow);

    // Writes the pane into the note's file, or into a new file named after the note's
    // first line (or the base name and a number) when it has none. Never replaces another
    // note's file; true when the whole note was written, else `saveError` tells why.
    bool SaveNote();
    // Opens the note at `path` in the pane, saving a changed note first; the pane keeps its
    // zoom, style and input mode. False, with nothing changed, when the changed note could
    // be neither saved nor discarded, or when the file cannot be read (which is reported).
    bool LoadNote(const std::wstring& path);
    // Empties the pane for a new note, with an empty undo history. With `saveFirst` a
    // changed note is saved first; when that fails and the user keeps the note, the pane
    // keeps it and false is returned.
    bool NewNote(bool saveFirst);
    // Lets the user pick the note folder and the base name of untitled notes; a changed
    // note is saved into the folder it was written for first.
    void ChooseNoteFolder();
    // Where new notes go (with `create`, which makes a missing note folder) and where OPEN
    // looks: the note folder, or the Documents folder while the note folder cannot be used
    // (the user is told once, at a save; the setting stays for when it comes back).
    std::wstring NoteFolder(bool create);
    // The note's first text line, at most `max` characters, into `out` (max + 1 units).
    int NoteNameFromText(wchar_t* out, int max) const;
    // Adds every note under `folder` to `list`, sorted, with data from `nextData` up.
    int EnumerateNotes(const std::wstring& folder, PopupList& list, std::uint32_t& nextData);

    // The autosave timer's tick: a changed note is saved, and counts as unchanged only
    // when the save succeeded. A failure is reported once until a save succeeds again.
    void Autosave();
    // A changed note is saved before the window closes; when that fails the recovery copy
    // keeps it for the next start. False when even that failed and the user chose to keep
    // the program open.
    bool SaveBeforeClose();
    // The session ends: a changed note is saved, or kept in the recovery copy, without
    // asking anything.
    void SaveForSessionEnd();

    // Called after every message that may have changed the pane: the recovery copy is
    // brought up to date a little after the last change.
    void NoteChanged();
    // The recovery timer's tick.
    void WriteRecoveryCopy();
    // At start: a note left in the recovery copy by a run that did not end normally comes
    // back into the pane as a changed note, and the user is told. True when one came back.
    bool RestoreRecoveryCopy();
    // At start: what unfinished saves left behind in the note folder goes.
    void RemoveStaleTemporaries();

    void TogglePenMode();
    // Sets the zoom of the current input mode.
    void SetZoom(int percent);
    // The pane is on a screen of this whole-number scale: its zooms and the note list's
    // margins and steps grow with it.
    void SetScreenScale(int scale);
    void EditCommand(NoteEdit edit);

    void ShowNoteList();
    void DeleteNote();
    void RenameNote();

    // The current note's file; empty while the note has none.
    std::wstring notePath;
    PopupList list;
    // Why the last save failed (a system error code).
    DWORD saveError = ERROR_SUCCESS;
    RecoveryCopy recovery;

private:
    bool IsModified() const;
    bool SaveTo(const std::wstring& path, bool replaceExisting);
    bool SaveNewNote();
    // Saves a changed note or, when that fails, asks whether to discard its changes. True
    // when the pane may be given another note.
    bool SaveOrDiscard();
    std::wstring SaveFailureText(UINT id) const;
    std::wstring NewNoteFile(const std::wstring& folder) const;
    void RestartAutosave();
    void Repaint();

    int PaneZoom() const;
    void ApplyInputMode();
    // Marks the open note in the note list.
    void MarkOpenNote();
    // The notes the list shows, by data - FirstNoteData.
    FoundNotes listedNotes;
    // The note the last failed save was for, as the user knows it.
    std::wstring failedNote;
    // A failed autosave of this note was reported; cleared by a save or another note.
    bool saveFailureShown = false;
    // The user was told that the note folder cannot be used.
    bool folderFallbackShown = false;

    NoteSettings& settings;
    NoteHost& host;
    // The main window: owner of the notes' dialogs and of their timers.
    HWND window = nullptr;

    friend LRESULT CALLBACK NotePaneProc(HWND, UINT, WPARAM, LPARAM);
};

LRESULT CALLBACK NotePaneProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK RenameNoteDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
