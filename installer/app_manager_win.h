#pragma once
// Hands Tallypad.ini, which lies beside the installer, to the handheld application
// manager CEAppMgr.exe found through the registry.
#include "installer/ansi_string.h"

#include <windows.h>

#include <optional>

// Starts the application manager with the quoted path of Tallypad.ini in the folder of
// `installer`'s module and blocks, without handling window messages, until it has
// ended; its exit code is not looked at. Returns nothing on success, else the message
// that tells the user why it could not be started.
std::optional<AnsiString> RunAppManager(HINSTANCE installer);
