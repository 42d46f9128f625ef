#pragma once
// The 34 buttons of the window, described by the rules of their four groups: within a group
// the buttons lie left to right without gaps from x = 2, and so do their images in the
// group's pictures from x = 0.
#include "resources/resource.h"
#include "shell/key_button.h"
#include "shell/window_geometry.h"

#include <array>

constexpr int ButtonCount = 34;
constexpr int PictureCount = 8;

// Button indices the window code refers to by name.
enum ButtonIndex : int {
    CopyButton = 0,
    PasteButton = 1,
    AppMenuButton = 2,
    CalculatorIconButton = 3,
    NoteIconButton = 4,
    NewButton = 5,
    OpenButton = 6,
    FirstKeypadButton = 7,
    DecimalButton = 27,
    LastKeypadButton = 29,
    EditButton = 30,
    ToolsButton = 31,
    PencilButton = 32,
    DeleteButton = 33,
};

struct ButtonSpec {
    ButtonGroup group;
    ButtonKind kind;
    Command command;
    int x; // negative: right-aligned with the right edge at -x
    int y;
    int width;
    int height;
    int srcX;
    int srcY;
};

// The table for a client area of width x height.
std::array<ButtonSpec, ButtonCount> BuildButtonTable(int width, int height);

// Where in the keypad pictures the decimal key's image lies for a locale's decimal mark:
// the comma's place in the grid, or the point's beside the grid (at the comma's height).
int DecimalKeyImageX(char16_t decimalSeparator);

// Bitmap resource of each picture, in picture order.
constexpr std::array<int, PictureCount> PictureResources = {
    IDB_TITLE_STRIP_NORMAL,  IDB_TITLE_STRIP_PRESSED, IDB_MODE_BAR_NORMAL,
    IDB_MODE_BAR_PRESSED,    IDB_KEYPAD_NORMAL,       IDB_KEYPAD_PRESSED,
    IDB_NOTE_TOOLBAR_NORMAL, IDB_NOTE_TOOLBAR_PRESSED};

// Picture sizes, in picture order.
struct PictureSize {
    int width;
    int height;
};
constexpr std::array<PictureSize, PictureCount> PictureSizes = {
    {{78, 12}, {78, 12}, {105, 15}, {105, 15}, {141, 81}, {141, 81}, {118, 17}, {118, 17}}};
