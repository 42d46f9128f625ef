#pragma once
// What the notes tell the user: string table texts with the note's name and the system's own
// words for what went wrong, in message boxes with the program's caption.
#include <windows.h>

#include <initializer_list>
#include <string>

// A string table text with each "%s" filled, in order, from `values`.
std::wstring NoteText(UINT id, std::initializer_list<std::wstring> values = {});

// The system's text for an error code, without its closing line break.
std::wstring SystemErrorText(DWORD error);

// The name the user knows a note by: its file name without ".pwi".
std::wstring NoteTitle(const std::wstring& path);

// A message with an exclamation mark and OK, owned by `owner`.
void TellUser(HWND owner, const std::wstring& text);

// A yes-or-no question whose default answer is no; true when the user answered yes.
bool AskUser(HWND owner, const std::wstring& text);
