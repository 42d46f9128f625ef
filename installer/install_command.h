#pragma once
// The command line with which the installer hands Tallypad.ini to the handheld
// application manager, and the texts the installer shows when it cannot.
#include "installer/ansi_string.h"

#include <cstddef>

// Each text buffer of the install action (registry value, module path, command line)
// holds this many bytes, the terminating NUL included.
inline constexpr std::size_t InstallBufferSize = 600;

// Registry key under HKEY_LOCAL_MACHINE whose default value is the application manager's path.
inline constexpr char AppManagerKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\CEAppMgr.exe";

// Shown, followed by the system's description of the error, when the application
// manager cannot be found or started.
inline constexpr char CantRunAppManagerText[] =
    "Can't run CEAppMgr.exe. Is Windows CE Services installed?\n"
    "Try to copy appropriate CAB file (/Program Files/Quorvane Brassfold folder) to mobile "
    "device manualy and run it.\n\n";

// The application manager's path as the registry gives it, in double quotes unless it
// already begins with one (then it stands as it is, even without a closing quote). The
// path is text: environment references in it are not expanded.
AnsiString QuoteProgramPath(const AnsiString& path);

// The folder of a module path, up to and including its last backslash. A backslash in
// the first position does not count; without another one the folder is empty.
AnsiString FolderOfPath(const AnsiString& modulePath);

// `"<manager>" "<installer folder>Tallypad.ini"`: the quoted application manager followed
// by the quoted path of Tallypad.ini beside the installer. Built whole, never cut; see
// FitsInstallBuffer.
AnsiString BuildInstallCommandLine(const AnsiString& appManagerPath,
                                   const AnsiString& installerPath);

// Whether a command line fits in InstallBufferSize bytes with its terminating NUL. A
// longer one is refused rather than shortened into a different command.
inline bool FitsInstallBuffer(const AnsiString& commandLine) {
    return commandLine.length() < InstallBufferSize;
}

// Explains a refused command line of `length` characters and what the user can do.
AnsiString CommandLineTooLongMessage(std::size_t length);
