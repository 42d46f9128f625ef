#pragma once
#include "installer/ansi_string.h"

#include <windows.h>

// Shows `text` in a message box of `type` (MB_OK, ...) captioned with the program's
// name and owned by the application's main window; returns the button pressed.
int ShowMessage(const AnsiString& text, UINT type);
