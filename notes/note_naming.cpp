/*
 * Turns a note's text into a safe file name and picks a path for a new note that replaces no
 * existing file. FirstLineName cuts the candidate, SafeFileName cleans it, and NewNotePath tries
 * that name, then it numbered, then the base name numbered, asking the caller's exists function
 * about each path. IsPlausibleNoteFolder checks a typed folder part by part with the same name
 * rules, and IsOwnTemporaryName recognizes files left by unfinished saves.
 */
#include "notes/note_naming.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::u16string_view Extension = u".pwi";

bool IsForbiddenInFileName(char16_t c) {
    return c < 32 || std::u16string_view(u"\\/:*?\"<>|").find(c) != std::u16string_view::npos;
}

// Characters that show nothing of their own but change how the text around them reads: C1
// controls, and the marks, embeddings, overrides and isolates of bidirectional text, with
// which "txt.exe" can show as "exe.txt".
bool IsInvisibleFormatting(char16_t c) {
    return (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool IsHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

char16_t AsciiUpper(char16_t c) {
    return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c;
}

// Only ASCII letters are folded, so "con" matches "CON" while every other character must match
// exactly.
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) {
            return false;
        }
    }
    return true;
}

// Device names stay reserved with any extension: "con.txt" is the console too.
bool IsReservedDeviceName(std::u16string_view name) {
    static constexpr std::array<std::u16string_view, 22> Reserved = {
        u"CON",  u"PRN",  u"AUX",  u"NUL",  u"COM1", u"COM2", u"COM3", u"COM4",
        u"COM5", u"COM6", u"COM7", u"COM8", u"COM9", u"LPT1", u"LPT2", u"LPT3",
        u"LPT4", u"LPT5", u"LPT6", u"LPT7", u"LPT8", u"LPT9"};
    // The stem runs to the first dot, or is the whole name without one; "com1.backup.txt" gives
    // "com1", and trailing spaces go, so "nul .txt" is caught as well.
    std::u16string_view stem = name.substr(0, name.find(u'.'));
    while (!stem.empty() && stem.back() == u' ') {
        stem.remove_suffix(1);
    }
    for (std::u16string_view reserved : Reserved) {
        if (EqualsIgnoringCase(stem, reserved)) {
            return true;
        }
    }
    return false;
}

bool IsSpace(char16_t c) {
    return c == u' ';
}
bool IsLineBreak(char16_t c) {
    return c == u'\r' || c == u'\n';
}

} // namespace

std::u16string FirstLineName(std::u16string_view text, int max) {
    std::size_t start = 0;
    // Example with max 32: "\r\n  Plans  \r\nmore" gives "Plans". The cut counts UTF-16 units, so
    // it can split a surrogate pair, whose lone half SafeFileName later turns into '_'.
    while (start < text.size() && (IsSpace(text[start]) || IsLineBreak(text[start]))) {
        ++start;
    }
    std::size_t end = start;
    while (end < text.size() && !IsLineBreak(text[end]) &&
           end - start < static_cast<std::size_t>(max)) {
        ++end;
    }
    while (end > start && IsSpace(text[end - 1])) {
        --end;
    }
    return std::u16string(text.substr(start, end - start));
}

std::u16string SafeFileName(std::u16string_view name) {
    std::u16string safe;
    for (const char16_t c : name) {
        if (!IsInvisibleFormatting(c)) {
            safe += c;
        }
    }
    for (std::size_t i = 0; i < safe.size(); ++i) {
        const char16_t c = safe[i];
        if (IsHighSurrogate(c) && i + 1 < safe.size() && IsLowSurrogate(safe[i + 1])) {
            ++i; // a whole character beyond the first 65,536
        } else if (IsForbiddenInFileName(c) || IsHighSurrogate(c) || IsLowSurrogate(c)) {
            safe[i] = u'_'; // half a character cannot be stored as a name
        }
    }
    // Runs after the replacements, so "Notes..." becomes "Notes" and a name of only dots and
    // spaces becomes empty.
    while (!safe.empty() && (safe.back() == u'.' || safe.back() == u' ')) {
        safe.pop_back();
    }
    // Checked on the final name: "con." loses its dot first and is then cleared.
    if (IsReservedDeviceName(safe)) {
        safe.clear();
    }
    return safe;
}

std::u16string NoteTitle(std::u16string_view path) {
    // With no backslash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name. Only the last extension goes: "a.b.pwi" gives "a.b".
    std::u16string_view name = path.substr(path.find_last_of(u'\\') + 1);
    if (const std::size_t dot = name.find_last_of(u'.'); dot != std::u16string_view::npos) {
        name = name.substr(0, dot);
    }
    return std::u16string(name);
}

