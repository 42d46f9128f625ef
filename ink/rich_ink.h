#pragma once
// The ink pane control: window class "RichInk", a child window that holds typed text and
// handwritten ink, registered by InitRichInkDLL(). Programs talk to it with SendMessageW;
// this header lists every message it answers beyond the standard edit-control ones and what
// the values mean. It needs no platform header.
//
// Standard messages it answers like a multi-line edit control:
//   WM_GETTEXTLENGTH, WM_GETTEXT, WM_SETTEXT   the typed text only, never ink
//   EM_GETSEL (&start, &end), EM_SETSEL        the text selection in UTF-16 units;
//                                              EM_SETSEL(0, -1) selects the whole note, ink
//                                              included; any other EM_SETSEL leaves no ink
//                                              selected
//   EM_GETMODIFY, EM_SETMODIFY                 set by every change the user makes
//   EM_CANUNDO, EM_UNDO, WM_UNDO, EM_CANPASTE
//   EM_EMPTYUNDOBUFFER                         forgets every undo and redo step
//   WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR        act on the selected text and ink; text goes to
//                                              the clipboard as CF_UNICODETEXT, text and ink
//                                              together in the format registered as
//                                              RichInkClipboardFormatName
//   EM_STREAMIN, EM_STREAMOUT                  the whole note in the note file format
//                                              (ink/ink_format.h), through RichInkEditStream;
//                                              wParam is not looked at. A stream that is
//                                              not a complete, intact note is refused: the
//                                              result is 0, dwError is RichInkStreamRefused
//                                              and the pane keeps what it had.
#include <cstdint>

// Class name for CreateWindowExW.
inline constexpr wchar_t RichInkClassName[] = L"RichInk";
inline constexpr wchar_t RichInkClipboardFormatName[] = L"Flipsum Ink Content";

// Registers the window class (once per process; later calls do nothing). Returns false only
// when registration fails.
bool InitRichInkDLL();

// The stream callback: called with a buffer and its size; a reader fills the buffer and sets
// *done to the bytes it gave (0 at the end), a writer takes count bytes and sets *done to
// what it wrote. Any non-zero return stops the transfer and is stored in dwError.
#if defined(_WIN32) && !defined(_WIN64)
#define RICH_INK_CALLBACK __stdcall
#else
#define RICH_INK_CALLBACK
#endif
using RichInkStreamCallback = std::uint32_t(RICH_INK_CALLBACK*)(std::uintptr_t cookie,
                                                                std::uint8_t* buffer,
                                                                std::int32_t count,
                                                                std::int32_t* done);

// The EDITSTREAM of EM_STREAMIN and EM_STREAMOUT.
struct EDITSTREAM {
    std::uintptr_t dwCookie = 0;
    std::uint32_t dwError = 0;
    RichInkStreamCallback pfnCallback = nullptr;
};

// The rich-edit messages the control answers, for programs that include no rich-edit header.
#ifndef EM_CANPASTE
#define EM_CANPASTE 0x0432
#endif
#ifndef EM_STREAMIN
#define EM_STREAMIN 0x0449
#endif
#ifndef EM_STREAMOUT
#define EM_STREAMOUT 0x044A
#endif

// dwError after a refused EM_STREAMIN (the platform's ERROR_INVALID_DATA).
inline constexpr std::uint32_t RichInkStreamRefused = 13;

inline constexpr unsigned RichInkMessageBase = 0x0400; // WM_USER

