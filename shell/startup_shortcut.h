#pragma once
// The "Load on startup" option lives in the file system, not in the settings: a shortcut
// "Flipsum.lnk" in the user's start-up folder that starts this program.
#include <windows.h>

// Whether the start-up shortcut exists, whatever it contains.
bool StartupShortcutExists();

// Removes any file of the shortcut's name, then, when `wanted`, writes a shortcut to the
// quoted path of this program. Failures are not reported: the file is the state.
void ApplyStartupShortcut(HWND owner, bool wanted);
