#include "notes/note_tree.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A folder tree in memory: folder path -> entries.
struct Tree {
    std::map<std::u16string, std::vector<FolderEntry>> folders;
    int listings = 0;
    ListFolderFn Lister() {
        return [this](const std::u16string& folder) {
            ++listings;
            auto it = folders.find(folder);
            return it == folders.end() ? std::vector<FolderEntry>{} : it->second;
        };
    }
};

std::vector<std::u16string> Enumerate(Tree& tree, const std::u16string& root) {
    std::vector<std::u16string> found;
    int count = EnumerateNoteTree(root, tree.Lister(),
                                  [&](const std::u16string& name) { found.push_back(name); });
    EXPECT_EQ(count, static_cast<int>(found.size()));
    return found;
}

TEST(NoteTree, ListsNotesOfEveryFolderByRelativeNameOnly) {
    Tree tree;
    tree.folders[u"C:\\N"] = {{u"."},     {u".."},        {u"Note1.pwi"},
                              {u"x.PWI"}, {u"x.pwi.bak"}, {u"readme.txt"},
                              {u"pwi"},   {u"Sub", true}, {u"y.pwi", true}};
    tree.folders[u"C:\\N\\Sub"] = {{u".", true}, {u"..", true}, {u"Plan.pwi"}};
    tree.folders[u"C:\\N\\y.pwi"] = {{u"Inner.pwi"}};
    std::vector<std::u16string> expected = {u"Note1", u"x", u"Sub\\Plan", u"y.pwi\\Inner"};
    EXPECT_EQ(Enumerate(tree, u"C:\\N"), expected);
}

TEST(NoteTree, MissingFolderGivesNothing) {
    Tree tree;
    EXPECT_TRUE(Enumerate(tree, u"C:\\Nowhere").empty());
}

TEST(NoteTree, LinkedFoldersAreNotFollowed) {
    Tree tree;
    tree.folders[u"C:\\N"] = {{u"a.pwi"}, {u"Loop", true, true}};
    tree.folders[u"C:\\N\\Loop"] = {{u"b.pwi"}};
    EXPECT_EQ(Enumerate(tree, u"C:\\N"), std::vector<std::u16string>{u"a"});
}

TEST(NoteTree, DepthIsBoundedEvenWhenTheFileSystemLoopsWithoutLinks) {
    Tree tree;
    // Every folder seems to hold a subfolder "d": an endless tree.
    ListFolderFn endless = [&](const std::u16string&) {
        ++tree.listings;
        return std::vector<FolderEntry>{{u"n.pwi"}, {u"d", true}};
    };
    int count = EnumerateNoteTree(u"C:\\N", endless, [](const std::u16string&) {});
    EXPECT_EQ(count, MaxNoteFolderDepth + 1);
    EXPECT_EQ(tree.listings, MaxNoteFolderDepth + 1);
}

} // namespace
