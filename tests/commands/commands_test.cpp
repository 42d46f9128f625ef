// Commands and popup menus of the running program, driven in-process: real menus opened
// by the buttons and answered from a timer, message boxes answered by a hook.
#include "ink/rich_ink.h"
#include "shell/command_ids.h"
#include "shell/startup_shortcut.h"
#include "tests/commands/menu_driver_win.h"
#include "tests/shell/app_fixture_win.h"

#include <gtest/gtest.h>
#include <shlobj.h>

namespace {

// The note pane with fixed answers to the queries the menus make; every other message
// reaches the pane as before.
struct FakePaneState {
    // Canned answers to the pane queries the menus make. askedCanUndo records whether EM_CANUNDO
    // was sent at all.
    LRESULT selection = 0, modified = 0, canUndo = 0, canRedo = 0, canPaste = 0, zoom = 100;
    bool askedCanUndo = false;
};

// Subclasses the pane window by swapping its window procedure, and puts the old one back in the
// destructor. The procedure finds its object through one static pointer, so only one FakePane may
// exist at a time. Copying is deleted so the procedure is restored only once.
class FakePane {
public:
    explicit FakePane(HWND paneWindow) : hwnd(paneWindow) {
        instance = this;
        previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
    }
    ~FakePane() {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        instance = nullptr;
    }
    FakePane(const FakePane&) = delete;
    FakePane& operator=(const FakePane&) = delete;

    FakePaneState state;

private:
    // Answers the six queries from state. Every other message, painting and input included, goes
    // on to the previous procedure.
    static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
        FakePaneState& pane = instance->state;
        switch (msg) {
        case RIM_HASSELECTION: return pane.selection;
        case EM_GETMODIFY: return pane.modified;
        case EM_CANUNDO: pane.askedCanUndo = true; return pane.canUndo;
        case RIM_CANREDO: return pane.canRedo;
        case EM_CANPASTE: return pane.canPaste;
        case RIM_GETZOOM: return pane.zoom;
        default: return CallWindowProcW(instance->previous, window, msg, wParam, lParam);
        }
    }

    static inline FakePane* instance = nullptr;
    HWND hwnd;
    WNDPROC previous = nullptr;
};

