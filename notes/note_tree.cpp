#include "notes/note_tree.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace {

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

int Walk(const std::u16string& folder, std::size_t rootLength, int depth, const ListFolderFn& list,
         const NoteFoundFn& found) {
    int count = 0;
    for (const FolderEntry& entry : list(folder)) {
        if (entry.isFolder) {
            if (entry.name == u"." || entry.name == u".." || entry.isLink ||
                depth >= MaxNoteFolderDepth) {
                continue;
            }
            count += Walk(folder + u'\\' + entry.name, rootLength, depth + 1, list, found);
        } else {
            std::u16string name = NoteNameOfFile(entry.name);
            if (!name.empty()) {
                found((folder + u'\\' + name).substr(rootLength));
                ++count;
            }
        }
    }
    return count;
}

} // namespace

std::u16string NoteNameOfFile(const std::u16string& fileName) {
    std::size_t dot = fileName.rfind(u'.');
    if (dot == std::u16string::npos || dot == 0 ||
        !IsPwi(std::u16string_view(fileName).substr(dot + 1))) {
        return {};
    }
    return fileName.substr(0, dot);
}

int EnumerateNoteTree(const std::u16string& root, const ListFolderFn& list,
                      const NoteFoundFn& found) {
    // Relative names start after the root and its backslash.
    return Walk(root, root.size() + 1, 0, list, found);
}

void FoundNotes::Start(std::u16string newRoot) {
    root = std::move(newRoot);
    std::u16string().swap(names);
    std::vector<std::uint32_t>().swap(starts);
}

void FoundNotes::Add(const std::u16string& relativeName) {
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
    // char16_t compares as unsigned code units, the order of wcscmp on 16-bit units.
    std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        return std::u16string_view(Name(a)) < std::u16string_view(Name(b));
    });
    return order;
}
