#pragma once
// The edit commands of the Edit and Tools menus on the note pane's content.
enum class NoteEdit { Cut, Copy, Paste, Clear, SelectAll, Recognize, ClearAll, Undo, Redo, Alternates, ForgetHandwriting };
