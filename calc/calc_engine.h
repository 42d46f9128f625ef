#pragma once
// The calculator's state and its key entry point. Portable: the window supplies text
// measurement and repainting through the two function fields at the end of CalcEngine.
#include <functional>
#include <string>
#include <string_view>

// The 23 calculator keys, numbered row by row over the 4 x 6 keypad; a key's code is also
// its button's command id.
enum KeyCode : int {
    KeyClear = 101,
    Key7 = 102,
    Key8 = 103,
    Key9 = 104,
    KeyDivide = 105,
    KeyBackspace = 106,
    KeyMemoryClear = 107,
    Key4 = 108,
    Key5 = 109,
    Key6 = 110,
    KeyMultiply = 111,
    KeyPercent = 112,
    KeyMemoryRecall = 113,
    Key1 = 114,
    Key2 = 115,
    Key3 = 116,
    KeyAdd = 117,
    KeySubtract = 118,
    KeyMemoryAdd = 119,
    Key0 = 120,
    KeyDecimal = 121,
    KeySign = 122,
    KeyEquals = 123,
};

constexpr int FirstKeyCode = KeyClear;
constexpr int LastKeyCode = KeyEquals;

enum PendingOp : int { OpNone = 0, OpAdd = 1, OpSubtract = 2, OpMultiply = 3, OpDivide = 4 };

enum EntryState : int {
    TypingFirst = 0,    // digits append to operand1
    FirstComplete = 1,  // operand1 is finished; the next digit starts a new first operand
    AfterOperation = 2, // the display shows operand1; resultShown tells which operand comes next
    TypingSecond = 3,   // digits append to operand2
    SecondComplete = 4, // operand2 is finished; the next digit starts a new second operand
};

// The two parts of the display the engine asks the window to repaint.
enum class DisplayArea {
    Text,            // repainted only while the calculator is showing
    MemoryIndicator, // repainted whatever the display mode
};

// Pixel width of the display font; text wider than this limit does not fit.
constexpr int DisplayWidthLimit = 112;
// Width of the memory-indicator picture, which shares the display strip with the text.
constexpr int MemoryMarkWidth = 5;
constexpr int DisplayTextLimit = DisplayWidthLimit - MemoryMarkWidth;
// Display texts hold at most this many UTF-16 units (plus a terminating NUL where copied).
constexpr std::size_t DisplayTextCapacity = 199;

using TextWidthFunction = std::function<int(std::u16string_view text)>;
using RepaintFunction = std::function<void(DisplayArea area)>;

// Width of `text` when every character is `pixelsPerCharacter` wide.
TextWidthFunction FixedPitchWidth(int pixelsPerCharacter);

struct CalcEngine {
    // Operands as magnitude and sign; every result lands in operand1.
    double operand1 = 0.0;
    int sign1 = +1;
    double operand2 = 0.0;
    int sign2 = +1;
    PendingOp pendingOp = OpNone;
    EntryState entryState = FirstComplete;
    // Place value of the next typed digit: 1.0 in the integer part, then 0.1, 0.01, ...
    double decimalScale = 1.0;

    double memoryValue = 0.0; // meaningful only while memoryInUse
    bool memoryInUse = false;

    bool resultShown = false;   // set by = and %, cleared by the operation keys
    bool equalsBlocked = false; // set by %, so that an = straight after it does nothing

    std::u16string displayText = u"0";
    // What COPY puts on the clipboard for the number displayText shows: a result rounded to
    // fifteen significant digits, a number being typed as typed, both without grouping.
    // Empty while the display shows text that stands for no number (the error text).
    std::u16string copyText = u"0";

    // Separators from the user's locale (ReadLocaleSeparators); one UTF-16 unit each.
    char16_t decimalSeparator = u'.';
    char16_t thousandsSeparator = u' ';
    // Shown for every failure; the window loads it from its string table.
    std::u16string errorText = u"Error";

    // Measures display text in the display font. The default counts 7 pixels a character.
    TextWidthFunction textWidth = FixedPitchWidth(7);
    // Asks the window to repaint part of the display; empty without a window.
    RepaintFunction repaint;
};

// Applies one key. Codes outside KeyClear..KeyEquals, and keys that do not apply in the
// current state, are ignored.
void PressKey(CalcEngine& engine, int code);

// Fraction places implied by a place value: 0 for 1.0 and above, otherwise the count of
// multiplications by 10 that reach 1.0 (the typed fraction digits plus one).
int DecimalPlaces(double scale);

// Has the window repaint the memory indicator after memoryInUse changed.
void RefreshMemoryIndicator(CalcEngine& engine);
