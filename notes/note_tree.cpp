#include "notes/note_tree.h"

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
        std::u16string path = folder + u'\\' + entry.name;
        if (entry.isFolder) {
            if (entry.name == u"." || entry.name == u".." || entry.isLink ||
                depth >= MaxNoteFolderDepth) {
                continue;
            }
            count += Walk(path, rootLength, depth + 1, list, found);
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
