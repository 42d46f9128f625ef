#pragma once
// The note side of the program: the note pane (an ink control over the note window), the
// current note and its file, the pane's two input modes and zoom, and the note list with
// rename and delete. A note is saved every minute while it has changes, when the program
// closes or the session ends, before another note replaces it in the pane, and when a new
// note is named. A save that fails is reported and keeps the note in the pane unless the
// user chooses to discard it; until the note is saved, a recovery copy keeps it safe from a
// crash.
#include "compat/wide_text_win.h"
#include "notes/note_edit.h"
#include "notes/note_host_win.h"
#include "notes/note_keeper.h"
#include "notes/note_settings.h"
#include "notes/note_tree.h"
#include "picklist/popup_list_win.h"

#include <windows.h>

#include <string>
#include <vector>

// Timers the notes keep on the main window, which hands their ticks to Autosave and
// WriteRecoveryCopy.
constexpr UINT_PTR AutosaveTimer = 1;
constexpr UINT_PTR RecoveryTimer = 2;

class NotePad;

// While the Tools menu, a dialog of the notes or the note list is open the focus counts as
// held by the program: the pane losing it is not the user leaving the program. Chosen from
// the Tools menu the dialogs find the focus already held; sent as commands from elsewhere
// they hold it themselves.
class FocusHold {
public:
    explicit FocusHold(NotePad& notes);
    ~FocusHold();
    FocusHold(const FocusHold&) = delete;
    FocusHold& operator=(const FocusHold&) = delete;

private:
    NotePad& notes;
    bool held = false;
};

constexpr UINT AutosavePeriod = 60000;
// Data of the first note in the list; 0 means nothing was picked.
constexpr std::uint32_t FirstNoteData = 500;

// Where notes go when the note folder cannot be used (the documents folder), and where the
// recovery copy lives.
NotePlaces SystemNotePlaces();

// The note side of the program's window: the pane, its modes and zoom, the note list and
// the dialogs, around the NoteKeeper that owns the current note's life. The pane and the
// user are what the keeper works through.
class NotePad final : private NotePaneContent, private NoteUser {
public:
    explicit NotePad(NoteHost& host);
    ~NotePad();
    NotePad(const NotePad&) = delete;
    NotePad& operator=(const NotePad&) = delete;

    NotePaneContent& Pane() { return *this; }
    // The note pane (the ink control over the note window); null until it is made.
    HWND PaneWindow() const { return pane; }
    // The window that had the focus when a FocusHold began, while it lasts; else null.
    HWND SavedFocus() const { return savedFocus; }
    NoteUser& User() { return *this; }

    // Creates the note pane on the main window, for the keeper of the current note and the
    // settings it shares with it, and starts an empty note.
    HWND CreatePane(HWND mainWindow, NoteSettings& noteSettings, NoteKeeper& noteKeeper);

    NoteKeeper& Keeper() { return *keeper; }
    // The current note's file; empty while the note has none.
    std::wstring NotePath() const { return WideString(keeper->NotePath()); }

    // The keeper's rules, for tests that drive the notes as the commands do.
    bool SaveNote() { return keeper->Save(); }
    bool LoadNote(const std::wstring& path) { return keeper->Open(U16(path)); }
    bool NewNote(bool saveFirst) { return keeper->New(saveFirst); }

    // Lets the user pick the note folder and the base name of untitled notes.
    void ChooseNoteFolder();
    // Adds every note under `folder` to `list`, sorted, with data from `nextData` up.
    int EnumerateNotes(const std::wstring& folder, PopupList& list, std::uint32_t& nextData);

    // Called after every message that may have changed the pane: the recovery copy is
    // brought up to date at most RecoveryWaitMs after the first change it does not hold.
    void NoteChanged();
    // The recovery timer's tick.
    void WriteRecoveryCopy();

    void TogglePenMode();
    // Sets the zoom of the current input mode.
    void SetZoom(int percent);
    // The pane is on a screen of this whole-number scale: its zooms and the note list's
    // margins and steps grow with it.
    void SetScreenScale(int scale);
    void EditCommand(NoteEdit edit);

    void ShowNoteList();
    void RenameNote();

    // At start what the notes have to say waits until the window is shown and painted, so
    // that it is not read over an empty screen.
    void HoldMessages() { holdMessages = true; }
    void ShowHeldMessages();

    PopupList list;

private:
    // NotePaneContent
    bool Modified() override;
    void SetModified(bool modified) override;
    FileError StreamOut(NoteBytes& bytes) override;
    FileError StreamIn(const NoteBytes& bytes) override;
    std::u16string FirstLine(int max) override;
    void StartEmpty() override;
    // NoteUser
    void Tell(int textId, const std::vector<std::u16string>& values) override;
    bool Ask(int textId, const std::vector<std::u16string>& values) override;

    void RestartAutosave();
    void Repaint();
    int PaneZoom() const;
    void ApplyInputMode();
    // Marks the open note in the note list.
    void MarkOpenNote();
    // The notes the list shows, by data - FirstNoteData.
    FoundNotes listedNotes;
    // The recovery timer runs: a change is waiting for the copy.
    bool recoveryDue = false;
    // How long the last recovery copy took to write, in milliseconds.
    DWORD lastCopyTime = 0;
    bool holdMessages = false;
    std::vector<std::wstring> heldMessages;

    NoteHost& host;
    // The settings and keeper the pane was made for; null until then.
    NoteSettings* settings = nullptr;
    NoteKeeper* keeper = nullptr;
    // The main window: owner of the notes' dialogs and of their timers.
    HWND window = nullptr;

    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // Sees every message of the pane before the ink control does.
    static LRESULT CALLBACK PaneProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR notes);
    LRESULT PaneMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // The pane is a child of the main window, which destroys it.
    HWND pane = nullptr;
    HWND savedFocus = nullptr;

    friend class FocusHold;
};
