#pragma once
// Finds the note files of a folder tree: every "*.pwi" file (extension in any case) in
// the folder and its subfolders, named by its path relative to the folder without the
// extension ("Note1", "Work\Plan"). Linked folders (junctions, symbolic links) are not
// followed, and the search goes no deeper than MaxNoteFolderDepth, so a loop in the file
// system cannot hang it.
#include <functional>
#include <string>
#include <vector>

constexpr int MaxNoteFolderDepth = 32;

struct FolderEntry {
    std::u16string name;
    bool isFolder = false;
    bool isLink = false; // a reparse point
};

// Lists one folder; an unreadable folder gives no entries.
using ListFolderFn = std::function<std::vector<FolderEntry>(const std::u16string& folder)>;

// Called once per note with its relative name; returns nothing.
using NoteFoundFn = std::function<void(const std::u16string& relativeName)>;

// Walks `root` and reports each note; returns how many were found.
int EnumerateNoteTree(const std::u16string& root, const ListFolderFn& list,
                      const NoteFoundFn& found);

// The note name of a file name: the name without ".pwi" (any case), or empty when the
// file is not a note ("x.pwi.bak", "pwi", "x.txt").
std::u16string NoteNameOfFile(const std::u16string& fileName);
