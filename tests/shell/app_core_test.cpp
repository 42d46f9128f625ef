// The application core without a window system: a recording view stands in for the
// windows, settings live in memory, and buttons are addressed by their command ids.
#include "calc/calc_engine.h"
#include "resources/resource.h"
#include "shell/app_core.h"
#include "shell/command_ids.h"
#include "tests/calc/fake_clipboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ids = std::vector<int>;

class MemorySettings final : public SettingsStore {
public:
    void Load(Settings& settings) override {
        if (stored) {
            settings = *stored;
        }
    }
    void Save(const Settings& settings) override {
        stored = settings;
        ++saves;
    }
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
class RecordingView final : public ShellView, public ButtonHost {
public:
    void PlaceWindow(int left, int top, int width, int height) override {
        window = {left, top, left + width, top + height};
    }
    void MoveWindowTo(int left, int top) override {
        window = {left, top, left + window.right - window.left, top + window.bottom - window.top};
    }
    void ResizeWindow(int width, int height) override {
        window.right = window.left + width;
        window.bottom = window.top + height;
    }
    ScreenRect WindowRect() override { return window; }
    ScreenPoint ToScreen(int x, int y) override { return {window.left + x, window.top + y}; }
    int ScreenScale() override { return 1; } // the scaled window is exercised under Wine
    void ShowPicture(int slot) override { picture = slot; }
    void RepaintAll() override { ++repaints; }
    void ShowChanges() override { shownRedraws = redrawn.size(); }
    void RemakeNotePicture() override { ++notePicturesMade; }
    void PlaceNotePane(int left, int top, int width, int height) override {
        pane = {left, top, left + width, top + height};
    }
    void ShowNotePane(bool shown) override { paneShown = shown; }
    void CaptureStylus() override { captured = true; }
    void SendCommand(int id) override {
        commands.push_back(id);
        core->DispatchCommand(id);
    }
    void RefreshDesktopBelow() override { ++desktopRefreshes; }
    std::uint32_t Now() override { return now; }
    WorkArea ScreenWorkArea() override { return area; }
    ClipboardAccess& Clipboard() override { return clipboard; }
    void OpenMenu(int commandId) override {
        menus.push_back(commandId);
        menuMarkPressed = core->buttons[AppMenuButton].pressed;
        menuMarkShown = shownRedraws == redrawn.size();
        if (chooseFromMenu) {
            SendCommand(chooseFromMenu);
        }
    }
    void NoteCommand(int id) override { noteCommands.push_back(id); }
    bool AskYesNo(int stringId) override {
        asked.push_back(stringId);
        return answerYes;
    }
    void Tell(int stringId) override { told.push_back(stringId); }
    void ApplyStartupShortcut(bool wanted) override { shortcutWanted.push_back(wanted); }
    void Close() override { ++closes; }

    // ButtonHost
    void PaintRect(DeviceContext, int, int, int, int) override {}
    void RedrawButton(int index) override { redrawn.push_back(index); }

    AppCore* core = nullptr;
    ScreenRect window{};
    ScreenRect pane{};
    bool paneShown = false;
    int picture = -1;
    int repaints = 0;
    int notePicturesMade = 0;
    bool captured = false;
    int desktopRefreshes = 0;
    std::uint32_t now = 100000;
    WorkArea area{0, 0, 800, 600};
    FakeClipboard clipboard;
    Ids commands;
    Ids menus;
    int chooseFromMenu = 0;
    int menuMarkPressed = -1;
    bool menuMarkShown = false; // its pressed look was on the screen while the menu was open
    Ids noteCommands;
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
    void Start(const Settings& stored = Settings{}) {
        store.stored = stored;
        view.core = &core;
        core.LoadSettings();
        core.BuildButtons(&view, {});
        if (core.settings.Minimized) {
            core.Fold();
        } else {
            core.SetMode(core.settings.CalcMode);
        }
        view.commands.clear();
        view.redrawn.clear();
    }

