#pragma once
// What the notes ask of the program around them.
#include <windows.h>

class NoteHost {
public:
    // The pencil button shows the input mode: pressed while writing (`penMode` 0).
    virtual void ShowPenMode(int penMode) = 0;
    // A note was opened from the list: the note window shows it.
    virtual void ShowNoteWindow() = 0;
    // Where the note list opens, in screen coordinates.
    virtual POINT NoteListPlace() = 0;
    // Gives the foreground to the application window underneath.
    virtual void HandOffForeground() = 0;

protected:
    ~NoteHost() = default;
};
