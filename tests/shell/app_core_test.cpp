// The application core without a window system: a recording view stands in for the
// windows, settings live in memory, and buttons are addressed by their command ids.
#include "calc/calc_engine.h"
#include "resources/resource.h"
#include "shell/accessible_items.h"
#include "shell/app_core.h"
#include "shell/command_ids.h"
#include "tests/calc/fake_clipboard.h"
#include "tests/notes/memory_note_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using Ids = std::vector<int>;
using Sent = std::vector<Command>;

// Keeps settings in memory in place of a settings file, so each case chooses what the core loads
// and can count saves. `saves` counts full saves and `calcModeSaves` counts mode-only saves, which
// lets a case tell whether a mode change was written.
class MemorySettings final : public SettingsStore {
public:
    // With nothing stored, the caller's settings are left as they were, so the core keeps its own
    // defaults.
    void Load(Settings& settings) override {
        if (stored) {
            settings = *stored;
        }
    }
    void Save(const Settings& settings) override {
        stored = settings;
        ++saves;
    }
    // Starts from default Settings when nothing is stored yet, then writes only the mode field;
    // every other stored field is left as the last full save left it.
    void SaveCalcMode(const Settings& settings) override {
        if (!stored) {
            stored = Settings{};
        }
        stored->CalcMode = settings.CalcMode;
        ++calcModeSaves;
    }
    std::optional<Settings> stored;
    int saves = 0;
    int calcModeSaves = 0;
};

// Plays the window system: keeps the window's place, records every request, and sends
// commands straight back to the core as the main window would.
class RecordingView final : public WindowView,
                            public PictureView,
                            public PlatformView,
                            public NoteView,
                            public ButtonHost {
public:
    // WindowView
    void PlaceWindow(int left, int top, int width, int height) override {
        // Turns left/top/width/height into a rectangle with exclusive right and bottom, e.g. (100,
        // 65, 125, 128) becomes {100, 65, 225, 193}.
        window = {left, top, left + width, top + height};
    }
    void MoveWindowTo(int left, int top) override {
        // Keeps the current size: the new right edge is the new left plus the old width.
        window = {left, top, left + window.right - window.left, top + window.bottom - window.top};
    }
    // Keeps the top-left corner and moves only the right and bottom edges.
    void ResizeWindow(int width, int height) override {
        window.right = window.left + width;
        window.bottom = window.top + height;
    }
    ScreenRect WindowRect() override { return window; }
    // Client points map to screen points by adding the window's corner only, because ScreenScale
    // below is 1.
    ScreenPoint ToScreen(int x, int y) override { return {window.left + x, window.top + y}; }
    int ScreenScale() override { return 1; } // the scaled window is exercised under Wine
    WorkArea ScreenWorkArea() override { return area; }
    void RefreshDesktopBelow() override { ++desktopRefreshes; }
    void CaptureStylus() override { captured = true; }
    // The clock only moves when a case adds a duration to `now`, so press lengths are exact.
    std::uint32_t Now() override { return now; }

    // PictureView
    void DrawPicture(Mode) override { ++picturesDrawn; }
    void ShowPicture(BufferSlot slot) override { picture = slot; }
    void RepaintAll() override { ++repaints; }
    // Records how many RedrawButton calls had happened when the core asked for its changes to be
    // shown; OpenMenu compares this with the current count.
    void ShowChanges() override { shownRedraws = redrawn.size(); }
    void RemakeNotePicture() override { ++notePicturesMade; }
    void PlaceNotePane(int left, int top, int width, int height) override {
        pane = {left, top, left + width, top + height};
    }
    void ShowNotePane(bool shown) override { paneShown = shown; }

    // PlatformView
    void SendCommand(Command command) override {
        // Records the command before handing it to the core, so `commands` lists each command the
        // core routes through the view in the order they were sent.
        commands.push_back(command);
        core->SendCommand(command);
    }
    ClipboardAccess& Clipboard() override { return clipboard; }
    // Records the menu, takes a snapshot of the menu mark's look while the menu is open, and then,
    // if `chooseFromMenu` is set, sends that choice while still inside the core's call, as a user
    // picking from an open menu would.
    void OpenMenu(Command menu) override {
        menus.push_back(menu);
        // Needs `core` to be set; this reads the pressed state at the moment the menu opens,
        // before the core has a chance to release it.
        menuMarkPressed = core->Buttons()[AppMenuButton].pressed;
        // True only when no button redraw has happened since the last ShowChanges, that is, when
        // the pressed look was already on the screen.
        menuMarkShown = shownRedraws == redrawn.size();
        if (chooseFromMenu) {
            SendCommand(*chooseFromMenu);
        }
    }
    // Records the question and answers with `answerYes`, which is false unless a case sets it.
    bool AskYesNo(int stringId) override {
        asked.push_back(stringId);
        return answerYes;
    }
    void Tell(int stringId) override { told.push_back(stringId); }
    void ApplyStartupShortcut(bool wanted) override { shortcutWanted.push_back(wanted); }
    void Close() override { ++closes; }

    // NoteView
    void ShowNoteList() override { noteTools.push_back("list"); }
    void TogglePenMode() override { noteTools.push_back("pen"); }
    void SetZoom(int percent) override { noteTools.push_back("zoom " + std::to_string(percent)); }
    // Records the edit's integer value, so "edit 3" stands for the fourth NoteEdit enumerator.
    void EditNote(NoteEdit edit) override {
        noteTools.push_back("edit " + std::to_string(static_cast<int>(edit)));
    }
    void ChooseNoteFolder() override { noteTools.push_back("folder"); }
    void RenameNote() override { noteTools.push_back("rename"); }

    // ButtonHost
    void PaintRect(DeviceContext, int, int, int, int) override {}
    void RedrawButton(int index) override { redrawn.push_back(index); }

    // Must point at the core before any command or menu reaches the view; Start sets it.
    AppCore* core = nullptr;
    ScreenRect window{};
    ScreenRect pane{};
    bool paneShown = false;
    int picture = -1;
    int picturesDrawn = 0;
    int repaints = 0;
    int notePicturesMade = 0;
    bool captured = false;
    int desktopRefreshes = 0;
    // Only grows, as Tap and Drag add their durations.
    std::uint32_t now = 100000;
    WorkArea area{0, 0, 800, 600};
    FakeClipboard clipboard;
    Sent commands;
    Sent menus;
    // When set, every OpenMenu sends this command as the menu's choice.
    std::optional<Command> chooseFromMenu;
    int menuMarkPressed = -1;
    bool menuMarkShown = false; // its pressed look was on the screen while the menu was open
    std::vector<std::string> noteTools;
    Ids asked;
    Ids told;
    bool answerYes = false;
    std::vector<bool> shortcutWanted;
    int closes = 0;
    Ids redrawn;
    std::size_t shownRedraws = 0; // how many of `redrawn` were on the screen at the last show
};

