/*
 * Checks that the button table built from rules matches a hand-written calculator layout. It also
 * checks that every image fits its normal picture, that the normal and pressed pictures share a
 * size, and that bottom- and right-anchored buttons follow a larger note window. The KeyButton
 * tests cover hit testing with the left and top edges inside and the right and bottom edges
 * outside, redrawing only when the pressed state changes, picture choice by pressed state, and
 * right alignment from a negative left.
 */
#include "shell/button_table.h"

#include "shell/key_button.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One expected button: the command as a plain integer (compared through CommandId), its place on
// the window, and the top-left of its image within the group's picture.
struct Row {
    int group, commandId, kind, x, y, width, height, srcX, srcY;
};

// The calculator's buttons as drawn by hand: the table the rules must reproduce.
// Right-aligned buttons are shown at their final place (x already resolved).
const Row CalculatorButtons[ButtonCount] = {
    {TitleStrip, 124, PushButton, 2, 2, 32, 12, 0, 0},
    {TitleStrip, 125, PushButton, 34, 2, 34, 12, 32, 0},
    {TitleStrip, 126, MenuButton, 111, 2, 12, 12, 66, 0},
    {ModeBar, 127, StateButton, 2, 111, 19, 15, 0, 0},
    {ModeBar, 128, StateButton, 21, 111, 20, 15, 19, 0},
    {ModeBar, 129, PushButton, 41, 111, 30, 15, 39, 0},
    {ModeBar, 130, PushButton, 71, 111, 36, 15, 69, 0},
    {Keypad, 101, PushButton, 2, 29, 20, 20, 0, 0},
    {Keypad, 102, PushButton, 22, 29, 20, 20, 20, 0},
    {Keypad, 103, PushButton, 42, 29, 20, 20, 40, 0},
    {Keypad, 104, PushButton, 62, 29, 20, 20, 60, 0},
    {Keypad, 105, PushButton, 82, 29, 20, 20, 80, 0},
    {Keypad, 106, PushButton, 102, 29, 21, 20, 100, 0},
    {Keypad, 107, PushButton, 2, 49, 20, 20, 0, 20},
    {Keypad, 108, PushButton, 22, 49, 20, 20, 20, 20},
    {Keypad, 109, PushButton, 42, 49, 20, 20, 40, 20},
    {Keypad, 110, PushButton, 62, 49, 20, 20, 60, 20},
    {Keypad, 111, PushButton, 82, 49, 20, 20, 80, 20},
    {Keypad, 112, PushButton, 102, 49, 21, 20, 100, 20},
    {Keypad, 113, PushButton, 2, 69, 20, 20, 0, 40},
    {Keypad, 114, PushButton, 22, 69, 20, 20, 20, 40},
    {Keypad, 115, PushButton, 42, 69, 20, 20, 40, 40},
    {Keypad, 116, PushButton, 62, 69, 20, 20, 60, 40},
    {Keypad, 117, PushButton, 82, 69, 20, 20, 80, 40},
    {Keypad, 118, PushButton, 102, 69, 21, 20, 100, 40},
    {Keypad, 119, PushButton, 2, 89, 20, 21, 0, 60},
    {Keypad, 120, PushButton, 22, 89, 20, 21, 20, 60},
    {Keypad, 121, PushButton, 42, 89, 20, 21, 40, 60},
    {Keypad, 122, PushButton, 62, 89, 20, 21, 60, 60},
    {Keypad, 123, PushButton, 82, 89, 41, 21, 80, 60},
    {NoteToolbar, 132, MenuButton, 2, 93, 26, 17, 0, 0},
    {NoteToolbar, 133, MenuButton, 28, 93, 33, 17, 26, 0},
    {NoteToolbar, 134, StateButton, 61, 93, 17, 17, 59, 0},
    {NoteToolbar, 135, PushButton, 81, 93, 42, 17, 76, 0},
};

// Records the index of each button that asks for a redraw and ignores painting, so redraws can be
// counted without a window.
struct CountingHost : ButtonHost {
    std::vector<int> redrawn;
    void PaintRect(DeviceContext, int, int, int, int) override {}
    void RedrawButton(int index) override { redrawn.push_back(index); }
};

// Builds one KeyButton per table entry, using the entry's position as its index, and makes each
// one visible so that hit tests consider all of them. The host may be null, as in most tests here.
std::vector<KeyButton> MakeButtons(int width, int height, ButtonHost* host) {
    const auto table = BuildButtonTable(width, height);
    std::vector<KeyButton> buttons(ButtonCount);
    for (int i = 0; i < ButtonCount; ++i) {
        const ButtonSpec& b = table[i];
        buttons[i].Initialise(host, b.group, b.kind, b.command, i, b.x, b.y, b.width, b.height,
                              b.srcX, b.srcY);
        buttons[i].SetVisible(1);
    }
    return buttons;
}

// Returns the index of the first button in table order whose HitTest accepts the point, or -1 when
// none does.
int HitAt(const std::vector<KeyButton>& buttons, int x, int y) {
    for (const KeyButton& b : buttons) {
        if (b.HitTest(x, y)) {
            return b.index;
        }
    }
    return -1;
}

