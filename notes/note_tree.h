#pragma once
// Finds the note files of a folder tree: every "*.pwi" file (extension in any case) in
// the folder and its subfolders, named by its path relative to the folder without the
// extension ("Note1", "Work\Plan"). Linked folders (junctions, symbolic links) are not
// followed, and the search goes no deeper than MaxNoteFolderDepth, so a loop in the file
// system cannot hang it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

constexpr int MaxNoteFolderDepth = 32;

// One entry of a folder listing; the name is only valid while the entry is visited.
struct FolderEntry {
    std::u16string_view name;
    bool isFolder = false;
    bool isLink = false; // a reparse point
};

using FolderVisitFn = std::function<void(const FolderEntry& entry)>;
// Lists one folder, handing every entry to `visit` in turn; an unreadable folder has none.
using ListFolderFn = std::function<void(const std::u16string& folder, const FolderVisitFn& visit)>;

// Called once per note with its relative name, valid only during the call.
using NoteFoundFn = std::function<void(std::u16string_view relativeName)>;

// Walks `root` and reports each note; returns how many were found.
int EnumerateNoteTree(const std::u16string& root, const ListFolderFn& list,
                      const NoteFoundFn& found);

// The note name of a file name: the name without ".pwi" (any case), or empty when the
// file is not a note ("x.pwi.bak", "pwi", "x.txt").
std::u16string_view NoteNameOfFile(std::u16string_view fileName);

// The notes one search found, in the order found. The names lie back to back in one
// buffer, each terminated, so that thousands of them cost little more than their text.
class FoundNotes {
public:
    // Forgets every name and gives the memory back; later names are relative to `root`.
    void Start(std::u16string root);
    void Add(std::u16string_view relativeName);

    std::size_t Count() const { return starts.size(); }
    // The i-th name found, terminated.
    const char16_t* Name(std::size_t i) const { return names.data() + starts[i]; }
    // The file of the i-th note: the root, a backslash, the name and ".pwi".
    std::u16string Path(std::size_t i) const;
    // The positions of the names in the pick list's order (CompareNames); equal names keep
    // the order found.
    std::vector<std::uint32_t> SortedOrder() const;

private:
    std::u16string root;
    std::u16string names;
    std::vector<std::uint32_t> starts;
};