    KeyButton& Button(int commandId) {
        for (KeyButton& b : core.buttons) {
            if (b.commandId == commandId) {
                return b;
            }
        }
        ADD_FAILURE() << "no button sends " << commandId;
        return core.buttons[0];
    }
    // A press and a release at a client point, `duration` ms apart.
    void Tap(int x, int y, std::uint32_t duration = 10) {
        core.StylusDown(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
        view.now += duration;
        core.StylusUp(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
    }
    void TapButton(int commandId) {
        const KeyButton& b = Button(commandId);
        Tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    // Press at a client point, move through screen points, release at the last one.
    void Drag(ScreenPoint client, std::initializer_list<ScreenPoint> screenPath,
              std::uint32_t duration = 100) {
        core.StylusDown(static_cast<std::uint16_t>(client.x), static_cast<std::uint16_t>(client.y));
        ScreenPoint last = view.ToScreen(client.x, client.y);
        for (ScreenPoint p : screenPath) {
            MoveTo(p);
            last = p;
        }
        view.now += duration;
        const ScreenPoint at{last.x - view.window.left, last.y - view.window.top};
        core.StylusUp(static_cast<std::uint16_t>(at.x), static_cast<std::uint16_t>(at.y));
    }
    // A stylus move to a screen point, in client coordinates as the window system gives
    // them: 16 bits each, negative left of and above the window.
    void MoveTo(ScreenPoint screen) {
        core.StylusMove(static_cast<std::uint16_t>(screen.x - view.window.left),
                        static_cast<std::uint16_t>(screen.y - view.window.top));
    }
    ScreenPoint Place() const { return {view.window.left, view.window.top}; }
    ClientSize Size() const {
        return {view.window.right - view.window.left, view.window.bottom - view.window.top};
    }

    RecordingView view;
    MemorySettings store;
    AppCore core{view, store};
};

// --- Buttons -----------------------------------------------------------------------------

TEST_F(Core, KeyTapsReachTheCalculator) {
    Start();
    const struct {
        Ids keys;
        std::u16string display;
    } cases[] = {
        {{CmdFirstKey + 7, CmdFirstKey + 20, CmdFirstKey + 15}, u"4.3"}, // 4 , 3
        {{CmdFirstKey, CmdFirstKey + 14, CmdFirstKey + 16, CmdFirstKey + 15, CmdFirstKey + 10,
          CmdFirstKey + 7, CmdFirstKey + 22},
         u"20"}, // C 2 + 3 x 4 =
    };
    for (const auto& c : cases) {
        for (int id : c.keys) {
            TapButton(id);
        }
        EXPECT_EQ(core.calc.displayText, c.display);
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
        core.calc.decimalSeparator = c.separator;
        Start();
        EXPECT_EQ(core.buttons[DecimalButton].srcX, c.imageX) << int(c.separator);
        EXPECT_EQ(core.buttons[DecimalButton].srcY, table[DecimalButton].srcY);
        EXPECT_EQ(core.buttons[DecimalButton].commandId, CmdFirstKey + 20);
        for (int i = 0; i < ButtonCount; ++i) {
            if (i != DecimalButton) {
                EXPECT_EQ(core.buttons[i].srcX, table[i].srcX) << "button " << i;
            }
        }
    }
}

TEST_F(Core, HitTestsTakeLeftAndTopEdgesAndLeaveRightAndBottomOut) {
    Start();
    const struct {
        int x, y;
        Ids sent;
    } cases[] = {
        {21, 40, {CmdFirstKey}},        // C, its last column
        {22, 40, {CmdFirstKey + 1}},    // 7, its first column
        {122, 100, {CmdFirstKey + 22}}, // =, its last column
        {123, 100, {}},                 // the border beside it
        {2, 29, {CmdFirstKey}},         // C's top-left pixel
    };
    for (const auto& c : cases) {
        Tap(c.x, c.y);
        EXPECT_EQ(view.commands, c.sent) << c.x << "," << c.y;
        view.commands.clear();
    }
}

TEST_F(Core, APushButtonSendsOnlyWhenReleasedOverItself) {
    Start();
    KeyButton& four = Button(108);
    KeyButton& five = Button(109);
    core.StylusDown(30, 55);
    EXPECT_EQ(core.heldButton, &four);
    EXPECT_EQ(four.pressed, 1);
    EXPECT_TRUE(view.captured);
    core.StylusMove(50, 55); // onto the 5: the held 4 shows released, the 5 stays so
    EXPECT_EQ(four.pressed, 0);
    EXPECT_EQ(five.pressed, 0);
    core.StylusUp(50, 55);
    EXPECT_EQ(view.commands, Ids{});
    EXPECT_EQ(core.heldButton, nullptr);

    core.StylusDown(30, 55);
    core.StylusMove(30, 90);
    core.StylusMove(24, 50); // back on: pressed again
    EXPECT_EQ(four.pressed, 1);
    core.StylusUp(24, 50);
    EXPECT_EQ(view.commands, Ids{108});
    EXPECT_EQ(four.pressed, 0);
    EXPECT_EQ(core.calc.displayText, u"4");
    EXPECT_EQ(view.redrawn, Ids(6, four.index)); // each change of look, and only those
}

TEST_F(Core, AMenuButtonActsDuringThePressAndShowsPressedMeanwhile) {
    Start();
    core.StylusDown(115, 6); // the "-" mark
    EXPECT_EQ(view.menus, Ids{CmdAppMenu});
    EXPECT_EQ(view.menuMarkPressed, 1);
    EXPECT_TRUE(view.menuMarkShown);
    EXPECT_EQ(core.buttons[AppMenuButton].pressed, 0);
    EXPECT_EQ(core.heldButton, nullptr);
    EXPECT_FALSE(core.moveDrag || core.resizeDrag || core.tapCandidate);
    core.StylusUp(115, 6);
    EXPECT_EQ(view.commands, Ids{CmdAppMenu});
    EXPECT_EQ(core.settings.Minimized, 0);
}

TEST_F(Core, HideChosenFromTheMenuLeavesTheMarkReleased) {
    Settings s;
    s.HideMsg = 0;
    Start(s);
    view.chooseFromMenu = CmdHide;
    TapButton(CmdAppMenu);
    EXPECT_EQ(core.settings.Minimized, 1);
    EXPECT_EQ(core.buttons[AppMenuButton].pressed, 0);
    EXPECT_EQ(view.redrawn, (Ids{AppMenuButton, AppMenuButton}));
}

TEST_F(Core, AStateButtonActsAtThePressEvenWhenDraggedAway) {
    Start();
    core.StylusDown(30, 118); // note-pad icon
    EXPECT_EQ(view.commands, Ids{CmdNoteMode});
    EXPECT_EQ(core.settings.CalcMode, NoteMode);
    core.StylusMove(100, 40);
    core.StylusUp(100, 40);
    EXPECT_EQ(view.commands, Ids{CmdNoteMode});
    EXPECT_EQ(core.heldButton, nullptr);
}

TEST_F(Core, OnlyTheButtonsOfTheShownAppearanceTakeTaps) {
    Start();
    for (int id = CmdEditMenu; id <= CmdDeleteNote; ++id) {
        EXPECT_EQ(Button(id).visible, 0) << id;
    }
    Tap(90, 100); // = ; DELETE lies there in a note window
    EXPECT_EQ(view.commands, Ids{CmdFirstKey + 22});
    core.SetMode(NoteMode);
    for (int id = CmdFirstKey; id <= CmdLastKey; ++id) {
        EXPECT_EQ(Button(id).visible, 0) << id;
    }
    core.Fold();
    for (const KeyButton& b : core.buttons) {
        EXPECT_EQ(b.visible, 0) << b.commandId;
    }
    EXPECT_FALSE(core.PressButtonAt(5, 5));
}

// --- Appearances ---------------------------------------------------------------------------

Settings NoteWindow(int width, int height, ScreenPoint place) {
    Settings s;
    s.NoteSizeX = width;
    s.NoteSizeY = height;
    s.MaxPosNoteX = place.x;
    s.MaxPosNoteY = place.y;
    return s;
}

TEST_F(Core, ANoteWindowOfTheCalculatorsSizeOpensWhereTheCalculatorIs) {
    Start(NoteWindow(125, 128, {10, 200}));
    core.SetMode(NoteMode);
    EXPECT_EQ(Place(), (ScreenPoint{100, 65}));
    EXPECT_EQ(core.settings.MaxPosNoteX, 100);
    EXPECT_EQ(core.settings.MaxPosNoteY, 65);
    EXPECT_EQ(view.picture, NotePicture);
    EXPECT_EQ(store.stored->CalcMode, NoteMode);
    // Moved in note mode, the calculator follows on the way back.
    core.settings.MaxPosNoteX = 150;
    core.SetMode(CalculatorMode);
    EXPECT_EQ(Place().x, 150);
    EXPECT_EQ(core.settings.MaxPosCalcX, 150);
    EXPECT_EQ(view.picture, CalcPicture);
}

TEST_F(Core, ANoteWindowOfAnotherSizeKeepsItsOwnPlace) {
    Start(NoteWindow(200, 160, {10, 200}));
    for (int round = 0; round < 2; ++round) {
        core.SetMode(NoteMode);
        EXPECT_EQ(Place(), (ScreenPoint{10, 200}));
        EXPECT_EQ(Size().width, 200);
        EXPECT_EQ(Size().height, 160);
        core.SetMode(CalculatorMode);
        EXPECT_EQ(Place(), (ScreenPoint{100, 65}));
        EXPECT_EQ(Size().width, 125);
    }
    EXPECT_EQ(core.settings.MaxPosNoteX, 10);
    EXPECT_EQ(core.settings.MaxPosCalcX, 100);
}

TEST_F(Core, EachAppearanceLaysOutItsButtonsAndPane) {
    Start(NoteWindow(300, 200, {20, 20}));
    const struct {
        int mode;
        int width, height;
        ScreenRect pane;
        int menuMarkX, toolbarY, deleteX, bottomBarY;
    } cases[] = {
        {NoteMode, 300, 200, {2, 15, 298, 164}, 286, 165, 256, 183},
        {CalculatorMode, 125, 128, {2, 15, 123, 92}, 111, 93, 81, 111},
    };
    for (const auto& c : cases) {
        core.SetMode(c.mode);
        EXPECT_EQ(Size().width, c.width);
        EXPECT_EQ(view.pane.left, c.pane.left);
        EXPECT_EQ(view.pane.top, c.pane.top);
        EXPECT_EQ(view.pane.right, c.pane.right);
        EXPECT_EQ(view.pane.bottom, c.pane.bottom);
        EXPECT_EQ(view.paneShown, c.mode == NoteMode);
        EXPECT_EQ(Button(CmdAppMenu).x, c.menuMarkX);
        EXPECT_EQ(Button(CmdEditMenu).y, c.toolbarY);
        EXPECT_EQ(Button(CmdDeleteNote).x, c.deleteX);
        EXPECT_EQ(Button(CmdOpenNote).y, c.bottomBarY);
        // The mode icons show the mode.
        EXPECT_EQ(Button(CmdCalculatorMode).pressed, c.mode == CalculatorMode);
        EXPECT_EQ(Button(CmdNoteMode).pressed, c.mode == NoteMode);
    }
}

TEST_F(Core, FoldingHidesThePaneAndUnfoldingBringsTheNoteWindowBack) {
    Settings s = NoteWindow(200, 160, {30, 40});
    s.CalcMode = NoteMode;
    Start(s);
    EXPECT_TRUE(view.paneShown);
    core.Fold();
    EXPECT_FALSE(view.paneShown);
    EXPECT_EQ(view.picture, FoldedPicture);
    EXPECT_EQ(Place(), (ScreenPoint{190, 285}));
    EXPECT_EQ(Size().width, 15);
    EXPECT_EQ(Size().height, 17);
    core.Restore(); // a second copy was started
    EXPECT_EQ(core.settings.Minimized, 0);
    EXPECT_TRUE(view.paneShown);
    EXPECT_EQ(Place(), (ScreenPoint{30, 40}));
    EXPECT_EQ(Size().width, 200);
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
    EXPECT_EQ(core.settings.MaxPosCalcX, -115);
    EXPECT_EQ(core.settings.MinimizedPosY, 26);
    view.area = {0, 100, 240, 294};
    core.WorkAreaChanged();
    EXPECT_EQ(core.settings.MinimizedPosY, 100);
}

// --- Drags and taps on the window ----------------------------------------------------------

constexpr ScreenPoint Header{80, 5}; // in the title strip, where no button lies

TEST_F(Core, AQuickStillTapOnTheHeaderFoldsAndOneOnTheButtonUnfolds) {
    Start();
    Drag(Header, {{182, 71}}, 499); // moved by 2 px, released within 500 ms
    EXPECT_EQ(core.settings.Minimized, 1);
    EXPECT_EQ(Size().width, 15);
    EXPECT_EQ(store.stored->Minimized, 1); // saved at the end of the tap
    EXPECT_EQ(view.desktopRefreshes, 0);
    Drag({7, 8}, {}, 10);
    EXPECT_EQ(core.settings.Minimized, 0);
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
        EXPECT_EQ(core.settings.Minimized, 0) << c.what;
        EXPECT_EQ(Place().x, 100 + c.to.x - 180) << c.what;
        EXPECT_EQ(Place().y, 65 + c.to.y - 70) << c.what;
        EXPECT_EQ(view.desktopRefreshes, refreshes + 1) << c.what;
    }
}

TEST_F(Core, BelowTheHeaderAPressMovesButNeverFolds) {
    Start();
    Drag({110, 120}, {}, 10); // bottom bar, right of OPEN
    EXPECT_EQ(core.settings.Minimized, 0);
    Drag({110, 120}, {{260, 270}});
    EXPECT_EQ(Place(), (ScreenPoint{150, 150}));
    EXPECT_EQ(store.stored->MaxPosCalcX, 150);
    EXPECT_EQ(store.stored->MaxPosCalcY, 150);
}

TEST_F(Core, TheKeypadBandNeitherMovesNorTaps) {
    Start();
    // The inner border beside the keys, inside the band and at its edges.
    for (int y : {28, 60, 110}) {
        Drag({1, y}, {{200, 200}}, 10);
        EXPECT_EQ(Place().x, 100) << y;
        EXPECT_EQ(core.settings.Minimized, 0) << y;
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
    EXPECT_EQ(core.settings.MaxPosCalcX, 230);
    EXPECT_EQ(core.settings.MaxPosCalcY, 288);
}

TEST_F(Core, TheFoldedButtonStaysOutOfTheCornerZone) {
    view.area = {0, 26, 240, 294};
    Start();
    // Along the bottom edge towards the right: stops at the zone's left side.
    core.settings.MinimizedPosX = 100;
    core.settings.MinimizedPosY = 270;
    core.Fold();
    Drag({7, 8}, {{207, 278}, {250, 278}});
    EXPECT_EQ(Place(), (ScreenPoint{192, 270}));
    // Down the right edge from above: stops at the zone's top side.
    core.settings.MinimizedPosX = 220;
    core.settings.MinimizedPosY = 100;
    core.Fold();
    Drag({7, 8}, {{227, 300}});
    EXPECT_EQ(Place(), (ScreenPoint{220, 252}));
    // Past the top-left corner: held inside the work area.
    Drag({7, 8}, {{-500, -500}});
    EXPECT_EQ(Place(), (ScreenPoint{0, 26}));
    EXPECT_EQ(core.settings.Minimized, 1);
    EXPECT_EQ(store.stored->MinimizedPosY, 26);
}

TEST_F(Core, ResizingFromTheCornerKeepsTheSmallestSize) {
    Settings s = NoteWindow(200, 160, {100, 100});
    s.CalcMode = NoteMode;
    Start(s);
    core.StylusDown(195, 155); // screen (295, 255)
    EXPECT_TRUE(core.resizeDrag);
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
        EXPECT_EQ(core.settings.NoteSizeX, step.width);
    }
    EXPECT_EQ(view.notePicturesMade, 4);
    core.StylusUp(355 - 100, 275 - 100);
    EXPECT_EQ(Place(), (ScreenPoint{100, 100}));
    EXPECT_EQ(store.stored->NoteSizeX, 135);
    EXPECT_EQ(store.stored->NoteSizeY, 180);
    EXPECT_EQ(Button(CmdDeleteNote).x, 135 - 44);
    // Outside the corner a press moves the window.
    Drag(Header, {{300, 250}});
    EXPECT_EQ(Size().width, 135);
    EXPECT_EQ(Place(), (ScreenPoint{220, 245}));
}

// --- Commands ------------------------------------------------------------------------------

TEST_F(Core, CommandsGoWhereTheyBelong) {
    Settings s;
    s.CalcMode = NoteMode;
    Start(s);
    for (int id : {CmdAppMenu, CmdEditMenu, CmdToolsMenu}) {
        core.DispatchCommand(id);
    }
    EXPECT_EQ(view.menus, (Ids{CmdAppMenu, CmdEditMenu, CmdToolsMenu}));
    const Ids noteIds = {CmdOpenNote,  CmdPenMode,   CmdZoom75, CmdZoom300,   CmdCut,
                         CmdNoteCopy,  CmdNotePaste, CmdClear,  CmdSelectAll, CmdNoteFolder,
                         CmdRecognize, CmdClearAll,  CmdUndo,   CmdRedo,      CmdRenameNote};
    for (int id : noteIds) {
        core.DispatchCommand(id);
    }
    EXPECT_EQ(view.noteCommands, noteIds);
    view.noteCommands.clear();
    // In the note window COPY and PASTE are the note pane's.
    core.DispatchCommand(CmdCopy);
    core.DispatchCommand(CmdPaste);
    EXPECT_EQ(view.noteCommands, (Ids{CmdNoteCopy, CmdNotePaste}));
    EXPECT_FALSE(view.clipboard.content);
    view.noteCommands.clear();
    // Unused and unknown ids do nothing.
    for (int id : {0, 100, 131, 152, 156, 0xFFFF}) {
        core.DispatchCommand(id);
    }
    EXPECT_TRUE(view.noteCommands.empty());
    EXPECT_EQ(view.menus.size(), 3u);
    core.DispatchCommand(CmdExit);
    EXPECT_EQ(view.closes, 1);
}

TEST_F(Core, CopyAndPasteInTheCalculatorUseTheClipboard) {
    Start();
    for (int id : {108, 116, 109}) { // 4 3 5
        TapButton(id);
    }
    TapButton(CmdCopy);
    EXPECT_EQ(view.clipboard.content, u"435");
    view.clipboard.content = u"12\r\n30\r\n7";
    TapButton(CmdFirstKey); // C
    TapButton(CmdPaste);
    EXPECT_EQ(core.calc.displayText, u"49");
    EXPECT_TRUE(view.noteCommands.empty());
}

TEST_F(Core, ModeIconsAndNewActOnlyWhenTheyChangeTheMode) {
    Start();
    const int modeSaves = store.calcModeSaves;
    core.DispatchCommand(CmdCalculatorMode);
    EXPECT_EQ(store.calcModeSaves, modeSaves);
    core.DispatchCommand(CmdNewNote); // a new note, shown in the note window
    EXPECT_EQ(view.noteCommands, Ids{CmdNewNote});
    EXPECT_EQ(core.settings.CalcMode, NoteMode);
    core.DispatchCommand(CmdNoteMode);
    core.DispatchCommand(CmdNewNote);
    EXPECT_EQ(store.calcModeSaves, modeSaves + 1);
    EXPECT_EQ(view.noteCommands, (Ids{CmdNewNote, CmdNewNote}));
    core.DispatchCommand(CmdCalculatorMode);
    EXPECT_EQ(core.settings.CalcMode, CalculatorMode);
}

TEST_F(Core, DeleteGoesToTheNotesAndHideHintsOnce) {
    Settings s;
    s.CalcMode = NoteMode;
    Start(s);
    core.DispatchCommand(CmdDeleteNote);
    EXPECT_TRUE(view.asked.empty()) << "the notes ask, naming the note";
    EXPECT_EQ(view.noteCommands, Ids{CmdDeleteNote});

    core.DispatchCommand(CmdHide);
    EXPECT_EQ(view.told, Ids{IDS_HIDE_HINT});
    EXPECT_EQ(core.settings.HideMsg, 0);
    EXPECT_EQ(core.settings.Minimized, 1);
    core.Unfold();
    core.DispatchCommand(CmdHide);
    EXPECT_EQ(view.told.size(), 1u);
    EXPECT_EQ(core.settings.Minimized, 1);
}

TEST_F(Core, LoadOnStartupFlipsTheFlagAndAsksForTheShortcut) {
    Start();
    core.DispatchCommand(CmdLoadOnStartup);
    EXPECT_EQ(core.startupShortcut, 1);
    core.DispatchCommand(CmdLoadOnStartup);
    EXPECT_EQ(core.startupShortcut, 0);
    EXPECT_EQ(view.shortcutWanted, (std::vector<bool>{true, false}));
}

} // namespace
