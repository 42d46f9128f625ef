/*
 * Walks a folder tree through a caller-supplied listing function and reports each .pwi file by its
 * root-relative path without the extension. Walk reuses one path string, appending each entry and
 * cutting it back. FoundNotes packs the reported names into one terminated buffer with an offset
 * per name, and SortedOrder gives indices in CompareNames order without moving any name.
 */
#include "notes/note_tree.h"

#include "picklist/name_order.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace {

// Compares against "pwi", folding only ASCII capitals, so "PwI" matches and "pwix" fails the
// length check.
bool IsPwi(std::u16string_view extension) {
    if (extension.size() != 3) {
        return false;
    }
    const char16_t lower[] = u"pwi";
    for (std::size_t i = 0; i < 3; ++i) {
        char16_t c = extension[i];
        if (c >= u'A' && c <= u'Z') {
            c = c - u'A' + u'a';
        }
        if (c != lower[i]) {
            return false;
        }
    }
    return true;
}

// `path` holds the folder being listed; each subfolder and note name is appended to it
// in turn and taken off again, so the walk builds no string per entry.
int Walk(std::u16string& path, std::size_t rootLength, int depth, const ListFolderFn& list,
         const NoteFoundFn& found) {
    int count = 0;
    // Copied because path changes while list still holds a reference to the folder being listed;
    // its size is the length each entry is cut back to.
    const std::u16string folder = path;
    list(folder, [&](const FolderEntry& entry) {
        std::u16string_view name = entry.name;
        if (entry.isFolder) {
            // Skips dot entries and reparse points, and once depth reaches MaxNoteFolderDepth
            // skips every subfolder, while files at that depth still count.
            if (name == u"." || name == u".." || entry.isLink || depth >= MaxNoteFolderDepth) {
                return;
            }
        } else {
            name = NoteNameOfFile(name);
            if (name.empty()) {
                return;
            }
        }
        path += u'\\';
        path += name;
        if (entry.isFolder) {
            count += Walk(path, rootLength, depth + 1, list, found);
        } else {
            // With root "C:\N" (rootLength 5) and path "C:\N\Work\Plan", the name reported is
            // "Work\Plan".
            found(std::u16string_view(path).substr(rootLength));
            ++count;
        }
        path.resize(folder.size());
    });
    return count;
}

} // namespace

std::u16string_view NoteNameOfFile(std::u16string_view fileName) {
    const std::size_t dot = fileName.rfind(u'.');
    // The last dot decides, so "x.pwi.bak" is no note; a dot at index 0 is a bare ".pwi" with no
    // name.
    if (dot == std::u16string_view::npos || dot == 0 || !IsPwi(fileName.substr(dot + 1))) {
        return {};
    }
    return fileName.substr(0, dot);
}

int EnumerateNoteTree(const std::u16string& root, const ListFolderFn& list,
                      const NoteFoundFn& found) {
    std::u16string path = root;
    // Relative names start after the root and its backslash.
    return Walk(path, root.size() + 1, 0, list, found);
}

void FoundNotes::Start(std::u16string newRoot) {
    root = std::move(newRoot);
    // Swapping with empty containers gives back their capacity, which clear() would keep.
    std::u16string().swap(names);
    std::vector<std::uint32_t>().swap(starts);
}

void FoundNotes::Add(std::u16string_view relativeName) {
    starts.push_back(static_cast<std::uint32_t>(names.size()));
    names += relativeName;
    names += u'\0';
}

std::u16string FoundNotes::Path(std::size_t i) const {
    return root + u'\\' + Name(i) + u".pwi";
}

std::vector<std::uint32_t> FoundNotes::SortedOrder() const {
    std::vector<std::uint32_t> order(Count());
    std::iota(order.begin(), order.end(), 0u);
    // The pick list's own order, so that the names arrive there in order.
    std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        return CompareNames(Name(a), Name(b)) < 0;
    });
    return order;
}
