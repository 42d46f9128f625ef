#pragma once
// Base of a program's one application object. The program defines a single global
// object of a class derived from Application; the entry point (app_entry_win.cpp) finds
// it and runs its InitInstance.
#include "installer/ansi_string.h"

#include <windows.h>

class Dialog;

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The program's work. Returns true to keep running a message loop until
    // WM_QUIT, false when the program is done.
    virtual bool InitInstance() = 0;

    // Runs InitInstance (and the message loop when it asks for one); the exit code.
    int Run();

    // The application object of this process, or nullptr before one exists.
    static Application* Current();

    // Colours of every dialog of the program: its background (also behind static
    // texts, read-only edit boxes and around buttons) and its text.
    void SetDialogBkColor(COLORREF background, COLORREF text);
    HBRUSH DialogBrush() const { return dialogBrush; }
    COLORREF DialogBackground() const { return dialogBackground; }
    COLORREF DialogTextColor() const { return dialogTextColor; }

    // Gives the standard controls the current system look (see setup.manifest).
    void Enable3dControls();

    // The window whose dialog owns the program's message boxes.
    Dialog* mainWindow = nullptr;

private:
    HBRUSH dialogBrush = nullptr;
    COLORREF dialogBackground = 0;
    COLORREF dialogTextColor = 0;
};

// The program's file name without folder and extension, the caption of its messages.
AnsiString ApplicationName();