enum RichInkMessage : unsigned {
    // Select all, in two steps: step 1 selects all text, step 2 adds all ink.
    RIM_SELECTALL_TEXT = RichInkMessageBase + 206,
    RIM_SELECTALL_INK = RichInkMessageBase + 316,
    // Non-zero when any text or ink is selected.
    RIM_HASSELECTION = RichInkMessageBase + 210,
    RIM_UNDO = RichInkMessageBase + 234,
    RIM_REDO = RichInkMessageBase + 235,
    // Turns the selected ink (all ink when none is selected) into text at the ink's place in
    // the text, as one undoable step. Returns non-zero when ink was replaced.
    RIM_RECOGNIZE = RichInkMessageBase + 239,
    // Shows the other readings of the recognized word at the caret in a pick list under the
    // word, likeliest first, then an item that turns the word back into its ink. Choosing
    // one replaces the word as one undoable step. Returns non-zero when one was chosen. The
    // same list opens when a recognized word is tapped in typing mode.
    RIM_ALTERNATES = RichInkMessageBase + 502,
    // The file of the writer's own forms of characters (lParam: its path, a null-terminated
    // wide string; 0 keeps none). Recognize reads with them, and a recognized word corrected
    // (an alternate chosen, or retyped with as many characters) teaches them its changed
    // characters, kept in the file at once. A missing, damaged or foreign file is started
    // anew. Returns non-zero when the file held forms.
    RIM_SETFORMSFILE = RichInkMessageBase + 503,
    // Forgets every form learned and empties the file. Returns non-zero when the file was
    // written.
    RIM_FORGETFORMS = RichInkMessageBase + 504,
    // Non-zero when redo is possible.
    RIM_CANREDO = RichInkMessageBase + 246,

    // Set-up switches, wParam non-zero for on; each returns the previous value.
    //   1: typed text wraps at the pane's width (on by default; off lets lines run on)
    //   2: keyboard edits scroll the caret into view (on by default)
    //   3: page ruling: 1 draws faint lines at the text line pitch, any other value a plain
    //      page (default 2)
    //   4: ink is drawn as a smooth curve through its points (on by default); off draws
    //      straight lines between them. The points themselves are kept as written either way.
    //   5: pressing and holding still in writing mode starts a selection rectangle (on by
    //      default)
    RIM_SETUP1 = RichInkMessageBase + 275,
    RIM_SETUP2 = RichInkMessageBase + 277,
    RIM_SETUP3 = RichInkMessageBase + 284,
    RIM_SETUP4 = RichInkMessageBase + 336,
    RIM_SETUP5 = RichInkMessageBase + 349,

    // Style: 2 writing (no caret; the ink is in front), 0x10 typing (a caret while focused).
    // Any value is kept and returned by RIM_GETSTYLE; values other than 0x10 show as writing.
    RIM_SETSTYLE = RichInkMessageBase + 287,
    RIM_GETSTYLE = RichInkMessageBase + 323,

    // Zoom in percent (lParam of RIM_SETZOOM). Values from 25 to 400 are taken as they are;
    // 0 or less is ignored, larger values count as 400, smaller as 25. Ink and text scale.
    RIM_GETZOOM = RichInkMessageBase + 289,
    RIM_SETZOOM = RichInkMessageBase + 290,

    // Screen scale (wParam): screen pixels per pixel of the pane's own, a whole number from 1
    // to 8 (smaller values count as 1, larger as 8). The zoom applies on top of it, so that a
    // zoom looks the same size on every screen; ink and text keep their units. Set returns
    // the previous scale.
    RIM_GETSCREENSCALE = RichInkMessageBase + 500,
    RIM_SETSCREENSCALE = RichInkMessageBase + 501,

    // Input mode (wParam): 0 the pointer draws ink, 1 the pointer places the caret and selects
    // text. Any other value is kept and acts as 1.
    RIM_GETINPUTMODE = RichInkMessageBase + 328,
    RIM_SETINPUTMODE = RichInkMessageBase + 329,

    // Empties the pane, text and ink, as one undoable step.
    RIM_ERASEALL = RichInkMessageBase + 331,

    // Indexed setting (wParam index, lParam value); returns the previous value.
    //   index 0: least height of the writing page, in percent of the pane's height (values
    //            below 100 count as 100, above 1000 as 1000); the scroll range covers it
    //   other indices 1 to 15: kept, no effect; indices beyond are ignored and return 0
    RIM_SETINDEXED = RichInkMessageBase + 337,
};
