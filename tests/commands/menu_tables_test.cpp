/*
 * Tests the menu logic that needs no window: which Edit items are enabled for a pane's state,
 * which zoom command carries a mark, where each popup menu is placed, and the shape of the menu
 * tables. FakePane answers the NotePaneQueries calls from its public flags, and Enabled finds one
 * command's state in a computed EditMenuEnabling. Tests set the flags, call
 * ComputeEditMenuEnabling, and read the result back through Enabled.
 */
#include "shell/command_ids.h"
#include "shell/menu_tables.h"

#include <gtest/gtest.h>

namespace {

// Each query returns its flag unchanged; askedCanUndo records whether CanUndo was called at all,
// so a test can prove the call was skipped.
struct FakePane : NotePaneQueries {
    bool selection = false, modified = false, undo = false, redo = false, paste = false;
    bool askedCanUndo = false;
    bool HasSelection() override { return selection; }
    bool IsModified() override { return modified; }
    bool CanUndo() override {
        askedCanUndo = true;
        return undo;
    }
    bool CanRedo() override { return redo; }
    bool CanPaste() override { return paste; }
};

// Scans the items for the first matching commandId. A missing command records a non-fatal failure
// and returns false, so an EXPECT_TRUE on it fails twice and an EXPECT_FALSE still reports the
// gap.
bool Enabled(const EditMenuEnabling& enabling, int command) {
    for (const MenuItemState& item : enabling.items) {
        if (item.commandId == command) {
            return item.enabled;
        }
    }
    ADD_FAILURE() << "command " << command << " not in the Edit menu's enabling";
    return false;
}

// First pass: every flag false. Second pass turns on selection, paste and redo only, yet Undo
// stays off because modified and undo are still false.
TEST(EditMenuEnabling, NothingSelectedGraysCutCopyClearButNotSelectAllOrClearAll) {
    FakePane pane;
    EditMenuEnabling enabling = ComputeEditMenuEnabling(pane);
    for (int command :
         {CommandId(Command::Cut), CommandId(Command::NoteCopy), CommandId(Command::Clear),
          CommandId(Command::Undo), CommandId(Command::Redo), CommandId(Command::NotePaste)}) {
        EXPECT_FALSE(Enabled(enabling, command)) << command;
    }
    EXPECT_TRUE(Enabled(enabling, CommandId(Command::SelectAll)));
    EXPECT_TRUE(Enabled(enabling, CommandId(Command::ClearAll)));

    pane.selection = pane.paste = pane.redo = true;
    enabling = ComputeEditMenuEnabling(pane);
    for (int command :
         {CommandId(Command::Cut), CommandId(Command::NoteCopy), CommandId(Command::Clear),
          CommandId(Command::NotePaste), CommandId(Command::Redo)}) {
        EXPECT_TRUE(Enabled(enabling, command)) << command;
    }
}

// Undo needs both modified and CanUndo; with modified false the pane must not be asked, so the
// check on modified comes first.
TEST(EditMenuEnabling, UndoNeedsChangesAndIsNotAskedWithoutThem) {
    FakePane pane;
    pane.undo = true;
    EXPECT_FALSE(Enabled(ComputeEditMenuEnabling(pane), CommandId(Command::Undo)));
    EXPECT_FALSE(pane.askedCanUndo);

    pane.modified = true;
    EXPECT_TRUE(Enabled(ComputeEditMenuEnabling(pane), CommandId(Command::Undo)));
    EXPECT_TRUE(pane.askedCanUndo);

    pane.undo = false;
    EXPECT_FALSE(Enabled(ComputeEditMenuEnabling(pane), CommandId(Command::Undo)));
}

// Only 75, 100, 150, 200 and 300 map to a command; 125, 0 and a negative percent give 0, meaning
// no mark.
TEST(ZoomMarks, OnlyTheFiveMenuZoomsCarryAMark) {
    struct Case {
        int percent, command;
    } cases[] = {{75, CommandId(Command::Zoom75)},
                 {100, CommandId(Command::Zoom100)},
                 {150, CommandId(Command::Zoom150)},
                 {200, CommandId(Command::Zoom200)},
                 {300, CommandId(Command::Zoom300)},
                 {125, 0},
                 {0, 0},
                 {-100, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomCommandFor(c.percent), c.command) << c.percent;
    }
}

// The numbers the placement functions must give: with 200 both Edit and Tools get y 165 and bottom
// alignment; Tools sits at x 28 for a second argument of 26, Edit at x 2.
TEST(MenuPlacementRules, AppMenuHangsFromTheRightEdgeEditAndToolsRiseFromTheToolbar) {
    MenuPlacement app = AppMenuPlacement(125, 0);
    EXPECT_EQ(app.x, 125);
    EXPECT_EQ(app.y, 13);
    EXPECT_TRUE(app.rightAlign);
    EXPECT_FALSE(app.bottomAlign);

    MenuPlacement edit = EditMenuPlacement(200);
    EXPECT_EQ(edit.x, 2);
    EXPECT_EQ(edit.y, 165);
    EXPECT_TRUE(edit.bottomAlign);

    MenuPlacement tools = ToolsMenuPlacement(200, 26);
    EXPECT_EQ(tools.x, 28);
    EXPECT_EQ(tools.y, 165);
    EXPECT_TRUE(tools.bottomAlign);
}

// Separators carry stringId 0 and every other kind a positive one. Tools must hold exactly one
// submenu and one checked item.
TEST(MenuTables, EveryCommandItemHasATextAndToolsHoldsTheOptionsSubmenu) {
    for (auto items : {OptionsMenuItems(), ToolsMenuItems(), EditMenuItems(), AppMenuItems()}) {
        for (const MenuItemDef& item : items) {
            if (item.kind == MenuEntry::Separator) {
                EXPECT_EQ(item.stringId, 0);
            } else {
                EXPECT_GT(item.stringId, 0);
            }
        }
    }
    int submenus = 0, checked = 0;
    for (const MenuItemDef& item : ToolsMenuItems()) {
        submenus += item.kind == MenuEntry::Submenu;
        checked += item.kind == MenuEntry::CheckedItem;
    }
    EXPECT_EQ(submenus, 1);
    EXPECT_EQ(checked, 1);
}

} // namespace
