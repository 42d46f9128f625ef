// Backspace removes exactly the last typed digit, also where the place value's rounding
// would otherwise take one off the digit before it.
#include "calc_test_support.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(Backspace, RemovesTheLastTypedDigit) {
    // Each row lists one display per key, so "1 2 3 BS BS BS BS" ends with 0 even though there are
    // only three digits to remove.
    const struct {
        const char* keys;
        std::vector<std::string> displays;
    } table[] = {
        {"1 , 2 3 BS BS BS BS", {"1", "1,", "1,2", "1,23", "1,2", "1,", "1", "0"}},
        {"8 0 , 0 BS", {"8", "80", "80,", "80,0", "80,"}},
        {"4 7 4 9 9 9 , 9 0 BS",
         {"4", "47", "474", "4 749", "47 499", "474 999", "474 999,", "474 999,9", "474 999,90",
          "474 999,9"}},
        {"1 0 , 1 BS BS BS", {"1", "10", "10,", "10,1", "10,", "10", "1"}},
        {"1 2 3 BS BS BS BS", {"1", "12", "123", "12", "1", "0", "0"}},
        {"5 , 0 0 7 BS 3", {"5", "5,", "5,0", "5,00", "5,007", "5,00", "5,003"}},
        {"2 + 3 , 4 BS BS BS", {"2", "2", "3", "3,", "3,4", "3,", "3", "0"}},
        {"7 +- , 5 BS BS", {"7", "-7", "-7,", "-7,5", "-7,", "-7"}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.keys);
        // A fresh engine per row, so no state carries over from the row before.
        CalcEngine engine = CommaEngine();
        PressKey(engine, KeyClear);
        EXPECT_EQ(Replay(engine, row.keys), row.displays);
    }
}

TEST(Backspace, AfterRemovingTheSeparatorTypingContinuesInTheIntegerPart) {
    CalcEngine engine = CommaEngine();
    // Four backspaces remove 5, 4, 3 and the comma, so 6 extends the integer 12 to 126 before the
    // new separator.
    Replay(engine, "1 2 , 3 4 5 BS BS BS BS 6 , 7");
    EXPECT_EQ(Narrow(engine.displayText), "126,7");
    // The display's value is the operand: 126.7 + 1 = 127.7.
    EXPECT_EQ(Replay(engine, "+ 1 =").back(), "127,7");
}

// Random numbers typed digit by digit and backspaced to nothing: each backspace must bring
// back exactly the display of one key earlier, and the operand the value typed so far.
TEST(Backspace, RandomTypedNumbersUnwindToZero) {
    // A fixed seed types the same numbers on every run, so a failure repeats.
    std::mt19937 random(20261212);
    for (int round = 0; round < 3000; ++round) {
        CalcEngine engine = CommaEngine();
        PressKey(engine, KeyClear);
        // Every third round types into the second operand after 9 +, so operand2 must unwind too.
        const bool second = round % 3 == 0;
        if (second)
            Replay(engine, "9 +");

        std::uniform_int_distribution<int> digit(0, 9);
        const int integerDigits = std::uniform_int_distribution<int>(0, 6)(random);
        // With no integer digits the number starts at the separator; otherwise three numbers in
        // four get one.
        const bool separator = integerDigits == 0 || random() % 4 != 0;
        const int fractionDigits =
            separator ? std::uniform_int_distribution<int>(0, 7 - (integerDigits > 3))(random) : 0;

        std::string typed;
        std::vector<std::string> keys;
        for (int i = 0; i < integerDigits; ++i)
            keys.push_back(std::to_string(digit(random)));
        if (separator)
            keys.push_back(",");
        for (int i = 0; i < fractionDigits; ++i)
            keys.push_back(std::to_string(digit(random)));

        // shown[k] and values[k] hold the display and the value after k keys, starting with the
        // state before any key.
        std::vector<std::string> shown{Narrow(engine.displayText)};
        std::vector<double> values{0.0};
        for (const std::string& key : keys) {
            typed += key == "," ? "." : key;
            shown.push_back(Replay(engine, key).back());
            // A lone separator counts as 0.
            values.push_back(std::stod(typed.empty() || typed == "." ? "0" : typed));
        }
        SCOPED_TRACE("typed " + typed);
        const double& operand = second ? engine.operand2 : engine.operand1;
        for (std::size_t left = keys.size(); left > 0; --left) {
            // The last backspace shows 0 rather than shown[0], which after 9 + is still 9.
            ASSERT_EQ(Replay(engine, "BS").back(), left == 1 ? "0" : shown[left - 1]);
            // The tolerance grows with the value: 1e-9 times one plus it.
            ASSERT_NEAR(operand, values[left - 1], 1e-9 * (1.0 + values[left - 1]));
        }
        EXPECT_EQ(operand, 0.0);
        EXPECT_EQ(engine.decimalScale, 1.0);
    }
}

} // namespace
