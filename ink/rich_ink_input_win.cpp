// Keys to the editor: virtual keys to EditKey values, and typed characters, among them the
// control characters of Ctrl+A, C, V, X, Y and Z, to characters and commands.
#include "ink/rich_ink_control_win.h"

namespace richink {
namespace {

struct KeyEntry {
    WPARAM key;
    inkedit::EditKey editKey;
};

constexpr KeyEntry Keys[] = {
    {VK_LEFT, inkedit::EditKey::Left},     {VK_RIGHT, inkedit::EditKey::Right},
    {VK_UP, inkedit::EditKey::Up},         {VK_DOWN, inkedit::EditKey::Down},
    {VK_HOME, inkedit::EditKey::Home},     {VK_END, inkedit::EditKey::End},
    {VK_PRIOR, inkedit::EditKey::PageUp},  {VK_NEXT, inkedit::EditKey::PageDown},
    {VK_DELETE, inkedit::EditKey::Delete},
};

bool KeyDown(int key) {
    return GetKeyState(key) < 0;
}

} // namespace

void OnKeyDown(RichInkControl& c, WPARAM key) {
    for (const KeyEntry& entry : Keys) {
        if (entry.key == key) {
            c.editor.Key(entry.editKey, {KeyDown(VK_SHIFT), KeyDown(VK_CONTROL)});
            return;
        }
    }
}

void OnChar(RichInkControl& c, WPARAM ch) {
    inkedit::InkEditor& editor = c.editor;
    switch (ch) {
    case 1: editor.SelectAll(); break; // Ctrl+A
    case 3: editor.Copy(); break;      // Ctrl+C
    case 22: editor.Paste(); break;    // Ctrl+V
    case 24: editor.Cut(); break;      // Ctrl+X
    case 25: editor.Redo(); break;     // Ctrl+Y
    case 26: editor.Undo(); break;     // Ctrl+Z
    case 8: editor.Key(inkedit::EditKey::Backspace, {}); break;
    case 13: editor.Key(inkedit::EditKey::Enter, {}); break;
    default:
        // A character beyond the first 65,536 arrives as two surrogate halves, each kept.
        if (ch <= 0xFFFF)
            editor.Type(static_cast<char32_t>(ch));
        break;
    }
}

} // namespace richink
