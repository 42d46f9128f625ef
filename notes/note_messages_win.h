#pragma once
// What the notes tell the user: string table texts with the note's name and the system's own
// words for what went wrong, in message boxes with the program's caption.
#include <windows.h>

#include <string>
#include <vector>

// A string table text with each "%s" filled, in order, from `values`.
std::wstring NoteText(UINT id, const std::vector<std::wstring>& values = {});

// The system's text for an error code, without its closing line break; in words even for
// a code the system has none for.
std::wstring SystemErrorText(DWORD error);

// A message with an exclamation mark and OK, owned by `owner`.
void TellUser(HWND owner, const std::wstring& text);

// A yes-or-no question whose default answer is no; true when the user answered yes.
bool AskUser(HWND owner, const std::wstring& text);
