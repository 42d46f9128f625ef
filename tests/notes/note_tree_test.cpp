/*
 * Tests note enumeration against an in-memory folder tree. Tree gives EnumerateNoteTree a lister
 * that replays the stored entries and counts its calls. Enumerate gathers the reported names and
 * checks them against the returned count. The FoundNotes test covers sort order, stable ties, path
 * building and the reset done by Start.
 */
#include "notes/note_tree.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A folder tree in memory: folder path -> entries.
struct Tree {
    std::map<std::u16string, std::vector<FolderEntry>> folders;
    // Incremented on every listing request, whether or not the folder is in the map.
    int listings = 0;
    ListFolderFn Lister() {
        // Captures this, so the returned function must not outlive the Tree.
        return [this](const std::u16string& folder, const FolderVisitFn& visit) {
            ++listings;
            // A folder absent from the map lists nothing, which is how a missing folder is
            // modelled.
            if (auto it = folders.find(folder); it != folders.end()) {
                for (const FolderEntry& entry : it->second) {
                    visit(entry);
                }
            }
        };
    }
};

std::vector<std::u16string> Enumerate(Tree& tree, const std::u16string& root) {
    std::vector<std::u16string> found;
    int count = EnumerateNoteTree(root, tree.Lister(),
                                  [&](std::u16string_view name) { found.emplace_back(name); });
    // The count EnumerateNoteTree returns must equal the number of names handed to the callback.
    EXPECT_EQ(count, static_cast<int>(found.size()));
    return found;
}

TEST(NoteTree, ListsNotesOfEveryFolderByRelativeNameOnly) {
    Tree tree;
    // Only files ending in .pwi, in any case, are notes. '.', '..', 'x.pwi.bak', 'readme.txt' and
    // a bare 'pwi' are not, and the folder 'y.pwi' is entered rather than reported. Names come
    // back relative to the root, without the extension.
    tree.folders[u"C:\\N"] = {{u"."},     {u".."},        {u"Note1.pwi"},
                              {u"x.PWI"}, {u"x.pwi.bak"}, {u"readme.txt"},
                              {u"pwi"},   {u"Sub", true}, {u"y.pwi", true}};
    // '.' and '..' flagged as folders must be skipped, not recursed into.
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
    // The third field flags Loop as linked, so its b.pwi must not be reported.
    tree.folders[u"C:\\N"] = {{u"a.pwi"}, {u"Loop", true, true}};
    tree.folders[u"C:\\N\\Loop"] = {{u"b.pwi"}};
    EXPECT_EQ(Enumerate(tree, u"C:\\N"), std::vector<std::u16string>{u"a"});
}

TEST(NoteTree, DepthIsBoundedEvenWhenTheFileSystemLoopsWithoutLinks) {
    Tree tree;
    // Every folder seems to hold a subfolder "d": an endless tree.
    ListFolderFn endless = [&](const std::u16string&, const FolderVisitFn& visit) {
        ++tree.listings;
        visit({u"n.pwi"});
        visit({u"d", true});
    };
    int count = EnumerateNoteTree(u"C:\\N", endless, [](std::u16string_view) {});
    // Each level holds one note, so both numbers equal the levels listed: the root plus
    // MaxNoteFolderDepth nested 'd' folders.
    EXPECT_EQ(count, MaxNoteFolderDepth + 1);
    EXPECT_EQ(tree.listings, MaxNoteFolderDepth + 1);
}

TEST(FoundNotes, SortsInThePickListsOrderKeepingTheOrderFoundForEqualNames) {
    FoundNotes found;
    found.Start(u"C:\\N");
    // Case aside and numbers by value; a character beyond the basic plane (surrogates,
    // 0xD8xx) after everything in it.
    const std::vector<std::u16string> names = {u"beta",   u"Zeta", u"Sub\\a", u"Item 10",
                                               u"Zeta",   u"\U0001F600", u"\u00E9t\u00E9", u"",
                                               u"Item 2"};
    for (const std::u16string& name : names) {
        found.Add(name);
    }
    ASSERT_EQ(found.Count(), names.size());
    std::vector<std::u16string> sorted;
    // SortedOrder yields indices in the order of Add, which Name maps back to text.
    for (const std::uint32_t i : found.SortedOrder()) {
        sorted.push_back(found.Name(i));
    }
    const std::vector<std::u16string> expected = {
        u"",     u"beta", u"Item 2", u"Item 10", u"Sub\\a", u"Zeta", u"Zeta", u"\u00E9t\u00E9",
        u"\U0001F600"};
    EXPECT_EQ(sorted, expected);
    // The second "Zeta" was found after the first, at 4 against 1.
    const std::vector<std::uint32_t> order = found.SortedOrder();
    // Indices 1 and 4 are the two 'Zeta' adds, so equal names keep the order they were added in.
    EXPECT_EQ(order[5], 1u);
    EXPECT_EQ(order[6], 4u);

    // Path joins the root, a backslash, the relative name and .pwi, and index 2 is 'Sub\a'.
    EXPECT_EQ(found.Path(2), u"C:\\N\\Sub\\a.pwi");
    // Start replaces the root and empties what was found.
    found.Start(u"D:\\M");
    EXPECT_EQ(found.Count(), 0u);
    found.Add(u"x");
    EXPECT_EQ(found.Path(0), u"D:\\M\\x.pwi");
}

} // namespace