TEST(ButtonTable, RulesReproduceTheCalculatorLayout) {
    const auto table = BuildButtonTable(CalcWidth, CalcHeight);
    const auto buttons = MakeButtons(CalcWidth, CalcHeight, nullptr);
    for (int i = 0; i < ButtonCount; ++i) {
        const Row& r = CalculatorButtons[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i].group, r.group);
        // Group is checked on the raw table and on the initialised buttons. Positions are checked
        // only after Initialise, because that is where right-aligned entries get their final x.
        EXPECT_EQ(CommandId(buttons[i].command), r.commandId);
        EXPECT_EQ(buttons[i].group, r.group);
        EXPECT_EQ(buttons[i].kind, r.kind);
        EXPECT_EQ(buttons[i].x, r.x);
        EXPECT_EQ(buttons[i].y, r.y);
        EXPECT_EQ(buttons[i].width, r.width);
        EXPECT_EQ(buttons[i].height, r.height);
        EXPECT_EQ(buttons[i].srcX, r.srcX);
        EXPECT_EQ(buttons[i].srcY, r.srcY);
        EXPECT_EQ(buttons[i].index, i);
    }
}

TEST(ButtonTable, EveryImageLiesInsideItsPictures) {
    const auto buttons = MakeButtons(CalcWidth, CalcHeight, nullptr);
    const auto table = BuildButtonTable(CalcWidth, CalcHeight);
    for (int i = 0; i < ButtonCount; ++i) {
        const PictureSize normal = PictureSizes[NormalPicture(table[i].group)];
        const PictureSize pressed = PictureSizes[PressedPicture(table[i].group)];
        SCOPED_TRACE(i);
        // Only the normal picture bounds the source rectangle. The pressed picture must have the
        // same size, so the same rectangle fits it as well.
        EXPECT_LE(buttons[i].srcX + buttons[i].width, normal.width);
        EXPECT_LE(buttons[i].srcY + buttons[i].height, normal.height);
        EXPECT_EQ(normal.width, pressed.width);
        EXPECT_EQ(normal.height, pressed.height);
    }
}

TEST(ButtonTable, SizeDependentButtonsFollowAWideNoteWindow) {
    const auto buttons = MakeButtons(300, 200, nullptr);
    // The menu mark's right edge sits two pixels inside the 300-wide window: 298 - 12 = 286. The
    // bottom rows move down by 72, taking y 93 to 165 and y 111 to 183.
    EXPECT_EQ(buttons[AppMenuButton].x, 286);
    for (int i : {EditButton, ToolsButton, PencilButton, DeleteButton}) {
        EXPECT_EQ(buttons[i].y, 165) << i;
    }
    // DELETE is right-aligned (298 - 42 = 256), while the left-anchored pencil keeps its
    // calculator x of 61.
    EXPECT_EQ(buttons[DeleteButton].x, 256);
    EXPECT_EQ(buttons[PencilButton].x, 61);
    for (int i : {CalculatorIconButton, NoteIconButton, NewButton, OpenButton}) {
        EXPECT_EQ(buttons[i].y, 183) << i;
    }
}

TEST(KeyButtonHitTest, LeftAndTopEdgesInsideRightAndBottomOutside) {
    auto buttons = MakeButtons(CalcWidth, CalcHeight, nullptr);
    // A button spans [x, x + width) by [y, y + height). C covers x 2..21, so 21 hits C and 22 hits
    // the next key. The = key ends at 82 + 41 = 123, so 123 hits nothing.
    const struct {
        int x, y, index;
    } cases[] = {
        {21, 40, 7},    // C, its last column
        {22, 40, 8},    // 7, its first column
        {122, 100, 29}, // =, spanning two columns
        {123, 100, -1}, // the inner border
        {2, 29, 7},     // top-left corner of the keypad
        {2, 2, 0},      // COPY
        {122, 13, 2},   // the menu mark's bottom-right pixel
        {50, 14, -1},   // the display frame
        {106, 125, 6},  // OPEN
        {107, 120, -1}, // bottom bar right of OPEN
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HitAt(buttons, c.x, c.y), c.index) << c.x << "," << c.y;
    }
    // A hidden button never hits, even at x 10, which lies inside C's span of 2..21.
    buttons[7].SetVisible(0);
    EXPECT_EQ(HitAt(buttons, 10, 40), -1);
}

TEST(KeyButton, SetPressedRedrawsOnlyOnChange) {
    CountingHost host;
    auto buttons = MakeButtons(CalcWidth, CalcHeight, &host);
    // Setting an unchanged state causes no redraw, so only the two real changes report index 12.
    buttons[12].SetPressed(0);
    buttons[12].SetPressed(1);
    buttons[12].SetPressed(1);
    buttons[12].SetPressed(0);
    EXPECT_EQ(host.redrawn, (std::vector<int>{12, 12}));
}

TEST(KeyButton, CurrentPictureFollowsThePressedState) {
    KeyButton button;
    // Index, place and source here are arbitrary; only the group and the pressed state decide the
    // picture.
    button.Initialise(nullptr, NoteToolbar, PushButton, Command::DeleteNote, 0, 2, 2, 10, 10, 0, 0);
    EXPECT_EQ(button.Picture(), NormalPicture(NoteToolbar));
    button.SetPressed(1);
    EXPECT_EQ(button.Picture(), PressedPicture(NoteToolbar));
}

TEST(KeyButton, NegativeLeftRightAlignsAndInitialiseKeepsState) {
    KeyButton button;
    // Both flags are set before Initialise to show that it leaves them as they were.
    button.visible = 1;
    button.pressed = 1;
    // A negative left gives the right edge: for a 42-wide button, 298 - 42 = 256. SetPosition then
    // sets x and y directly.
    button.Initialise(nullptr, NoteToolbar, PushButton, Command::DeleteNote, 33, -298, 165, 42, 17,
                      76, 0);
    EXPECT_EQ(button.x, 256);
    EXPECT_EQ(button.visible, 1);
    EXPECT_EQ(button.pressed, 1);
    button.SetPosition(40, 3);
    EXPECT_EQ(button.x, 40);
    EXPECT_EQ(button.y, 3);
}

} // namespace
