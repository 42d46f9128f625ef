#pragma once
// What the application core asks of the window system. The program answers with real
// windows; tests answer with a recorder. Client coordinates and sizes are the window's own
// pixels, of which the art is drawn; places on the screen (window places, ToScreen, the work
// area) are screen pixels, ScreenScale() of them to one of the window's.
#include "calc/clipboard_transfer.h"
#include "shell/drag_rules.h"

#include <cstdint>

// The three off-screen pictures of the window, of which one is shown.
enum BufferSlot : int { CalcPicture = 0, NotePicture = 1, FoldedPicture = 2 };

class ShellView {
public:
    // The main window.
    virtual void PlaceWindow(int left, int top, int width, int height) = 0;
    virtual void MoveWindowTo(int left, int top) = 0;
    virtual void ResizeWindow(int width, int height) = 0;
    virtual ScreenRect WindowRect() = 0;
    virtual ScreenPoint ToScreen(int x, int y) = 0;
    // Screen pixels per pixel of the window on the screen it is on now: 1 or more.
    virtual int ScreenScale() = 0;
    // Makes the off-screen picture `slot` the one shown; nothing is repainted yet.
    virtual void ShowPicture(int slot) = 0;
    // Repaints the whole window from the shown picture, at once.
    virtual void RepaintAll() = 0;
    // Paints what the pictures gained since the last repaint, at once. The main window does
    // so after each stylus message and command; a menu button asks before its menu opens.
    virtual void ShowChanges() = 0;
    // Makes the note picture anew at the note window's size and paints it.
    virtual void RemakeNotePicture() = 0;
    virtual void PlaceNotePane(int left, int top, int width, int height) = 0;
    virtual void ShowNotePane(bool shown) = 0;

    // The stylus: further moves and the release come to the main window wherever they are.
    virtual void CaptureStylus() = 0;
    // Sends a command to the main window, to be carried out before this returns.
    virtual void SendCommand(int id) = 0;
    // After the window moved: the desktop under it repaints what it uncovered.
    virtual void RefreshDesktopBelow() = 0;
    virtual std::uint32_t Now() = 0; // milliseconds, wrapping
    virtual WorkArea ScreenWorkArea() = 0;

    // Commands the platform carries out.
    virtual ClipboardAccess& Clipboard() = 0;
    // Opens the popup menu of the menu button with this command id until it closes.
    virtual void OpenMenu(int commandId) = 0;
    // The note commands: new note, open, delete, pen mode, zoom, edit, folder, rename.
    virtual void NoteCommand(int id) = 0;
    // A question with Yes and No, and a note with OK, texts from the string table.
    virtual bool AskYesNo(int stringId) = 0;
    virtual void Tell(int stringId) = 0;
    virtual void ApplyStartupShortcut(bool wanted) = 0;
    // Closes the program as its window's close does: the note is saved first.
    virtual void Close() = 0;

protected:
    ~ShellView() = default;
};