std::u16string FolderOf(std::u16string_view path) {
    const std::size_t slash = path.find_last_of(u'\\');
    return slash == std::u16string_view::npos ? std::u16string()
                                              : std::u16string(path.substr(0, slash));
}

bool IsUsableNoteName(std::u16string_view name) {
    return !name.empty() && SafeFileName(name) == name;
}

std::u16string NotePath(std::u16string_view folder, std::u16string_view name) {
    std::u16string path(folder);
    path += u'\\';
    path += name;
    path += Extension;
    return path;
}

std::u16string NumberedNoteName(std::u16string_view folder, std::u16string_view baseName,
                                const FileExistsFn& exists) {
    // Example: with "Note1" and "Note2" taken, base "Note" gives "Note3". The path grows only when
    // n gains a digit, so the loop ends at the first free name or the first path that is too long.
    for (int n = 1;; ++n) {
        std::u16string name(baseName);
        for (char c : std::to_string(n)) {
            name += static_cast<char16_t>(c);
        }
        std::u16string path = NotePath(folder, name);
        // Length is checked before the lookup, so no path over MaxNotePath is ever asked about.
        if (path.size() > MaxNotePath) {
            return {};
        }
        if (!exists(path)) {
            return name;
        }
    }
}

std::u16string NumberedNotePath(std::u16string_view folder, std::u16string_view baseName,
                                const FileExistsFn& exists) {
    std::u16string name = NumberedNoteName(folder, baseName, exists);
    return name.empty() ? name : NotePath(folder, name);
}

std::u16string NewNotePath(std::u16string_view folder, std::u16string_view firstLine,
                           std::u16string_view baseName, const FileExistsFn& exists) {
    std::u16string name = SafeFileName(firstLine);
    if (name.empty()) {
        return NumberedNotePath(folder, baseName, exists);
    }
    std::u16string path = NotePath(folder, name);
    // A title whose own path is too long takes the numbered route too; if even "<title>1" cannot
    // fit, the base name is numbered instead.
    if (path.size() <= MaxNotePath && !exists(path)) {
        return path;
    }
    // The title is taken: number it rather than replace the other note.
    path = NumberedNotePath(folder, name, exists);
    return path.empty() ? NumberedNotePath(folder, baseName, exists) : path;
}

bool IsPlausibleNoteFolder(std::u16string_view folder) {
    if (folder.size() > MaxNoteFolder) {
        return false;
    }
    std::u16string_view rest;
    if (folder.size() >= 2 && folder[1] == u':' && AsciiUpper(folder[0]) >= u'A' &&
        AsciiUpper(folder[0]) <= u'Z') {
        rest = folder.substr(2); // "C:" alone is the root of the drive
        if (rest.empty()) {
            return true;
        }
    } else if (folder.substr(0, 2) == u"\\\\") {
        // For "\\server\share", rest is "\server\share" with two backslashes, so both a server and
        // a share are needed; the loop below then checks each part.
        rest = folder.substr(1); // "\\server\share": the server is the first part
        if (std::count(rest.begin(), rest.end(), u'\\') < 2) {
            return false;
        }
    } else {
        return false; // relative, or empty
    }
    // Every part after the root is a plain name: no "." or "..", no empty part, nothing a
    // file name cannot hold, no device name.
    while (!rest.empty()) {
        // Each part must follow a backslash, so "C:Notes" fails; a trailing backslash leaves an
        // empty part, so "C:\" and "C:\Notes\" fail while "C:" passes.
        if (rest.front() != u'\\') {
            return false;
        }
        rest.remove_prefix(1);
        const std::size_t end = std::min(rest.find(u'\\'), rest.size());
        if (!IsUsableNoteName(rest.substr(0, end))) {
            return false;
        }
        rest.remove_prefix(end);
    }
    return true;
}

bool IsOwnTemporaryName(std::u16string_view fileName) {
    constexpr std::u16string_view Prefix = u"pwi";
    constexpr std::u16string_view Suffix = u".tmp";
    // The length bounds allow one to four digits, 8 to 11 units in all; prefix and suffix match in
    // any ASCII case, so "PWI1A.TMP" counts.
    if (fileName.size() < Prefix.size() + 1 + Suffix.size() ||
        fileName.size() > Prefix.size() + 4 + Suffix.size() ||
        !EqualsIgnoringCase(fileName.substr(0, Prefix.size()), Prefix) ||
        !EqualsIgnoringCase(fileName.substr(fileName.size() - Suffix.size()), Suffix)) {
        return false;
    }
    const std::u16string_view digits =
        fileName.substr(Prefix.size(), fileName.size() - Prefix.size() - Suffix.size());
    return std::all_of(digits.begin(), digits.end(), IsHexDigit);
}