// A core started as the program starts it: settings loaded, buttons built, shown in the
// stored appearance.
class Core : public testing::Test {
protected:
    // Builds the stored settings from `stored` and gives them a note folder when none is set, so
    // saving a note has a place to go ("C:\Notes\Groceries.pwi" below). The core's pointer is set
    // before core.Start, because startup may already route commands through the view. Afterwards
    // the records of commands and redraws from startup are cleared, so each case sees only what
    // its own steps cause.
    void Start(const Settings& stored = Settings{}) {
        store.stored = stored;
        // An empty first character marks an empty folder name; the default is written into the
        // stored copy, never into the caller's settings.
        if (!stored.NoteDir[0]) {
            std::wcscpy(store.stored->NoteDir, L"C:\\Notes");
        }
        view.core = &core;
        core.LoadSettings();
        core.Start(&view);
        view.commands.clear();
        view.redrawn.clear();
    }

    // Returns the first button that sends `command`. When there is none, it reports a failure and
    // still returns button 0, so the caller has a valid reference and the case can go on.
    const KeyButton& Button(Command command) {
        for (const KeyButton& b : core.Buttons()) {
            if (b.command == command) {
                return b;
            }
        }
        ADD_FAILURE() << "no button sends " << CommandId(command);
        return core.Buttons()[0];
    }
    // A press and a release at a client point, `duration` ms apart.
    void Tap(int x, int y, std::uint32_t duration = 10) {
        // The casts give the core 16-bit coordinates, as a window message carries them.
        core.StylusDown(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
        view.now += duration;
        core.StylusUp(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
    }
    void TapButton(Command command) {
        const KeyButton& b = Button(command);
        // Taps the button's middle, rounded down for odd sizes: a button at x = 2 with width 20 is
        // tapped at x = 12.
        Tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    // Press at a client point, move through screen points, release at the last one.
    void Drag(ScreenPoint client, std::initializer_list<ScreenPoint> screenPath,
              std::uint32_t duration = 100) {
        core.StylusDown(static_cast<std::uint16_t>(client.x), static_cast<std::uint16_t>(client.y));
        // Starts at the press's screen point, so with an empty path the release lands exactly
        // where the press was.
        ScreenPoint last = view.ToScreen(client.x, client.y);
        for (ScreenPoint p : screenPath) {
            MoveTo(p);
            last = p;
        }
        view.now += duration;
        // The release point is turned back into client coordinates against the window's corner
        // after the moves, since the drag may have moved the window. Example: Header (80, 5) with
        // the window at (100, 65) presses at screen (180, 70); a move to (230, 70) shifts the
        // window to (150, 65), so the release is at client (80, 5) again.
        const ScreenPoint at{last.x - view.window.left, last.y - view.window.top};
        core.StylusUp(static_cast<std::uint16_t>(at.x), static_cast<std::uint16_t>(at.y));
    }
    // A stylus move to a screen point, in client coordinates as the window system gives
    // them: 16 bits each, negative left of and above the window.
    void MoveTo(ScreenPoint screen) {
        // A point left of or above the window wraps in the 16-bit cast: a client x of -5 reaches
        // the core as 65531.
        core.StylusMove(static_cast<std::uint16_t>(screen.x - view.window.left),
                        static_cast<std::uint16_t>(screen.y - view.window.top));
    }
    ScreenPoint Place() const { return {view.window.left, view.window.top}; }
    ClientSize Size() const {
        return {view.window.right - view.window.left, view.window.bottom - view.window.top};
    }

    RecordingView view;
    MemorySettings store;
    MemoryFiles files;
    TextPane pane;
    ScriptedUser user;
    // The same recording view fills all four view slots. The view, store, files, pane and user are
    // declared before the core, so they are built before it and destroyed after it.
    AppCore core{{view, view, view, view},
                 store,
                 {files, pane, user, NotePlaces{u"C:\\Docs", u"C:\\Local\\Flipsum"}}};
};

// --- Buttons -----------------------------------------------------------------------------

TEST_F(Core, KeyTapsReachTheCalculator) {
    Start();
    // Each case taps its keys on the state the case before it left, then compares the display and
    // the sent commands.
    const struct {
        Sent keys;
        std::u16string display;
    } cases[] = {
        {{KeyCommand(7), KeyCommand(20), KeyCommand(15)}, u"4.3"}, // 4 , 3
        {{Command::FirstKey, KeyCommand(14), KeyCommand(16), KeyCommand(15), KeyCommand(10),
          KeyCommand(7), KeyCommand(22)},
         u"20"}, // C 2 + 3 x 4 =
    };
    for (const auto& c : cases) {
        for (Command key : c.keys) {
            TapButton(key);
        }
        EXPECT_EQ(core.Calculator().displayText, c.display);
        // Each tapped key reaches the view exactly once, in tap order.
        EXPECT_EQ(view.commands, c.keys);
        view.commands.clear();
    }
}

// The decimal key shows the mark it types: the comma's image in the keypad grid, or the
// point's beside it; every other key keeps its image.
TEST_F(Core, TheDecimalKeyShowsTheLocalesDecimalMark) {
    const struct {
        char16_t separator;
        int imageX;
    } cases[] = {{u'.', 121}, {u',', 40}, {u'\u066B', 40}}; // Arabic decimal mark: no image
    const auto table = BuildButtonTable(CalcWidth, CalcHeight);
    for (const auto& c : cases) {
        // Set before Start, because the button images are chosen when Start builds the buttons;
        // each loop restarts the core with the next mark.
        core.CalculatorSetup().decimalSeparator = c.separator;
        Start();
        EXPECT_EQ(core.Buttons()[DecimalButton].srcX, c.imageX) << int(c.separator);
        // Only the horizontal place of the image changes; the row and the sent command stay as in
        // the freshly built table.
        EXPECT_EQ(core.Buttons()[DecimalButton].srcY, table[DecimalButton].srcY);
        EXPECT_EQ(core.Buttons()[DecimalButton].command, KeyCommand(20));
        for (int i = 0; i < ButtonCount; ++i) {
            if (i != DecimalButton) {
                EXPECT_EQ(core.Buttons()[i].srcX, table[i].srcX) << "button " << i;
            }
        }
    }
}

// C's top-left pixel is (2, 29) and its last column is 21, so C is 20 wide and its exclusive right
// edge, 22, is already the 7's first column: neighbouring keys share no pixel and leave no gap.
TEST_F(Core, HitTestsTakeLeftAndTopEdgesAndLeaveRightAndBottomOut) {
    Start();
    const struct {
        int x, y;
        Sent sent;
    } cases[] = {
        {21, 40, {Command::FirstKey}}, // C, its last column
        {22, 40, {KeyCommand(1)}},     // 7, its first column
        {122, 100, {KeyCommand(22)}},  // =, its last column
        {123, 100, {}},                // the border beside it
        {2, 29, {Command::FirstKey}},  // C's top-left pixel
    };
    for (const auto& c : cases) {
        Tap(c.x, c.y);
        EXPECT_EQ(view.commands, c.sent) << c.x << "," << c.y;
        view.commands.clear();
    }
}

TEST_F(Core, APushButtonSendsOnlyWhenReleasedOverItself) {
    Start();
    const KeyButton& four = Button(KeyCommand(7));
    const KeyButton& five = Button(KeyCommand(8));
    // Presses on the 4 key; the press shows it pressed and captures the stylus so that later moves
    // outside it still arrive.
    core.StylusDown(30, 55);
    EXPECT_TRUE(core.HoldsButton());
    EXPECT_EQ(four.pressed, 1);
    EXPECT_TRUE(view.captured);
    core.StylusMove(50, 55); // onto the 5: the held 4 shows released, the 5 stays so
    EXPECT_EQ(four.pressed, 0);
    EXPECT_EQ(five.pressed, 0);
    core.StylusUp(50, 55);
    EXPECT_EQ(view.commands, Sent{});
    EXPECT_FALSE(core.HoldsButton());

    // Second round: press on the 4, slide off it below, then come back onto it at another point
    // before the release.
    core.StylusDown(30, 55);
    core.StylusMove(30, 90);
    core.StylusMove(24, 50); // back on: pressed again
    EXPECT_EQ(four.pressed, 1);
    core.StylusUp(24, 50);
    EXPECT_EQ(view.commands, Sent{KeyCommand(7)});
    EXPECT_EQ(four.pressed, 0);
    EXPECT_EQ(core.Calculator().displayText, u"4");
    // Six changes of look, all on the 4: pressed and released in the first round (sliding onto the
    // 5 does not press the 5), then pressed, released off it, pressed again and released in the
    // second round.
    EXPECT_EQ(view.redrawn, Ids(6, four.index)); // each change of look, and only those
}

TEST_F(Core, AMenuButtonActsDuringThePressAndShowsPressedMeanwhile) {
    Start();
    // The menu opens inside this press; by the time StylusDown returns the mark is released again
    // and nothing is held, so the release adds no second command.
    core.StylusDown(115, 6); // the "-" mark
    EXPECT_EQ(view.menus, Sent{Command::AppMenu});
    EXPECT_EQ(view.menuMarkPressed, 1);
    EXPECT_TRUE(view.menuMarkShown);
    // OpenMenu's snapshot saw the mark pressed and on the screen; after the menu returns it shows
    // released.
    EXPECT_EQ(core.Buttons()[AppMenuButton].pressed, 0);
    EXPECT_FALSE(core.HoldsButton());
    EXPECT_FALSE(core.Dragging());
    core.StylusUp(115, 6);
    EXPECT_EQ(view.commands, Sent{Command::AppMenu});
    // Only opening the menu happened: no choice was set, so the window stays open.
    EXPECT_EQ(core.CurrentSettings().Minimized, 0);
}

TEST_F(Core, HideChosenFromTheMenuLeavesTheMarkReleased) {
    Settings s;
    // With HideMsg at 0 the Hide command folds without showing the hint first (compare
    // DeleteGoesToTheKeeperAndHideHintsOnce).
    s.HideMsg = 0;
    Start(s);
    view.chooseFromMenu = Command::Hide;
    TapButton(Command::AppMenu);
    EXPECT_EQ(core.CurrentSettings().Minimized, 1);
    EXPECT_EQ(core.Buttons()[AppMenuButton].pressed, 0);
    // Two redraws of the mark, one pressed for the open menu and one released, even though the
    // chosen Hide folded the window meanwhile.
    EXPECT_EQ(view.redrawn, (Ids{AppMenuButton, AppMenuButton}));
}

TEST_F(Core, AStateButtonActsAtThePressEvenWhenDraggedAway) {
    Start();
    // A state button sends at the press, so the mode is already Note before the stylus moves.
    core.StylusDown(30, 118); // note-pad icon
    EXPECT_EQ(view.commands, Sent{Command::NoteMode});
    EXPECT_EQ(core.CurrentMode(), Mode::Note);
    core.StylusMove(100, 40);
    core.StylusUp(100, 40);
    // Dragging away and releasing sends nothing more and leaves nothing held.
    EXPECT_EQ(view.commands, Sent{Command::NoteMode});
    EXPECT_FALSE(core.HoldsButton());
}

TEST_F(Core, OnlyTheButtonsOfTheShownAppearanceTakeTaps) {
    Start();
    for (Command tool :
         {Command::EditMenu, Command::ToolsMenu, Command::PenMode, Command::DeleteNote}) {
        EXPECT_EQ(Button(tool).visible, 0) << CommandId(tool);
    }
    // The note window places DELETE at this point; in the calculator it must reach the = key only.
    Tap(90, 100); // = ; DELETE lies there in a note window
    EXPECT_EQ(view.commands, Sent{KeyCommand(22)});
    core.SetMode(Mode::Note);
    // Covers every key from FirstKey to LastKey by its offset.
    for (int key = 0; key <= CommandId(Command::LastKey) - CommandId(Command::FirstKey); ++key) {
        EXPECT_EQ(Button(KeyCommand(key)).visible, 0) << key;
    }
    // Folded, no button is visible, so a press anywhere takes no button and sends nothing.
    core.Fold();
    for (const KeyButton& b : core.Buttons()) {
        EXPECT_EQ(b.visible, 0) << CommandId(b.command);
    }
    view.commands.clear();
    core.StylusDown(5, 5);
    EXPECT_FALSE(core.HoldsButton());
    EXPECT_EQ(view.commands, Sent{});
}

// With the calculator at its default place (100, 65) this client point is screen (180, 70).
constexpr ScreenPoint Header{80, 5}; // in the title strip, where no button lies

// --- Appearances ---------------------------------------------------------------------------

Settings NoteWindow(int width, int height, ScreenPoint place) {
    // Settings whose note window has this size and stored place; every other field keeps its
    // default.
    Settings s;
    s.NoteSizeX = width;
    s.NoteSizeY = height;
    s.MaxPosNoteX = place.x;
    s.MaxPosNoteY = place.y;
    return s;
}

TEST_F(Core, ANoteWindowOfTheCalculatorsSizeOpensWhereTheCalculatorIs) {
    // A note window of 125 x 128 opens at the calculator's place (100, 65) rather than its stored
    // (10, 200), and that place is also recorded as the note place.
    Start(NoteWindow(125, 128, {10, 200}));
    core.SetMode(Mode::Note);
    EXPECT_EQ(Place(), (ScreenPoint{100, 65}));
    EXPECT_EQ(core.CurrentSettings().MaxPosNoteX, 100);
    EXPECT_EQ(core.CurrentSettings().MaxPosNoteY, 65);
    EXPECT_EQ(view.picture, NotePicture);
    EXPECT_EQ(store.stored->CalcMode, 0);
    // Moved in note mode, the calculator follows on the way back.
    Drag(Header, {{230, 70}});
    core.SetMode(Mode::Calculator);
    EXPECT_EQ(Place().x, 150);
    EXPECT_EQ(core.CurrentSettings().MaxPosCalcX, 150);
    EXPECT_EQ(view.picture, CalcPicture);
}

TEST_F(Core, ANoteWindowOfAnotherSizeKeepsItsOwnPlace) {
    Start(NoteWindow(200, 160, {10, 200}));
    // Two rounds show that switching back and forth never writes one window's place into the
    // other's.
    for (int round = 0; round < 2; ++round) {
        core.SetMode(Mode::Note);
        EXPECT_EQ(Place(), (ScreenPoint{10, 200}));
        EXPECT_EQ(Size().width, 200);
        EXPECT_EQ(Size().height, 160);
        core.SetMode(Mode::Calculator);
        EXPECT_EQ(Place(), (ScreenPoint{100, 65}));
        EXPECT_EQ(Size().width, 125);
    }
    EXPECT_EQ(core.CurrentSettings().MaxPosNoteX, 10);
    EXPECT_EQ(core.CurrentSettings().MaxPosCalcX, 100);
}

TEST_F(Core, EachAppearanceLaysOutItsButtonsAndPane) {
    Start(NoteWindow(300, 200, {20, 20}));
    const struct {
        Mode mode;
        int width, height;
        ScreenRect pane;
        int menuMarkX, toolbarY, deleteX, bottomBarY;
    } cases[] = {
        {Mode::Note, 300, 200, {2, 15, 298, 164}, 286, 165, 256, 183},
        {Mode::Calculator, 125, 128, {2, 15, 123, 92}, 111, 93, 81, 111},
    };
    for (const auto& c : cases) {
        core.SetMode(c.mode);
        EXPECT_EQ(Size().width, c.width);
        EXPECT_EQ(view.pane.left, c.pane.left);
        EXPECT_EQ(view.pane.top, c.pane.top);
        EXPECT_EQ(view.pane.right, c.pane.right);
        EXPECT_EQ(view.pane.bottom, c.pane.bottom);
        EXPECT_EQ(view.paneShown, c.mode == Mode::Note);
        EXPECT_EQ(Button(Command::AppMenu).x, c.menuMarkX);
        EXPECT_EQ(Button(Command::EditMenu).y, c.toolbarY);
        EXPECT_EQ(Button(Command::DeleteNote).x, c.deleteX);
        EXPECT_EQ(Button(Command::OpenNote).y, c.bottomBarY);
        // The mode icons show the mode.
        EXPECT_EQ(Button(Command::CalculatorMode).pressed, c.mode == Mode::Calculator);
        EXPECT_EQ(Button(Command::NoteMode).pressed, c.mode == Mode::Note);
    }
}

TEST_F(Core, FoldingHidesThePaneAndUnfoldingBringsTheNoteWindowBack) {
    Settings s = NoteWindow(200, 160, {30, 40});
    // CalcMode 0 starts in the note window, as the shown pane confirms.
    s.CalcMode = 0;
    Start(s);
    EXPECT_TRUE(view.paneShown);
    core.Fold();
    EXPECT_FALSE(view.paneShown);
    EXPECT_EQ(view.picture, FoldedPicture);
    // Folded, the window becomes a 15 x 17 button.
    EXPECT_EQ(Place(), (ScreenPoint{190, 285}));
    EXPECT_EQ(Size().width, 15);
    EXPECT_EQ(Size().height, 17);
    core.Restore(); // a second copy was started
    EXPECT_EQ(core.CurrentSettings().Minimized, 0);
    EXPECT_TRUE(view.paneShown);
    EXPECT_EQ(Place(), (ScreenPoint{30, 40}));
    EXPECT_EQ(Size().width, 200);
    // The second Restore must not save the mode again.
    const int modeSaves = store.calcModeSaves;
    core.Restore(); // already open: nothing changes
    EXPECT_EQ(store.calcModeSaves, modeSaves);
}

TEST_F(Core, StartingFoldedShowsTheButtonAtItsPlace) {
    Settings folded;
    folded.Minimized = 1;
    folded.MinimizedPosX = 50;
    folded.MinimizedPosY = 60;
    Start(folded);
    EXPECT_EQ(Place(), (ScreenPoint{50, 60}));
    EXPECT_EQ(view.picture, FoldedPicture);
}

TEST_F(Core, TheStoredPlacesAreBroughtOntoTheWorkArea) {
    Settings s;
    s.MaxPosCalcX = -200;
    s.MinimizedPosY = 0;
    view.area = {0, 26, 240, 294};
    Start(s);
    // -115 keeps 10 columns of the 125-wide window on the work area's left side; the folded y of 0
    // is raised to the area's top, 26.
    EXPECT_EQ(core.CurrentSettings().MaxPosCalcX, -115);
    EXPECT_EQ(core.CurrentSettings().MinimizedPosY, 26);
    view.area = {0, 100, 240, 294};
    // A changed work area is applied to the stored places at once, raising the folded y to the new
    // top, 100.
    core.WorkAreaChanged();
    EXPECT_EQ(core.CurrentSettings().MinimizedPosY, 100);
}

// --- Drags and taps on the window ----------------------------------------------------------

TEST_F(Core, AQuickStillTapOnTheHeaderFoldsAndOneOnTheButtonUnfolds) {
    Start();
    // From the press at screen (180, 70) the stylus moved by 2 and 1 pixels and was lifted after
    // 499 ms: still a tap, so the window folds, though the small move already shifted it to (102,
    // 66).
    Drag(Header, {{182, 71}}, 499); // moved by 2 px, released within 500 ms
    EXPECT_EQ(core.CurrentSettings().Minimized, 1);
    EXPECT_EQ(Size().width, 15);
    EXPECT_EQ(store.stored->Minimized, 1); // saved at the end of the tap
    // A tap that folds refreshes no desktop, unlike a move (SlowOrMovedPressesMoveButDoNotFold).
    EXPECT_EQ(view.desktopRefreshes, 0);
    // A still, quick press on the folded button unfolds it.
    Drag({7, 8}, {}, 10);
    EXPECT_EQ(core.CurrentSettings().Minimized, 0);
    EXPECT_EQ(Size().width, 125);
    EXPECT_EQ(Place().x, 102); // where the 2-pixel move had left it
}

TEST_F(Core, SlowOrMovedPressesMoveButDoNotFold) {
    const struct {
        const char* what;
        ScreenPoint to; // the press is at screen (180, 70)
        std::uint32_t duration;
    } cases[] = {
        {"held 500 ms", {180, 70}, 500},
        {"moved 3 px across", {183, 70}, 10},
        {"moved 3 px down", {180, 73}, 10},
        {"moved 3 px up", {180, 67}, 10},
    };
    for (const auto& c : cases) {
        Start();
        const int refreshes = view.desktopRefreshes;
        Drag(Header, {c.to}, c.duration);
        EXPECT_EQ(core.CurrentSettings().Minimized, 0) << c.what;
        // The window moves by exactly the stylus offset: to (183, 70) puts it at x = 103.
        EXPECT_EQ(Place().x, 100 + c.to.x - 180) << c.what;
        EXPECT_EQ(Place().y, 65 + c.to.y - 70) << c.what;
        // Each move refreshes the desktop below once.
        EXPECT_EQ(view.desktopRefreshes, refreshes + 1) << c.what;
    }
}

TEST_F(Core, BelowTheHeaderAPressMovesButNeverFolds) {
    Start();
    // Screen (210, 185); a still, quick press here neither folds nor moves.
    Drag({110, 120}, {}, 10); // bottom bar, right of OPEN
    EXPECT_EQ(core.CurrentSettings().Minimized, 0);
    // Moving by (+50, +85) brings the window from (100, 65) to (150, 150), and the place is saved
    // at the release.
    Drag({110, 120}, {{260, 270}});
    EXPECT_EQ(Place(), (ScreenPoint{150, 150}));
    EXPECT_EQ(store.stored->MaxPosCalcX, 150);
    EXPECT_EQ(store.stored->MaxPosCalcY, 150);
}

TEST_F(Core, TheKeypadBandNeitherMovesNorTaps) {
    Start();
    // The inner border beside the keys, inside the band and at its edges.
    for (int y : {28, 60, 110}) {
        // Pressing on the inner border beside the keys takes no drag, so even a long move leaves
        // the window at x = 100.
        Drag({1, y}, {{200, 200}}, 10);
        EXPECT_EQ(Place().x, 100) << y;
        EXPECT_EQ(core.CurrentSettings().Minimized, 0) << y;
    }
    // y = 27 is the display frame, outside the band: it moves.
    Drag({1, 27}, {{111, 102}}, 10);
    EXPECT_EQ(Place().x, 110);
}

TEST_F(Core, TheOpenWindowKeepsItsMarginsInTheWorkArea) {
    view.area = {0, 26, 240, 294};
    Start();
    const struct {
        ScreenPoint to;
        ScreenPoint place;
    } cases[] = {
        {{-400, 75}, {-115, 70}},
        {{900, 75}, {230, 70}},
        {{310, -100}, {230, 20}},
        {{310, 900}, {230, 288}},
    };
    for (const auto& c : cases) {
        Drag(Header, {c.to});
        EXPECT_EQ(Place(), c.place) << c.to.x << "," << c.to.y;
    }
    // Only the last, clamped place is kept.
    EXPECT_EQ(core.CurrentSettings().MaxPosCalcX, 230);
    EXPECT_EQ(core.CurrentSettings().MaxPosCalcY, 288);
}

TEST_F(Core, TheFoldedButtonStaysOutOfTheCornerZone) {
    view.area = {0, 26, 240, 294};
    Settings s;
    // Along the bottom edge towards the right: stops at the zone's left side.
    s.MinimizedPosX = 100;
    s.MinimizedPosY = 270;
    Start(s);
    core.Fold();
    // Pressed at screen (107, 278): the first move would put the button at x = 200, the second at
    // 243, but it stops at 192.
    Drag({7, 8}, {{207, 278}, {250, 278}});
    EXPECT_EQ(Place(), (ScreenPoint{192, 270}));
    // Down the right edge from above: stops at the zone's top side.
    s.MinimizedPosX = 220;
    s.MinimizedPosY = 100;
    // Start runs again on the same core with the new stored places.
    Start(s);
    core.Fold();
    // Pressed at screen (227, 108), the move would put the button at y = 292; it stops at 252.
    Drag({7, 8}, {{227, 300}});
    EXPECT_EQ(Place(), (ScreenPoint{220, 252}));
    // Past the top-left corner: held inside the work area.
    Drag({7, 8}, {{-500, -500}});
    // Clamped to the area's top-left corner (0, 26), the button stays folded and that place is
    // saved.
    EXPECT_EQ(Place(), (ScreenPoint{0, 26}));
    EXPECT_EQ(core.CurrentSettings().Minimized, 1);
    EXPECT_EQ(store.stored->MinimizedPosY, 26);
}

TEST_F(Core, ResizingFromTheCornerKeepsTheSmallestSize) {
    Settings s = NoteWindow(200, 160, {100, 100});
    s.CalcMode = 0;
    Start(s);
    // The press is the window's lower-right corner region, so it starts a resize rather than a
    // move.
    core.StylusDown(195, 155); // screen (295, 255)
    EXPECT_TRUE(core.Dragging());
    const struct {
        ScreenPoint to;
        int width, height;
    } steps[] = {
        {{345, 275}, 250, 180},
        {{100, 275}, 125, 180}, // far too small: held at 125
        {{300, 275}, 125, 180}, // not yet back past where it stopped
        {{355, 275}, 135, 180},
    };
    for (const auto& step : steps) {
        MoveTo(step.to);
        EXPECT_EQ(Size().width, step.width) << step.to.x;
        EXPECT_EQ(Size().height, step.height) << step.to.x;
        EXPECT_EQ(core.CurrentSettings().NoteSizeX, step.width);
    }
    // Each of the four moves remakes the note picture.
    EXPECT_EQ(view.notePicturesMade, 4);
    // Release at screen (355, 275), in client coordinates of the window still at (100, 100).
    core.StylusUp(355 - 100, 275 - 100);
    EXPECT_EQ(Place(), (ScreenPoint{100, 100}));
    EXPECT_EQ(store.stored->NoteSizeX, 135);
    EXPECT_EQ(store.stored->NoteSizeY, 180);
    // The toolbar follows the new width: DELETE at 135 - 44 = 91.
    EXPECT_EQ(Button(Command::DeleteNote).x, 135 - 44);
    // Outside the corner a press moves the window.
    Drag(Header, {{300, 250}});
    EXPECT_EQ(Size().width, 135);
    EXPECT_EQ(Place(), (ScreenPoint{220, 245}));
}

// --- Commands ------------------------------------------------------------------------------

TEST_F(Core, CommandsGoWhereTheyBelong) {
    Settings s;
    s.CalcMode = 0;
    Start(s);
    for (Command menu : {Command::AppMenu, Command::EditMenu, Command::ToolsMenu}) {
        // Menu commands sent straight to the core open their menus through the view.
        core.SendCommand(menu);
    }
    EXPECT_EQ(view.menus, (Sent{Command::AppMenu, Command::EditMenu, Command::ToolsMenu}));
    // The note pane's tools, each straight to its own.
    const struct {
        Command command;
        const char* tool;
    } tools[] = {
        {Command::OpenNote, "list"},     {Command::PenMode, "pen"},
        {Command::Zoom75, "zoom 75"},    {Command::Zoom100, "zoom 100"},
        {Command::Zoom150, "zoom 150"},  {Command::Zoom200, "zoom 200"},
        {Command::Zoom300, "zoom 300"},  {Command::Cut, "edit 0"},
        {Command::NoteCopy, "edit 1"},   {Command::NotePaste, "edit 2"},
        {Command::Clear, "edit 3"},      {Command::SelectAll, "edit 4"},
        {Command::Recognize, "edit 5"},  {Command::ClearAll, "edit 6"},
        {Command::Undo, "edit 7"},       {Command::Redo, "edit 8"},
        {Command::NoteFolder, "folder"}, {Command::RenameNote, "rename"},
        {Command::Alternates, "edit 9"},   {Command::ForgetHandwriting, "edit 10"},
    };
    for (const auto& t : tools) {
        view.noteTools.clear();
        core.SendCommand(t.command);
        EXPECT_EQ(view.noteTools, std::vector<std::string>{t.tool}) << CommandId(t.command);
    }
    view.noteTools.clear();
    // In the note window COPY and PASTE are the note pane's.
    core.SendCommand(Command::Copy);
    core.SendCommand(Command::Paste);
    EXPECT_EQ(view.commands, (Sent{Command::NoteCopy, Command::NotePaste}));
    EXPECT_EQ(view.noteTools, (std::vector<std::string>{"edit 1", "edit 2"}));
    EXPECT_FALSE(view.clipboard.content);
    EXPECT_EQ(view.menus.size(), 3u);
    core.SendCommand(Command::Exit);
    EXPECT_EQ(view.closes, 1);
}

// Window messages carry ids: only those of a button or a menu item become commands.
TEST(CommandIds, OnlyTheIdsOfButtonsAndItemsAreCommands) {
    // Non-commands include zero, a negative id, a 16-bit maximum, and ids that are neither a
    // button nor a menu item.
    for (int id : {0, 100, 131, 152, 156, 0xFFFF, -1}) {
        EXPECT_FALSE(CommandFromId(id)) << id;
    }
    for (Command command :
         {Command::FirstKey, KeyCommand(20), Command::LastKey, Command::Copy, Command::EditMenu,
          Command::LoadOnStartup, Command::Exit, Command::Hide}) {
        // Each of these commands survives a round trip through its id.
        EXPECT_EQ(CommandFromId(CommandId(command)), command) << CommandId(command);
    }
}

TEST_F(Core, CopyAndPasteInTheCalculatorUseTheClipboard) {
    Start();
    for (Command key : {KeyCommand(7), KeyCommand(15), KeyCommand(8)}) { // 4 3 5
        TapButton(key);
    }
    TapButton(Command::Copy);
    EXPECT_EQ(view.clipboard.content, u"435");
    // After C, pasting these three lines expects 49, which is 12 + 30 + 7.
    view.clipboard.content = u"12\r\n30\r\n7";
    TapButton(Command::FirstKey); // C
    TapButton(Command::Paste);
    EXPECT_EQ(core.Calculator().displayText, u"49");
    EXPECT_TRUE(view.noteTools.empty());
}

// NEW saves the note in the pane and starts an empty one in the note window; the mode icons
// act only when they change the mode.
TEST_F(Core, ModeIconsAndNewActOnlyWhenTheyChangeTheMode) {
    Start();
    const int modeSaves = store.calcModeSaves;
    // Already in the calculator, its icon saves nothing.
    core.SendCommand(Command::CalculatorMode);
    EXPECT_EQ(store.calcModeSaves, modeSaves);
    pane.Type("Groceries\nmilk");
    // NEW saves the pane's text under its first line, "Groceries", in the note folder, empties the
    // pane and switches to the note window.
    core.SendCommand(Command::NewNote);
    EXPECT_EQ(files.Text("C:\\Notes\\Groceries.pwi"), "Groceries\nmilk");
    EXPECT_EQ(pane.text, "");
    EXPECT_FALSE(pane.modified);
    EXPECT_EQ(core.CurrentMode(), Mode::Note);
    core.SendCommand(Command::NoteMode);
    core.SendCommand(Command::NewNote);
    // Only NEW's switch to the note window saved the mode; the note icon and NEW while already in
    // the note window add no save.
    EXPECT_EQ(store.calcModeSaves, modeSaves + 1);
    core.SendCommand(Command::CalculatorMode);
    EXPECT_EQ(core.CurrentMode(), Mode::Calculator);
}

TEST_F(Core, DeleteGoesToTheKeeperAndHideHintsOnce) {
    Settings s;
    s.CalcMode = 0;
    Start(s);
    pane.Type("Plan");
    // The note must be saved first, so that there is a file for DELETE to remove.
    ASSERT_TRUE(core.Keeper().Save());
    core.SendCommand(Command::DeleteNote); // answered no
    EXPECT_TRUE(view.asked.empty()) << "the keeper asks, naming the note";
    // The question goes through the scripted user, which answers no, so the file stays.
    EXPECT_EQ(user.said, (std::vector<std::string>{
                             ScriptedUser::Entry(IDS_CONFIRM_DELETE_NOTE, {u"Plan"}) + " ?"}));
    EXPECT_TRUE(files.Has("C:\\Notes\\Plan.pwi"));

    core.SendCommand(Command::Hide);
    // The first Hide tells the hint once, clears HideMsg and folds.
    EXPECT_EQ(view.told, Ids{IDS_HIDE_HINT});
    EXPECT_EQ(core.CurrentSettings().HideMsg, 0);
    EXPECT_EQ(core.CurrentSettings().Minimized, 1);
    core.Unfold();
    core.SendCommand(Command::Hide);
    // With HideMsg cleared, a later Hide folds without telling the hint again.
    EXPECT_EQ(view.told.size(), 1u);
    EXPECT_EQ(core.CurrentSettings().Minimized, 1);
}

TEST_F(Core, LoadOnStartupFlipsTheFlagAndAsksForTheShortcut) {
    Start();
    core.SendCommand(Command::LoadOnStartup);
    EXPECT_TRUE(core.StartupShortcut());
    core.SendCommand(Command::LoadOnStartup);
    EXPECT_FALSE(core.StartupShortcut());
    // Each toggle asks the view for the shortcut's new wanted state.
    EXPECT_EQ(view.shortcutWanted, (std::vector<bool>{true, false}));
}

// --- What a screen reader finds ----------------------------------------------------------

TEST_F(Core, ScreenReadersFindTheShownButtonsThenTheDisplay) {
    Start();
    const std::vector<AccessibleItem> items = AccessibleItems(core);
    std::vector<Command> commands;
    std::vector<int> names;
    for (const AccessibleItem& item : items) {
        // Only items that stand for a button are checked against it; the display has no button.
        if (item.button >= 0) {
            const KeyButton& b = core.Buttons()[item.button];
            EXPECT_TRUE(b.visible);
            EXPECT_EQ(item.nameId, ButtonNameId(b.command));
            EXPECT_EQ((std::vector<int>{item.left, item.top, item.width, item.height}),
                      (std::vector<int>{b.x, b.y, b.width, b.height}));
            commands.push_back(b.command);
            names.push_back(item.nameId);
        }
    }
    // The title strip, the mode bar and the 23 keys in their order; the note toolbar is hidden.
    ASSERT_EQ(commands.size(), 30u);
    EXPECT_EQ(commands.front(), Command::Copy);
    EXPECT_EQ(commands[7], KeyCommand(0));
    EXPECT_EQ(commands.back(), Command::LastKey);
    EXPECT_EQ(names[8], IDS_NAME_SEVEN);
    EXPECT_EQ(names[23], IDS_NAME_PLUS);
    // The menu button opens; every other button is pressed.
    EXPECT_EQ(items[2].kind, AccessibleKind::MenuButton);
    EXPECT_EQ(items[2].actionId, IDS_ACTION_OPEN);
    EXPECT_EQ(items[8].kind, AccessibleKind::Button);
    EXPECT_EQ(items[8].actionId, IDS_ACTION_PRESS);
    const AccessibleItem& display = items.back();
    EXPECT_EQ(display.kind, AccessibleKind::Display);
    EXPECT_EQ(display.nameId, IDS_NAME_DISPLAY);
    EXPECT_EQ(display.actionId, 0);
    EXPECT_EQ((std::vector<int>{display.left, display.top, display.width, display.height}),
              (std::vector<int>{2, 15, 121, 14}));
}

TEST_F(Core, ScreenReadersFindTheNoteTextOrTheFoldedButton) {
    Settings notes;
    // Starts in the note window at 200 x 180.
    notes.CalcMode = static_cast<int>(Mode::Note);
    notes.NoteSizeX = 200;
    notes.NoteSizeY = 180;
    Start(notes);
    std::vector<AccessibleItem> items = AccessibleItems(core);
    for (const AccessibleItem& item : items) {
        if (item.button >= 0) {
            const Command command = core.Buttons()[item.button].command;
            EXPECT_FALSE(IsKey(command)) << CommandId(command);
        }
    }
    const AccessibleItem& text = items.back();
    EXPECT_EQ(text.kind, AccessibleKind::NoteText);
    EXPECT_EQ((std::vector<int>{text.left, text.top, text.width, text.height}),
              (std::vector<int>{2, 15, 196, 129}));

    core.Fold();
    items = AccessibleItems(core);
    // Folded, the button is the only thing a screen reader finds.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, AccessibleKind::Folded);
    EXPECT_EQ(items[0].nameId, IDS_NAME_FOLDED);
    EXPECT_EQ(items[0].actionId, IDS_ACTION_PRESS);
}

TEST_F(Core, EveryButtonHasANameOfItsOwn) {
    Start();
    std::vector<int> seen;
    for (const KeyButton& b : core.Buttons()) {
        const int name = ButtonNameId(b.command);
        EXPECT_NE(name, 0) << "button " << CommandId(b.command);
        // Each button name is nonzero and used by no other button.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), name), 0)
            << "button " << CommandId(b.command);
        seen.push_back(name);
    }
    // A menu item with no button has no button name.
    EXPECT_EQ(ButtonNameId(Command::Zoom75), 0); // a menu item, no button
}

} // namespace
