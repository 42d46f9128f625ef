/*
 * Lays out the fixed table of button places: the title strip, the mode bar, the keypad and the
 * note toolbar, added in that order, so each button's index follows from it. Each entry also gives
 * where the button's image lies in its picture, running on from the previous button in its strip
 * or row.
 */
#include "shell/button_table.h"

#include "shell/command_ids.h"

#include <initializer_list>

namespace {

struct StripButton {
    ButtonKind kind;
    Command command;
    int width;
};

class TableBuilder {
public:
    explicit TableBuilder(std::array<ButtonSpec, ButtonCount>& target) : table(target) {}

    // A strip of buttons at one height; the last one is right-aligned at rightEdge when
    // rightEdge is not zero.
    void Strip(ButtonGroup group, int top, int height, std::initializer_list<StripButton> buttons,
               int rightEdge = 0) {
        int x = 2;
        int srcX = 0;
        int count = 0;
        for (const StripButton& b : buttons) {
            ++count;
            const bool last = count == static_cast<int>(buttons.size());
            // With width 100 the title strip gives Copy left 2, Paste left 34 and the menu button
            // left -98, its right edge stored negated; its image still starts at 66.
            const int left = last && rightEdge ? -rightEdge : x;
            table[next++] = {group, b.kind, b.command, left, top, b.width, height, srcX, 0};
            x += b.width;
            srcX += b.width;
        }
    }

    // Six columns by four rows; the last row's fifth key spans the last two columns.
    void Keypad() {
        // The last column is a pixel wider, as is the last row; x runs from 2 to 123 and y from 29
        // to 110.
        constexpr int columns[] = {20, 20, 20, 20, 20, 21};
        constexpr int rows[] = {20, 20, 20, 21};
        int key = 0;
        int y = 29;
        int srcY = 0;
        for (int row = 0; row < 4; ++row) {
            const int keys = row == 3 ? 5 : 6;
            int x = 2;
            int srcX = 0;
            for (int column = 0; column < keys; ++column) {
                int width = columns[column];
                // Key 22, the last, is 41 pixels wide, the last two columns together; keys are
                // numbered 0 to 22 across each row in turn.
                if (row == 3 && column == 4) {
                    width += columns[5];
                }
                table[next++] = {::Keypad, PushButton, KeyCommand(key++), x, y, width, rows[row],
                                 srcX,     srcY};
                x += width;
                srcX += width;
            }
            y += rows[row];
            srcY += rows[row];
        }
    }

private:
    std::array<ButtonSpec, ButtonCount>& table;
    int next = 0;
};

} // namespace

int DecimalKeyImageX(char16_t decimalSeparator) {
    // Any separator other than a point gets the comma's image.
    constexpr int CommaImageX = 40;
    constexpr int PointImageX = 121;
    return decimalSeparator == u'.' ? PointImageX : CommaImageX;
}

std::array<ButtonSpec, ButtonCount> BuildButtonTable(int width, int height) {
    std::array<ButtonSpec, ButtonCount> table{};
    TableBuilder builder(table);
    builder.Strip(TitleStrip, 2, 12,
                  {{PushButton, Command::Copy, 32},
                   {PushButton, Command::Paste, 34},
                   {MenuButton, Command::AppMenu, 12}},
                  width - 2);
    builder.Strip(ModeBar, height - 17, 15,
                  {{StateButton, Command::CalculatorMode, 19},
                   {StateButton, Command::NoteMode, 20},
                   {PushButton, Command::NewNote, 30},
                   {PushButton, Command::OpenNote, 36}});
    builder.Keypad();
    // Placed above the mode bar: its bottom is at height - 18, one pixel over the mode bar's top
    // at height - 17.
    builder.Strip(NoteToolbar, height - 35, 17,
                  {{MenuButton, Command::EditMenu, 26},
                   {MenuButton, Command::ToolsMenu, 33},
                   {StateButton, Command::PenMode, 17},
                   {PushButton, Command::DeleteNote, 42}},
                  width - 2);
    return table;
}