// Both read the item state by command id, so they work while the menu is open and whatever the
// item's position.
bool Grayed(HMENU menu, int command) {
    return (GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) != 0;
}
bool Checked(HMENU menu, int command) {
    return (GetMenuState(menu, command, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// Converts the two corners of the client rectangle to screen coordinates, the coordinates
// GetWindowRect gives for the menus.
RECT ClientOnScreen(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The shortcut's path in the user's startup folder. Passing TRUE creates the folder if it is
// missing.
std::wstring ShortcutFile() {
    wchar_t folder[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, folder, CSIDL_STARTUP, TRUE);
    return std::wstring(folder) + L"\\Flipsum.lnk";
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class Commands : public testing::Test {
protected:
    // The shortcut is deleted before and after each test, so each test starts without one and
    // leaves none behind.
    void SetUp() override { DeleteFileW(ShortcutFile().c_str()); }
    void TearDown() override { DeleteFileW(ShortcutFile().c_str()); }
    // SendMessageW runs the command synchronously, so its effects are visible when Choose returns.
    void Choose(int id) { SendMessageW(run.hwnd, WM_COMMAND, id, 0); }
    RunningApp run;
};

TEST_F(Commands, AppMenuHangsUnderTheMenuButtonAndExitClosesTheProgram) {
    RECT menuRect{};
    // The driver's callback runs while the popup menu is open. Its rectangle is read there, before
    // the choice closes the menu.
    MenuDriver driver([&](HWND menu) {
        GetWindowRect(menu, &menuRect);
        MenuDriver::Choose(menu, 2); // Hide, Exit
    });
    RECT client = ClientOnScreen(run.hwnd);
    // Tapping the button opens the menu modally. TapButton returns only after the driver has
    // chosen and the command has run.
    run.TapButton(AppMenuButton);
    EXPECT_EQ(menuRect.right, client.right);
    EXPECT_EQ(menuRect.top, client.top + 13);
    EXPECT_FALSE(IsWindow(run.hwnd)) << "Exit closes the main window";
}

TEST_F(Commands, HideShowsItsHintOnceAndFoldsEveryTime) {
    // The hook answers every message box with IDOK and counts them.
    MessageBoxAnswerer answerer(IDOK);
    ASSERT_TRUE(run.app->core.CurrentSettings().HideMsg);
    Choose(CommandId(Command::Hide));
    EXPECT_EQ(answerer.Shown(), 1);
    EXPECT_EQ(answerer.LastText(), L"Also you can hide Tallypad by clicking on its header.");
    // Once the hint has been shown, the setting that asks for it is cleared, so the second Hide
    // below shows no box.
    EXPECT_EQ(run.app->core.CurrentSettings().HideMsg, 0);
    EXPECT_TRUE(run.app->core.CurrentSettings().Minimized);

    run.app->core.Unfold();
    Choose(CommandId(Command::Hide));
    EXPECT_EQ(answerer.Shown(), 1);
    EXPECT_TRUE(run.app->core.CurrentSettings().Minimized);
}

// The menu button is drawn released in the picture it was pressed in, whatever its command
// did to the window, and the folded button's picture is left as it was.
TEST_F(Commands, TheMenuMarkIsDrawnReleasedAfterHide) {
    MessageBoxAnswerer answerer(IDOK);
    // A snapshot of the folded picture's 15 × 17 pixels before the menu is used, to compare pixel
    // by pixel afterwards.
    const Pixels foldedBefore(run.app->backBuffers.SlotDC(FoldedPicture), 15, 17);
    MenuDriver driver([](HWND menu) { MenuDriver::Choose(menu, 1); }); // Hide
    run.TapButton(AppMenuButton);
    ASSERT_TRUE(run.app->core.CurrentSettings().Minimized);
    // The menu button is no longer pressed even though Hide folded the window while its menu was
    // open.
    EXPECT_EQ(run.app->core.Buttons()[AppMenuButton].pressed, 0);
    const Pixels folded(run.app->backBuffers.SlotDC(FoldedPicture), 15, 17);
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < 15; ++x) {
            EXPECT_EQ(folded.At(x, y), foldedBefore.At(x, y)) << x << "," << y;
        }
    }
    run.app->core.Unfold();
    const Pixels calculator(run.app->backBuffers.SlotDC(CalcPicture), CalcWidth, CalcHeight);
    ExpectButtonsDrawn(run, calculator, AppMenuButton, AppMenuButton);
}

TEST_F(Commands, ModeIconsActOnlyWhenTheyChangeTheMode) {
    // Choosing the mode already in effect leaves it, and the loop of switches checks both
    // directions.
    Choose(CommandId(Command::CalculatorMode));
    EXPECT_EQ(run.app->core.CurrentMode(), Mode::Calculator);
    Choose(CommandId(Command::NoteMode));
    EXPECT_EQ(run.app->core.CurrentMode(), Mode::Note);
    Choose(CommandId(Command::NoteMode));
    EXPECT_EQ(run.app->core.CurrentMode(), Mode::Note);
    Choose(CommandId(Command::CalculatorMode));
    EXPECT_EQ(run.app->core.CurrentMode(), Mode::Calculator);
}

TEST_F(Commands, UnusedAndUnknownIdsDoNothing) {
    // These ids type digits, so the display shows whether the later ids changed anything.
    for (int key : {114, 115}) { // 1 2
        Choose(key);
    }
    // Ids with no command must leave the display, the mode, the folded state and the window
    // untouched.
    for (int id : {0, 100, 131, 152, 156, 999, 0xFFFF}) {
        Choose(id);
    }
    EXPECT_EQ(run.Display(), u"12");
    EXPECT_EQ(run.app->core.CurrentMode(), Mode::Calculator);
    EXPECT_FALSE(run.app->core.CurrentSettings().Minimized);
    EXPECT_TRUE(IsWindow(run.hwnd));
}

TEST_F(Commands, EditMenuIsEnabledFromThePanesAnswers) {
    // The pane is subclassed before the edit menu opens, so the menu builds its states from the
    // fake answers.
    FakePane pane(run.app->notes.PaneWindow());
    Choose(CommandId(Command::NoteMode));
    struct Case {
        LRESULT selection, modified, canUndo, canRedo, canPaste;
        bool undo, redo, cutCopyClear, paste;
        bool asksCanUndo;
    } cases[] = {
        {0, 0, 1, 0, 0, false, false, false, false, false}, // unchanged note: Undo grayed
        {1, 1, 1, 1, 1, true, true, true, true, true},
        {0, 1, 0, 0, 1, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        // The zoom is set to 100. askedCanUndo is left out of the list, so it is value-initialized
        // to false and every case starts unasked.
        pane.state = {c.selection, c.modified, c.canUndo, c.canRedo, c.canPaste, 100};
        HMENU edit = run.app->editMenu;
        bool undo = false, redo = false, cut = false, copy = false, clear = false, paste = false;
        bool selectAll = false, clearAll = false;
        // Item states are read while the menu is open, and EndMenu then closes it without a
        // choice.
        MenuDriver driver([&](HWND) {
            undo = !Grayed(edit, CommandId(Command::Undo));
            redo = !Grayed(edit, CommandId(Command::Redo));
            cut = !Grayed(edit, CommandId(Command::Cut));
            copy = !Grayed(edit, CommandId(Command::NoteCopy));
            clear = !Grayed(edit, CommandId(Command::Clear));
            paste = !Grayed(edit, CommandId(Command::NotePaste));
            selectAll = !Grayed(edit, CommandId(Command::SelectAll));
            clearAll = !Grayed(edit, CommandId(Command::ClearAll));
            EndMenu();
        });
        run.TapButton(EditButton);
        EXPECT_EQ(undo, c.undo);
        EXPECT_EQ(redo, c.redo);
        EXPECT_EQ(cut, c.cutCopyClear);
        EXPECT_EQ(copy, c.cutCopyClear);
        EXPECT_EQ(clear, c.cutCopyClear);
        EXPECT_EQ(paste, c.paste);
        EXPECT_TRUE(selectAll);
        EXPECT_TRUE(clearAll);
        EXPECT_EQ(pane.state.askedCanUndo, c.asksCanUndo);
    }
}

TEST(CommandMenus, EditAndToolsMenusRiseFromTheToolbar) {
    // The note window low enough on the screen for both menus to open upwards in full.
    RunningApp low([] {
        // The setup lambda writes the position into the settings key, where the program reads it
        // at start.
        HKEY key = nullptr;
        RegCreateKeyExW(HKEY_CURRENT_USER, SettingsKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr);
        DWORD y = 350;
        RegSetValueExW(key, L"MaxPosCalcY", 0, REG_DWORD, reinterpret_cast<BYTE*>(&y), sizeof y);
        RegCloseKey(key);
    });
    FakePane pane(low.app->notes.PaneWindow());
    SendMessageW(low.hwnd, WM_COMMAND, CommandId(Command::NoteMode), 0);
    RECT editRect{}, toolsRect{};
    {
        // Each driver lives in its own block, so it is gone before the next menu opens.
        MenuDriver driver([&](HWND menu) {
            GetWindowRect(menu, &editRect);
            EndMenu();
        });
        low.TapButton(EditButton);
    }
    {
        MenuDriver driver([&](HWND menu) {
            GetWindowRect(menu, &toolsRect);
            EndMenu();
        });
        low.TapButton(ToolsButton);
    }
    RECT client = ClientOnScreen(low.hwnd);
    // Both menus open upward, with their bottoms at the same height. Tools starts where the edit
    // button ends.
    EXPECT_EQ(editRect.left, client.left + 2);
    EXPECT_EQ(editRect.bottom, client.bottom - 35);
    EXPECT_EQ(toolsRect.left, client.left + 2 + low.app->core.Buttons()[EditButton].width);
    EXPECT_EQ(toolsRect.bottom, client.bottom - 35);
}

TEST_F(Commands, ToolsMenuMarksThePanesZoomAndNoOtherValue) {
    FakePane pane(run.app->notes.PaneWindow());
    Choose(CommandId(Command::NoteMode));
    const int zoomCommands[] = {CommandId(Command::Zoom75), CommandId(Command::Zoom100),
                                CommandId(Command::Zoom150), CommandId(Command::Zoom200),
                                CommandId(Command::Zoom300)};
    // Five zooms that have commands, plus 125, which has none, so no zoom item is checked for it.
    const LRESULT zooms[] = {75, 100, 150, 200, 300, 125};
    for (int i = 0; i < 6; ++i) {
        const LRESULT zoom = zooms[i];
        pane.state.zoom = zoom;
        int marked = 0, markedCommand = 0;
        HMENU tools = run.app->toolsMenu;
        MenuDriver driver([&](HWND) {
            for (int command : zoomCommands) {
                // Every zoom item is checked, so a second, wrong mark would also be counted.
                if (Checked(tools, command)) {
                    ++marked;
                    markedCommand = command;
                }
            }
            EndMenu();
        });
        run.TapButton(ToolsButton);
        if (zoom == 125) {
            EXPECT_EQ(marked, 0);
        } else {
            EXPECT_EQ(marked, 1) << zoom;
            EXPECT_EQ(markedCommand, zoomCommands[i]) << zoom;
        }
    }
}

// Records the remembered focus at the moment a command reaches the main window.
HWND FocusSeenByCommand = nullptr;
// Set by WatchCommands: the last command id, and the focus the notes remembered at that moment.
int CommandSeen = 0;
WNDPROC MainProcedure = nullptr;
// Records the command and the remembered focus when WM_COMMAND arrives, then passes every message
// on to the main window's own procedure.
LRESULT CALLBACK WatchCommands(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) {
        CommandSeen = LOWORD(wParam);
        FocusSeenByCommand = TheApp->notes.SavedFocus();
    }
    return CallWindowProcW(MainProcedure, hwnd, msg, wParam, lParam);
}

TEST_F(Commands, AToolsCommandRunsWhileTheFocusIsStillRemembered) {
    Choose(CommandId(Command::NoteMode));
    SetFocus(run.hwnd);
    HWND focused = GetFocus();
    ASSERT_NE(focused, nullptr);
    // The main window procedure is swapped only for the tap and restored right after, so the
    // fixture's teardown sees the original one.
    MainProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(run.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchCommands)));
    // Recognize, Alternates, Forget my handwriting, a separator, 75%
    MenuDriver driver([](HWND menu) { MenuDriver::Choose(menu, 4); });
    run.TapButton(ToolsButton);
    SetWindowLongPtrW(run.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MainProcedure));
    EXPECT_EQ(CommandSeen, CommandId(Command::Zoom75));
    // The remembered focus is still set when the command runs, and it is cleared once the menu is
    // done.
    EXPECT_EQ(FocusSeenByCommand, focused);
    EXPECT_EQ(run.app->notes.SavedFocus(), nullptr);
}

