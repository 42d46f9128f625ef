#pragma once
// What the application core asks of the window system, in four parts: the window on the
// screen, its pictures, the platform's own commands and dialogs, and the note pane's tools.
// The program answers with real windows; tests answer with a recorder. Client coordinates
// and sizes are the window's own pixels, of which the art is drawn; places on the screen
// (window places, ToScreen, the work area) are screen pixels, ScreenScale() of them to one of
// the window's.
#include "calc/clipboard_transfer.h"
#include "notes/note_edit.h"
#include "shell/command_ids.h"
#include "shell/drag_rules.h"

#include <cstdint>

// The two open appearances; stored as CalcMode (1 for the calculator).
enum class Mode { Note = 0, Calculator = 1 };

// The three off-screen pictures of the window, of which one is shown.
enum BufferSlot : int { CalcPicture = 0, NotePicture = 1, FoldedPicture = 2 };

// The main window on the screen and the stylus on it.
class WindowView {
public:
    virtual void PlaceWindow(int left, int top, int width, int height) = 0;
    virtual void MoveWindowTo(int left, int top) = 0;
    virtual void ResizeWindow(int width, int height) = 0;
    virtual ScreenRect WindowRect() = 0;
    virtual ScreenPoint ToScreen(int x, int y) = 0;
    // Screen pixels per pixel of the window on the screen it is on now: 1 or more.
    virtual int ScreenScale() = 0;
    virtual WorkArea ScreenWorkArea() = 0;
    // After the window moved: the desktop under it repaints what it uncovered.
    virtual void RefreshDesktopBelow() = 0;
    // The stylus: further moves and the release come to the main window wherever they are.
    virtual void CaptureStylus() = 0;
    virtual std::uint32_t Now() = 0; // milliseconds, wrapping

protected:
    ~WindowView() = default;
};

// The window's pictures and the note pane laid over the note window.
class PictureView {
public:
    // Draws the picture of an open appearance whole, its buttons where they lie now.
    virtual void DrawPicture(Mode mode) = 0;
    // Makes the off-screen picture `slot` the one shown; nothing is repainted yet.
    virtual void ShowPicture(BufferSlot slot) = 0;
    // Repaints the whole window from the shown picture, at once.
    virtual void RepaintAll() = 0;
    // Paints what the pictures gained since the last repaint, at once. The main window does
    // so after each stylus message and command; a menu button asks before its menu opens.
    virtual void ShowChanges() = 0;
    // Makes the note picture anew at the note window's size and draws it.
    virtual void RemakeNotePicture() = 0;
    virtual void PlaceNotePane(int left, int top, int width, int height) = 0;
    virtual void ShowNotePane(bool shown) = 0;

protected:
    ~PictureView() = default;
};

// What the platform carries out: commands through the main window, the clipboard, the
// popup menus, message boxes, the start-up shortcut and closing.
class PlatformView {
public:
    // Sends a command to the main window, to be carried out before this returns.
    virtual void SendCommand(Command command) = 0;
    virtual ClipboardAccess& Clipboard() = 0;
    // Opens the popup menu of this menu button until it closes.
    virtual void OpenMenu(Command menu) = 0;
    // A question with Yes and No, and a note with OK, texts from the string table.
    virtual bool AskYesNo(int stringId) = 0;
    virtual void Tell(int stringId) = 0;
    virtual void ApplyStartupShortcut(bool wanted) = 0;
    // Closes the program as its window's close does: the note is saved first.
    virtual void Close() = 0;

protected:
    ~PlatformView() = default;
};

// The note pane's tools and the notes' dialogs.
class NoteView {
public:
    // The list of stored notes, from which one is opened.
    virtual void ShowNoteList() = 0;
    // Writing and typing, each with its own zoom.
    virtual void TogglePenMode() = 0;
    virtual void SetZoom(int percent) = 0;
    virtual void EditNote(NoteEdit edit) = 0;
    // Asks for the note folder and the base name of untitled notes.
    virtual void ChooseNoteFolder() = 0;
    // Asks for the note's new name.
    virtual void RenameNote() = 0;

protected:
    ~NoteView() = default;
};

// Everything the core reaches of the window system.
struct ShellViews {
    WindowView& window;
    PictureView& pictures;
    PlatformView& platform;
    NoteView& notes;
};
