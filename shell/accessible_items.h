#pragma once
// What a screen reader finds in the window: in the open window each visible button, then
// the calculator's display or the note text; in the folded window the one folded button.
// Each item has its name and default action as string ids, and its place in the window's
// own pixels.
#include "shell/app_core.h"

#include <vector>

enum class AccessibleKind {
    Button,     // pressed by its default action
    MenuButton, // opens its menu by its default action
    Display,    // static text; its value is the display's text
    NoteText,   // editable text; its value is the note's text
    Folded,     // the folded window: a button that unfolds it
};

struct AccessibleItem {
    AccessibleKind kind;
    int button; // index into the buttons, or -1
    int nameId;
    int actionId; // 0: no default action
    int left;
    int top;
    int width;
    int height;
};

// Child ids of screen readers count from 1 in this order.
std::vector<AccessibleItem> AccessibleItems(const AppCore& core);

// The string id of a button's name, by its command; 0 for a command no button sends.
int ButtonNameId(Command command);
