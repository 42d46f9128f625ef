#pragma once
// Desktop stand-ins for the handheld shell's calls, so the program keeps one shape on
// both platforms. The desktop has no soft keyboard, so the keyboard calls do nothing and
// report that no keyboard exists; shortcuts are written as ordinary shell links.
#include <windows.h>

enum SIPSTATE { SIP_UP = 0, SIP_DOWN = 1 };

constexpr UINT SPI_GETSIPINFO = 225;
constexpr DWORD SIPF_ON = 0x1;

struct SIPINFO {
    DWORD cbSize;
    DWORD fdwFlags;
    RECT rcVisibleDesktop;
    RECT rcSipRect;
    DWORD dwImDataSize;
    void* pvImData;
};

// Asks for the soft keyboard to be shown or hidden; nothing to do on the desktop.
BOOL SHSipPreference(HWND window, SIPSTATE state);

// Reports the soft keyboard's state. Fails on the desktop, which has none, so callers
// fall back to the work area.
BOOL SHSipInfo(UINT action, UINT param, void* info, UINT winIni);

// Writes a shortcut file at `shortcutPath` that starts `target`: a program path, in
// double quotes when it holds spaces, optionally followed by arguments.
BOOL SHCreateShortcut(const wchar_t* shortcutPath, const wchar_t* target);
