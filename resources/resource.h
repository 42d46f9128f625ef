// Resource ids of flipsum.exe, shared by the program's C++ code and flipsum.rc.
// Plain macros so that windres can read this file too.
#ifndef FLIPSUM_RESOURCES_RESOURCE_H
#define FLIPSUM_RESOURCES_RESOURCE_H

#ifndef RC_INVOKED
// Caption of every message box of the program.
inline constexpr wchar_t AppCaption[] = L"Flipsum";
#endif

// String table. Menu item texts are loaded into 100-unit buffers, message texts into
// 200-unit buffers.
#define IDS_ZOOM_75 1
#define IDS_ZOOM_100 2
#define IDS_ZOOM_150 3
#define IDS_ZOOM_200 4
#define IDS_ZOOM_300 5
#define IDS_EDIT_CUT 6
#define IDS_EDIT_COPY 7
#define IDS_EDIT_PASTE 8
#define IDS_EDIT_CLEAR 9
#define IDS_EDIT_SELECT_ALL 10
#define IDS_NOTE_FOLDER_TITLE 11
#define IDS_OPTIONS_NOTE_FOLDER 12
#define IDS_TOOLS_RECOGNIZE 13
#define IDS_EDIT_CLEAR_ALL 14
#define IDS_EDIT_UNDO 15
#define IDS_EDIT_REDO 16
#define IDS_CONFIRM_DELETE_NOTE 17
#define IDS_CANT_DELETE_NOTE 18
#define IDS_DISPLAY_ERROR 19
#define IDS_DISPLAY_OVERFLOW 20
#define IDS_OPTIONS_LOAD_ON_STARTUP 21
#define IDS_APP_EXIT 23
#define IDS_TOOLS_RENAME_NOTE 24
#define IDS_TOOLS_OPTIONS 25
#define IDS_CANT_RENAME_NOTE 26
#define IDS_APP_HIDE 27
#define IDS_HIDE_HINT 28
// Notes that cannot be saved or opened, and notes that come back after a crash. "%s" is
// filled with the note's name, then the system's text for the error (or the folders).
#define IDS_CANT_SAVE_NOTE 29
#define IDS_SAVE_FAILED_DISCARD 30
#define IDS_SAVE_FAILED_KEPT 31
#define IDS_SAVE_FAILED_CLOSE 32
#define IDS_CANT_OPEN_NOTE 33
#define IDS_NOTE_RECOVERED 34
#define IDS_NOTE_FOLDER_UNUSABLE 35
// The main window's title in note mode, "%s" the note's name; and the name of a note that
// has no file yet.
#define IDS_NOTE_WINDOW_TITLE 36
#define IDS_UNTITLED_NOTE 37
// Another program changed the note file: "%s" is the note's name (then the name of the copy
// saved beside it).
#define IDS_NOTE_RELOADED 38
#define IDS_NOTE_CONFLICT 39
#define IDS_NOTE_WRITTEN_BACK 40
#define IDS_NOTE_SAVED_ELSEWHERE 41
#define IDS_CONFIRM_DELETE_FOR_GOOD 42
// The keyboard and screen readers, from 300. The hot key that gives the calculator the
// keyboard is held by another program: "%s" is the key's name.
#define IDS_HOT_KEY_TAKEN 300
// What screen readers say: the default actions, the display, the folded button, the note
// text, and each button's name (in the order of the button table).
#define IDS_ACTION_PRESS 301
#define IDS_ACTION_OPEN 302
#define IDS_NAME_DISPLAY 303
#define IDS_NAME_FOLDED 304
#define IDS_NAME_NOTE_TEXT 305
#define IDS_NAME_COPY 310
#define IDS_NAME_PASTE 311
#define IDS_NAME_MENU 312
#define IDS_NAME_CALCULATOR 313
#define IDS_NAME_NOTE 314
#define IDS_NAME_NEW 315
#define IDS_NAME_OPEN 316
#define IDS_NAME_CLEAR 317
#define IDS_NAME_SEVEN 318
#define IDS_NAME_EIGHT 319
#define IDS_NAME_NINE 320
#define IDS_NAME_DIVIDE 321
#define IDS_NAME_BACKSPACE 322
#define IDS_NAME_MEMORY_CLEAR 323
#define IDS_NAME_FOUR 324
#define IDS_NAME_FIVE 325
#define IDS_NAME_SIX 326
#define IDS_NAME_MULTIPLY 327
#define IDS_NAME_PERCENT 328
#define IDS_NAME_MEMORY_RECALL 329
#define IDS_NAME_ONE 330
#define IDS_NAME_TWO 331
#define IDS_NAME_THREE 332
#define IDS_NAME_PLUS 333
#define IDS_NAME_MINUS 334
#define IDS_NAME_MEMORY_ADD 335
#define IDS_NAME_ZERO 336
#define IDS_NAME_DECIMAL 337
#define IDS_NAME_CHANGE_SIGN 338
#define IDS_NAME_EQUALS 339
#define IDS_NAME_EDIT 340
#define IDS_NAME_TOOLS 341
#define IDS_NAME_PEN 342
#define IDS_NAME_DELETE 343

// Bitmaps, all 8 bits per pixel. The button pictures come in normal/pressed pairs of
// the same size and layout.
#define IDB_RESIZE_GRIP 130          // 9 x 8
#define IDB_MEMORY_MARK 172          // 5 x 5
#define IDB_FOLDED_ICON 173          // 15 x 17
#define IDB_NOTE_TOOLBAR_NORMAL 177  // 118 x 17
#define IDB_MODE_BAR_PRESSED 178     // 105 x 15
#define IDB_MODE_BAR_NORMAL 179      // 105 x 15
#define IDB_KEYPAD_PRESSED 180       // 141 x 81: the keys, and the point beside them
#define IDB_KEYPAD_NORMAL 181        // 141 x 81
#define IDB_TITLE_STRIP_PRESSED 182  // 78 x 12
#define IDB_TITLE_STRIP_NORMAL 183   // 78 x 12
#define IDB_NOTE_TOOLBAR_PRESSED 184 // 118 x 17

// Rename dialog and its controls (OK and Cancel are IDOK and IDCANCEL).
#define IDD_RENAME_NOTE 175
#define IDC_RENAME_LABEL (-1)
#define IDC_RENAME_NAME 1000

// The program icon; the lowest icon id is the one the desktop shows for the file.
#define IDI_FLIPSUM 1

// Tools > Forget my handwriting, and the question it asks first.
#define IDS_TOOLS_FORGET_HANDWRITING 62
#define IDS_CONFIRM_FORGET_HANDWRITING 63
#endif
// Recognized words: the pick list's item that turns a word back into its ink, and the Tools
// menu's item that offers the other readings of the word at the caret.
#define IDS_ALTERNATE_INK 60
#define IDS_TOOLS_ALTERNATES 61
