#pragma once
// How notes get their file names. A new note is named after its first text line, made
// safe as a file name; a note without a usable first line, or whose name is taken, gets
// the base name and the first free number ("Note1", "Note2", ...). Existing notes are
// never replaced by a new one.
#include <functional>
#include <string>
#include <string_view>

// Longest note path a 260-unit path buffer holds, without its terminator.
constexpr std::size_t MaxNotePath = 259;

// Longest name taken from a note's first line.
constexpr int NoteNameLength = 32;

// Longest note folder that still holds a note of the longest name: "<folder>\<name>.pwi".
constexpr std::size_t MaxNoteFolder = MaxNotePath - 1 - NoteNameLength - 4;

// The first line of `text`: leading line breaks and spaces skipped, cut at the next line
// break or after `max` characters, trailing spaces removed.
std::u16string FirstLineName(std::u16string_view text, int max);

// `name` made fit to be a file name: characters a file name cannot hold (\ / : * ? " < >
// |, control characters and halves of surrogate pairs) become '_'; C1 controls and the
// bidirectional formatting characters, which would make the name display as something
// else, go, as do trailing dots and spaces. Empty when nothing is left or the result is a
// reserved device name (CON, NUL, COM1, ...).
std::u16string SafeFileName(std::u16string_view name);

// The name the user knows a note by: its file name without the extension.
std::u16string NoteTitle(std::u16string_view path);

// The folder part of a path ("C:\\Notes" of "C:\\Notes\\a.pwi"); empty without one.
std::u16string FolderOf(std::u16string_view path);

// Whether `name` can be used as it stands as a note's file name (no change by
// SafeFileName and not empty).
bool IsUsableNoteName(std::u16string_view name);

// Whether `folder` can be a note folder as it is written: a full path ("C:", "C:\Notes",
// "\\server\share\Notes") whose every part is a plain name, short enough to hold a note
// of the longest name. Whether it exists is not looked at.
bool IsPlausibleNoteFolder(std::u16string_view folder);

// Whether `fileName` is a temporary file of an unfinished save ("pwi" and up to four
// hexadecimal digits, ".tmp").
bool IsOwnTemporaryName(std::u16string_view fileName);

using FileExistsFn = std::function<bool(const std::u16string& path)>;

// "<folder>\<name>.pwi".
std::u16string NotePath(std::u16string_view folder, std::u16string_view name);

// "<folder>\<baseName><n>.pwi" for the smallest n >= 1 that names no file, or empty when
// no such path fits MaxNotePath.
std::u16string NumberedNotePath(std::u16string_view folder, std::u16string_view baseName,
                                const FileExistsFn& exists);

// The numbered name itself ("<baseName><n>"), as the rename dialog suggests it.
std::u16string NumberedNoteName(std::u16string_view folder, std::u16string_view baseName,
                                const FileExistsFn& exists);

// The file a new note is saved to: named after `firstLine` when that gives a safe name
// ("Plans.pwi"), numbered after it when that file exists ("Plans1.pwi"), numbered after
// `baseName` when the line gives no name ("Note1.pwi"). Empty when no path fits.
std::u16string NewNotePath(std::u16string_view folder, std::u16string_view firstLine,
                           std::u16string_view baseName, const FileExistsFn& exists);