TEST_F(Commands, LoadOnStartupTogglesTheShortcutAndItsMark) {
    FakePane pane(run.app->notes.PaneWindow());
    // The first choice turns the option on: the flag, the file and the check all agree.
    Choose(CommandId(Command::LoadOnStartup));
    EXPECT_TRUE(run.app->core.StartupShortcut());
    EXPECT_TRUE(Exists(ShortcutFile()));
    EXPECT_TRUE(StartupShortcutExists());

    bool markedWhileOn = false;
    {
        HMENU options = run.app->optionsMenu;
        MenuDriver driver([&](HWND) {
            markedWhileOn = Checked(options, CommandId(Command::LoadOnStartup));
            EndMenu();
        });
        // The options menu is inspected while the tools menu is open, and its check must show the
        // option is on.
        Choose(CommandId(Command::ToolsMenu));
    }
    EXPECT_TRUE(markedWhileOn);

    Choose(CommandId(Command::LoadOnStartup));
    EXPECT_FALSE(run.app->core.StartupShortcut());
    EXPECT_FALSE(Exists(ShortcutFile()));

    // Removed behind the program's back: the mark stays until the next choice.
    Choose(CommandId(Command::LoadOnStartup));
    // The file is removed outside the program. The flag still says on, and the next choice turns
    // it off and leaves no file.
    DeleteFileW(ShortcutFile().c_str());
    EXPECT_TRUE(run.app->core.StartupShortcut());
    Choose(CommandId(Command::LoadOnStartup));
    EXPECT_FALSE(run.app->core.StartupShortcut());
    EXPECT_FALSE(Exists(ShortcutFile()));
}

TEST(CommandsAtStartUp, AnExistingShortcutFileSetsTheMark) {
    // An empty file at the shortcut path is enough for the program to start with the option marked
    // on.
    HANDLE file = CreateFileW(ShortcutFile().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    {
        // The app is closed at the end of the block, before the file is deleted.
        RunningApp run;
        EXPECT_TRUE(run.app->core.StartupShortcut());
    }
    DeleteFileW(ShortcutFile().c_str());
}

} // namespace
